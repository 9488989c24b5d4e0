#!/usr/bin/env python3
"""The window in a real X server: clubdeco starts at its restored bounds with the designed form
below its menu bar, Alt+C computes, and the outline appears on screen where the default entries'
device coordinates put it (from the form's top-left corner), below the controls, and comes back
after the window is resized. Alt+F opens the File menu over the form, Escape closes it; File →
Open club opens the example club in its club window. Under LANG=de_DE.UTF-8 the window is
German: its title, menus, keys and dialogs (the translation needs no generated locale; the
decimal comma does, and the entries follow whichever separator the system gives).

Usage: window_xvfb_test.py CLUBDECO OUTDIR. Needs DISPLAY (the Xvfb of the test services);
without it the test fails and says so. Screenshots are left in OUTDIR.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# The window's words in each language the test runs it in: its title, the access keys of
# Compute, the File menu and its Open club item, and of the club window's Print all, and the
# titles of the windows these open.
ENGLISH = {
    "title": "Juggling clubs decoration",
    "compute": "alt+c",
    "file": "alt+f",
    "open": "l",
    "open title": "Open club",
    "club title": "Club: %s",
    "print all": "alt+r",
    "preview title": "Print club: %s",
}
GERMAN = {
    "title": "Dekoration für Jonglierkeulen",
    "compute": "alt+r",
    "file": "alt+d",
    "open": "f",
    "open title": "Keule öffnen",
    "club title": "Keule: %s",
    "print all": "alt+a",
    "preview title": "Keule drucken: %s",
}
EXAMPLE_NAME = "Practice club 52 cm"

# The default entries' outline at 15 px/cm, in client-area pixels: outer arc in (0, 0)-(452, 452),
# inner arc in (60, 60)-(392, 392), edges (94, 410)-(129, 361) and (358, 410)-(323, 361).
ON_OUTLINE = [
    (226, 451), (113, 422), (339, 422),  # outer arc: lowest point and two points at ±30°
    (226, 391), (143, 369), (309, 369),  # inner arc, the same
    (111, 386), (340, 386),              # the edges' midpoints
    (95, 409), (357, 409),               # the outer arc's ends
]
OFF_OUTLINE = [(226, 226), (226, 420), (226, 300), (40, 300), (420, 300)]
CONTROLS_BOTTOM = 140  # the lowest control ends at 129
ENLARGED = (700, 560)
ER1 = (64, 8)  # the first entry's designed top-left corner in the form
EXAMPLE_CLUB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples",
                            "club.json")


def run(*args, timeout=20):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


def wait_for(ready, seconds=10):
    """Polls `ready` until it gives something true, and returns that; None after `seconds`.
    Each step waits for what it needs (a menu drawn, a window shown), never a fixed time."""
    deadline = time.monotonic() + seconds
    while True:
        found = ready()
        if found or time.monotonic() > deadline:
            return found or None
        time.sleep(0.1)


class Screen:
    """One screenshot of the root window, as rows of RGB triples."""

    def __init__(self, save_as=None):
        ppm = subprocess.run(["/usr/bin/import", "-window", "root", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True, timeout=20).stdout
        # Header: P6, width, height, maxval, separated by whitespace; one byte before the data.
        magic, width, height, maxval = ppm.split(maxsplit=4)[:4]
        if magic != b"P6" or maxval != b"255":
            raise RuntimeError("unexpected screenshot format %r" % ppm[:20])
        self.width, self.height = int(width), int(height)
        self.data = ppm[-self.width * self.height * 3:]
        if save_as:
            subprocess.run(["/usr/bin/convert", "ppm:-", save_as], input=ppm, check=True,
                           timeout=20)

    def dark(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return False
        i = (y * self.width + x) * 3
        r, g, b = self.data[i:i + 3]
        return r + g + b < 3 * 64

    def white(self, x, y):
        i = (y * self.width + x) * 3
        return self.data[i:i + 3] == b"\xff\xff\xff"

    def line(self, x, y):
        """Part of a control's frame: well darker than the form's face."""
        i = (y * self.width + x) * 3
        return sum(self.data[i:i + 3]) < 3 * 0xd0

    def dark_near(self, x, y, radius):
        return any(self.dark(x + dx, y + dy)
                   for dy in range(-radius, radius + 1) for dx in range(-radius, radius + 1))


def geometry(window):
    values = dict(line.split("=", 1)
                  for line in run("xdotool", "getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def find_form(screen, left, top):
    """The screen position of the form's top-left corner inside the window, found from its first
    entry (ER1, designed at 64, 8): the first white field below the menu bar, whose frame's outer
    line lies on the entry's designed edges."""
    x = left + ER1[0] + 20
    for y in range(top, top + 80):
        if screen.white(x, y):
            border_top = y
            while border_top > top and not screen.line(x, border_top):
                border_top -= 1
            border_left = x
            while border_left > left and not screen.line(border_left, y + 3):
                border_left -= 1
            if border_left - left == ER1[0]:
                return left, border_top - ER1[1]
            break
    return None


def changed_pixels(before, after, left, top, width, height):
    count = 0
    for y in range(top, top + height):
        start = (y * before.width + left) * 3
        a = before.data[start:start + width * 3]
        b = after.data[start:start + width * 3]
        count += sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3))
    return count


def outline_problems(screen, left, top):
    problems = ["no outline near (%d, %d)" % p for p in ON_OUTLINE
                if not screen.dark_near(left + p[0], top + p[1], 1)]
    problems += ["a stroke near (%d, %d)" % p for p in OFF_OUTLINE
                 if screen.dark_near(left + p[0], top + p[1], 3)]
    return problems


def dark_pixels(screen, left, top, width, height):
    return sum(screen.dark(x, y) for y in range(top, top + height)
               for x in range(left, left + width))


def check_locale(program, outdir, locale, words, tag):
    # Settings of its own: the test never reads or writes the user's.
    config = tempfile.mkdtemp(prefix="clubdeco-config-")
    # The locale as a desktop session sets it: LANG alone, nothing of the test's own
    # environment overriding it.
    env = {name: value for name, value in os.environ.items()
           if name not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LC_NUMERIC")}
    env.update(LANG=locale, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=config)
    app = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE, text=True)
    failures = []
    try:
        window = run("xdotool", "search", "--sync", "--onlyvisible", "--name",
                     "^%s$" % words["title"]).split()[0]
        # No window manager: showing it maximised leaves the restored bounds. The window sits
        # at the designed place; the form below the menu bar has the designed size. Mapped is
        # not yet painted: wait for the form's first entry.
        left, top, width, height = geometry(window)
        form = wait_for(lambda: find_form(Screen(), left, top))
        start = Screen(os.path.join(outdir, "window-%s-start.png" % tag))
        if form is None:
            failures.append("no entry field where the form's first entry belongs")
            return ["%s: %s" % (tag, f) for f in failures]
        menu = form[1] - top
        if (left, top, width, height - menu) != (203, 112, 460, 169):
            failures.append("restored bounds are %s" % ((left, top, width, height - menu),))
        if not 10 <= menu <= 40:
            failures.append("a menu bar %d pixels high" % menu)
        top = form[1]

        # The user presses Alt+C; Qt takes keys only from the focused window and not as
        # synthetic events sent to a window, so focus it and type on the keyboard.
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", words["compute"])
        # The button is animated for a moment before it clicks: wait for the results to
        # change in the form (the outline itself lies below the window's first size).
        if not wait_for(lambda: changed_pixels(start, Screen(), left, top, width,
                                               height - menu) > 20):
            failures.append("%s changed nothing in the form" % words["compute"])
        # The user enlarges the window: the remembered outline is painted into the new area.
        run("xdotool", "windowsize", "--sync", window, *map(str, ENLARGED))
        wait_for(lambda: not outline_problems(Screen(), left, top))
        screen = Screen(os.path.join(outdir, "window-%s-computed.png" % tag))
        failures += outline_problems(screen, left, top)
        # Nothing drawn beside or below the outer arc's square (Xvfb's root window around the
        # window is black itself).
        form_height = ENLARGED[1] - menu
        stray = dark_pixels(screen, left + 460, top + CONTROLS_BOTTOM, ENLARGED[0] - 460,
                            form_height - CONTROLS_BOTTOM)
        stray += dark_pixels(screen, left, top + 460, ENLARGED[0], form_height - 460)
        if stray:
            failures.append("%d dark pixels away from the outline" % stray)
        if dark_pixels(screen, left, top + 355, 460, 100) < 400:
            failures.append("too few outline pixels")

        # The user opens the File menu with Alt+F: it drops over the form's left column and
        # closes again with Escape, leaving the form as it was.
        run("xdotool", "key", words["file"])
        area = (left, top, 300, 180)
        if not wait_for(lambda: changed_pixels(screen, Screen(), *area) > 2000):
            failures.append("%s showed no File menu over the form" % words["file"])
        Screen(os.path.join(outdir, "window-%s-file-menu.png" % tag))
        run("xdotool", "key", "Escape")
        if not wait_for(lambda: changed_pixels(screen, Screen(), *area) < 50):
            failures.append("Escape left the File menu open")

        # File → Open club (Alt+F, L): the file dialog takes the example's path, and the club
        # window shows its sections.
        failures += open_club(window, outdir, words, tag)
        if app.poll() is not None:
            failures.append("clubdeco ended early: %s" % app.stderr.read())
    finally:
        app.terminate()
        try:
            app.wait(timeout=10)
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()
        shutil.rmtree(config, ignore_errors=True)
    return ["%s: %s" % (tag, f) for f in failures]


def visible_windows(name):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                          capture_output=True, text=True, timeout=20).stdout.split()


def find_window(name, seconds=10):
    """The id of the visible window titled `name`, or None after `seconds`."""
    found = wait_for(lambda: visible_windows(name), seconds)
    return found[0] if found else None


def settled(area, seconds=30):
    """The screen once `area` (left, top, width, height) holds more than a few dark pixels
    and stays the same between two looks: a window drawn completely. None after `seconds`."""
    last = [None]

    def check():
        shot = Screen()
        previous, last[0] = last[0], shot
        return (shot if previous is not None and dark_pixels(shot, *area) > 100
                and changed_pixels(previous, shot, *area) == 0 else None)
    return wait_for(check, seconds)


def open_club(window, outdir, words, tag):
    run("xdotool", "windowfocus", "--sync", window)
    before = Screen()
    x, y, _, _ = geometry(window)
    run("xdotool", "key", words["file"])
    # The menu is open once it is drawn over the form.
    if not wait_for(lambda: changed_pixels(before, Screen(), x, y, 300, 180) > 2000):
        return ["%s showed no File menu" % words["file"]]
    run("xdotool", "key", words["open"])
    dialog = find_window("^%s$" % words["open title"])
    if dialog is None:
        return ["File → Open club showed no file dialog"]
    run("xdotool", "windowfocus", "--sync", dialog)
    # The dialog takes keys once drawn, its file name field focused.
    if settled(geometry(dialog)) is None:
        return ["the Open club dialog was never drawn"]
    typed = Screen()
    run("xdotool", "type", "--delay", "5", os.path.abspath(EXAMPLE_CLUB))
    # Typed once the path shows in the dialog.
    if not wait_for(lambda: changed_pixels(typed, Screen(), *geometry(dialog)) > 200):
        return ["the path typed did not show in the Open club dialog"]
    Screen(os.path.join(outdir, "window-%s-open-club.png" % tag))
    run("xdotool", "key", "Return")
    club = find_window("^%s$" % (words["club title"] % EXAMPLE_NAME))
    if club is None:
        Screen(os.path.join(outdir, "window-%s-club-missing.png" % tag))
        return ["the example club opened no club window"]
    left, top, width, height = geometry(club)
    if width < 600 or height < 200:
        return ["the club window is only %dx%d" % (width, height)]
    # Its table holds text: dark pixels inside the window, once drawn.
    wait_for(lambda: dark_pixels(Screen(), left, top, width, height) >= 500)
    shot = Screen(os.path.join(outdir, "window-%s-club.png" % tag))
    if dark_pixels(shot, left, top, width, height) < 500:
        return ["the club window shows no sections"]
    # Print all… (Alt+R) previews the sheets before anything prints.
    run("xdotool", "windowfocus", "--sync", club)
    run("xdotool", "key", words["print all"])
    preview = find_window("^%s$" % (words["preview title"] % EXAMPLE_NAME), 30)
    if preview is None:
        return ["Print all showed no preview"]
    # The sheets are drawn once the preview stops changing.
    if settled(geometry(preview)) is None:
        return ["the preview's sheets were never drawn"]
    Screen(os.path.join(outdir, "window-%s-club-preview.png" % tag))
    run("xdotool", "windowfocus", "--sync", preview)
    run("xdotool", "key", "Escape")
    if not wait_for(lambda: preview not in visible_windows(
            "^%s$" % (words["preview title"] % EXAMPLE_NAME))):
        return ["Escape left the preview open"]
    run("xdotool", "windowfocus", "--sync", club)
    run("xdotool", "key", "Escape")
    return []


def main():
    program, outdir = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY"):
        print("FAIL: no X server: DISPLAY is not set (run through ./test, which starts Xvfb)")
        return 1
    os.makedirs(outdir, exist_ok=True)
    comma = os.environ.get("CLUBDECO_TEST_LOCALE", "de_DE.UTF-8")
    failures = []
    # The initial entries follow the user's separator: Compute succeeds in either locale. The
    # comma locale is German: the window speaks it.
    for locale, words, tag in ((comma, GERMAN, "comma"), ("C.UTF-8", ENGLISH, "point")):
        failures += check_locale(program, outdir, locale, words, tag)
    for failure in failures:
        print("FAIL:", failure)
    print("screenshots in", outdir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
