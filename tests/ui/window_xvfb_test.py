#!/usr/bin/env python3
"""The window in a real X server: clubdeco starts at its restored bounds with the designed form
below its menu bar; enlarged, Alt+C computes and the outline appears at actual size where the
default entries' device coordinates put it from the drawing area's corner, below the controls.
Alt+F opens the File menu over the form, Escape closes it; File → Open club opens the example
club in its club window. A near-cylinder (8.6 → 9 over 20) is brought into view after Compute,
is out of sight at actual size (Ctrl+0) and back with View → Zoom to fit; a steep section
(4 → 9 over 3) is drawn whole below the controls; the Cylinder switch makes equal diameters a
rectangle, and off again they give the error box. Under LANG=de_DE.UTF-8 the window is German:
its title, menus, keys and dialogs (the translation needs no generated locale; the decimal
comma does, and the entries follow whichever separator the system gives).

Usage: window_xvfb_test.py CLUBDECO OUTDIR. Needs DISPLAY (the Xvfb of the test services);
without it the test is skipped (exit 77) saying so, and fails under ./test
(CLUBDECO_REQUIRE_SERVICES=1). Screenshots are left in OUTDIR.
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
    "view": "alt+v",
    "fit": "f",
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
    "view": "alt+a",
    "fit": "f",
}
EXAMPLE_NAME = "Practice club 52 cm"
# The words of the run in progress.
WORDS = ENGLISH

# The default entries' outline at 15 px/cm, in client-area pixels: outer arc in (0, 0)-(452, 452),
# inner arc in (60, 60)-(392, 392), edges (94, 410)-(129, 361) and (358, 410)-(323, 361).
ON_OUTLINE = [
    (226, 451), (113, 422), (339, 422),  # outer arc: lowest point and two points at ±30°
    (226, 391), (143, 369), (309, 369),  # inner arc, the same
    (111, 386), (340, 386),              # the edges' midpoints
    (95, 409), (357, 409),               # the outer arc's ends
]
OFF_OUTLINE = [(226, 226), (226, 420), (226, 300), (40, 300), (420, 300)]
CONTROLS_BOTTOM = 130  # the lowest control ends at 129
DRAWING_TOP = 137  # the drawing area begins below the controls
ENLARGED = (700, 820)  # room for the default outline at actual size below the controls
ER1 = (64, 8)  # the first entry's designed top-left corner in the form
ENTRIES = {"ER1": (64, 8), "ER2": (64, 40), "EDist": (64, 72)}
CYLINDER = (288, 108)  # the Cylinder switch's box, beside the entries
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
    global WORDS
    WORDS = words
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
        # The designed client area between the menu bar and the status bar.
        if (left, top, width) != (203, 112, 460) or not 169 < height - menu <= 169 + 40:
            failures.append("restored bounds are %s" % ((left, top, width, height - menu),))
        if not 10 <= menu <= 40:
            failures.append("a menu bar %d pixels high" % menu)
        top = form[1]

        # The user enlarges the window, then presses Alt+C; Qt takes keys only from the
        # focused window and not as synthetic events sent to a window, so focus it and type
        # on the keyboard.
        run("xdotool", "windowsize", "--sync", window, *map(str, ENLARGED))
        enlarged = wait_for(lambda: (lambda shot: shot if changed_pixels(
            start, shot, left + 460, top, ENLARGED[0] - 460, 100) > 1000 else None)(Screen()))
        if enlarged is None:
            failures.append("the window was never drawn at its enlarged size")
            enlarged = Screen()
        run("xdotool", "windowfocus", "--sync", window)
        run("xdotool", "key", words["compute"])
        # The button is animated for a moment before it clicks: wait for the results to
        # change in the form.
        if not wait_for(lambda: changed_pixels(enlarged, Screen(), left, top, 460, 130) > 20):
            failures.append("%s changed nothing in the form" % words["compute"])
        drawing = top + DRAWING_TOP
        wait_for(lambda: not outline_problems(Screen(), left, drawing))
        screen = Screen(os.path.join(outdir, "window-%s-computed.png" % tag))
        failures += outline_problems(screen, left, drawing)
        # Nothing drawn beside or below the outer arc's square, nor between the controls and
        # the drawing area (Xvfb's root window around the window is black itself; the status
        # bar is at most 40 pixels high).
        area_height = ENLARGED[1] - menu - DRAWING_TOP - 40
        stray = dark_pixels(screen, left + 460, drawing, ENLARGED[0] - 460, area_height)
        stray += dark_pixels(screen, left, drawing + 460, ENLARGED[0], area_height - 460)
        stray += dark_pixels(screen, left, top + CONTROLS_BOTTOM, ENLARGED[0],
                             DRAWING_TOP - CONTROLS_BOTTOM)
        if stray:
            failures.append("%d dark pixels away from the outline" % stray)
        if dark_pixels(screen, left, drawing + 355, 460, 100) < 400:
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
        separator = "," if tag == "comma" else "."
        failures += zoom_and_cylinder(window, (left, top), menu, separator, outdir, tag)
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


def dark_box(screen, left, top, width, height):
    """The width and height of the box around the dark pixels in the area; (0, 0) for none."""
    xs, ys = [], []
    for y in range(top, top + height):
        for x in range(left, left + width):
            if screen.dark(x, y):
                xs.append(x)
                ys.append(y)
    return (max(xs) - min(xs) + 1, max(ys) - min(ys) + 1) if xs else (0, 0)


def type_entries(window, form, values):
    """Types into the form's entries as a user does: a click in each, all selected, typed."""
    run("xdotool", "windowfocus", "--sync", window)
    for name, text in values.items():
        x, y = ENTRIES[name]
        run("xdotool", "mousemove", "--sync", str(form[0] + x + 30), str(form[1] + y + 10),
            "click", "1")
        run("xdotool", "key", "ctrl+a")
        run("xdotool", "type", "--delay", "5", text)


def compute_and_settle(window, form, before):
    """Compute's key, then the screen once the drawing area has changed and stopped changing."""
    run("xdotool", "windowfocus", "--sync", window)
    run("xdotool", "key", WORDS["compute"])
    area = (form[0], form[1], ENLARGED[0], ENLARGED[1] - 80)
    # A loaded machine (a build or a sanitizer run beside the test) may take many seconds to
    # draw; the wait ends as soon as the drawing changes.
    if not wait_for(lambda: changed_pixels(before, Screen(), *area) > 20, 120):
        return None
    last = [None]

    def check():
        shot = Screen()
        previous, last[0] = last[0], shot
        return shot if previous is not None and changed_pixels(previous, shot, *area) == 0 \
            else None
    return wait_for(check)


def zoom_and_cylinder(window, form, menu, separator, outdir, tag):
    failures = []
    left, top = form
    drawing = top + DRAWING_TOP
    # The drawing area inside its scroll bars (at most 16 pixels) and above the status bar
    # (at most 24).
    area = (left, drawing, ENLARGED[0] - 16, ENLARGED[1] - menu - DRAWING_TOP - 40)

    # The near-cylinder: its outline lies 6500 px right and 13000 px down of the origin, and
    # Compute brings it into view.
    type_entries(window, form, {"ER1": "8" + separator + "6", "ER2": "9", "EDist": "20"})
    shot = compute_and_settle(window, form, Screen())
    if shot is None:
        Screen(os.path.join(outdir, "window-%s-near-cylinder-unchanged.png" % tag))
        return failures + ["Alt+C on the near-cylinder changed nothing"]
    Screen(os.path.join(outdir, "window-%s-near-cylinder.png" % tag))
    # Whole, at actual size: its strokes span 425 × 304 pixels (a 28.3 cm arc, 20.2 cm high).
    box = dark_box(shot, *area)
    if abs(box[0] - 425) > 3 or abs(box[1] - 304) > 3:
        failures.append("the near-cylinder shows %d × %d pixels of its 425 × 304" % box)
    # Ctrl+0: actual size from the origin, where none of it is; View → Zoom to fit brings it
    # back.
    run("xdotool", "key", "ctrl+0")
    if not wait_for(lambda: dark_pixels(Screen(), *area) == 0):
        failures.append("Ctrl+0 did not go back to the origin")
    run("xdotool", "key", WORDS["view"])
    run("xdotool", "key", WORDS["fit"])
    if not wait_for(lambda: dark_pixels(Screen(), *area) >= 200):
        failures.append("View → Zoom to fit did not bring the near-cylinder back")
    # Fitted: larger than at actual size, its proportions kept, not cut off.
    box = dark_box(Screen(os.path.join(outdir, "window-%s-near-cylinder-fit.png" % tag)), *area)
    if box[0] <= 425 or abs(box[0] / box[1] - 425 / 304) > 0.05:
        failures.append("Zoom to fit shows the near-cylinder as %d × %d pixels" % box)

    # The steep section: a 300° sector whose arcs' ends stand above the apex, drawn whole in
    # the drawing area and never between or over the controls.
    type_entries(window, form, {"ER1": "4", "ER2": "9", "EDist": "3"})
    shot = compute_and_settle(window, form, Screen())
    if shot is None:
        return failures + ["Alt+C on the steep section changed nothing"]
    Screen(os.path.join(outdir, "window-%s-steep.png" % tag))
    if dark_pixels(shot, left, top + CONTROLS_BOTTOM, ENLARGED[0],
                   DRAWING_TOP - CONTROLS_BOTTOM):
        failures.append("the steep section is drawn between the controls and the drawing area")
    # Its top: the arcs' ends 22 pixels below the drawing area's top at actual size.
    if not dark_pixels(shot, left, drawing, 330, 40):
        failures.append("the steep section's top is not in the drawing area")
    if dark_pixels(shot, left, drawing, 330, 330) < 600:
        failures.append("the steep section is not drawn whole")

    # The Cylinder switch: on, equal diameters make a rectangle 4π cm by 3 cm from the
    # drawing area's corner.
    run("xdotool", "mousemove", "--sync", str(left + CYLINDER[0] + 7),
        str(top + CYLINDER[1] + 8), "click", "1")
    type_entries(window, form, {"ER2": "4"})
    shot = compute_and_settle(window, form, Screen())
    if shot is None:
        Screen(os.path.join(outdir, "window-%s-cylinder-missing.png" % tag))
        return failures + ["Alt+C with the Cylinder switch on changed nothing"]
    Screen(os.path.join(outdir, "window-%s-cylinder.png" % tag))
    right, bottom = 188, 45  # round(15 × 4π), 15 × 3
    for corner in ((0, 0), (right, 0), (0, bottom), (right, bottom), (94, bottom), (0, 22)):
        if not shot.dark_near(left + corner[0], drawing + corner[1], 1):
            failures.append("no rectangle near (%d, %d)" % corner)
    if shot.dark_near(left + 94, drawing + 22, 5):
        failures.append("the rectangle is not empty inside")
    # Off again: the designed refusal in the error box.
    run("xdotool", "windowfocus", "--sync", window)
    run("xdotool", "mousemove", "--sync", str(left + CYLINDER[0] + 7),
        str(top + CYLINDER[1] + 8), "click", "1")
    before = Screen()
    run("xdotool", "windowfocus", "--sync", window)
    run("xdotool", "key", WORDS["compute"])
    box = find_window("^clubdeco$")
    if box is None:
        failures.append("equal diameters with the switch off showed no error box")
    else:
        settled(geometry(box))
        Screen(os.path.join(outdir, "window-%s-cylinder-off.png" % tag))
        run("xdotool", "windowfocus", "--sync", box)
        run("xdotool", "key", "Return")
        if not wait_for(lambda: box not in visible_windows("^clubdeco$")):
            failures.append("Return left the error box open")
    del before
    return failures


# ctest's SKIP_RETURN_CODE for this test.
SKIPPED = 77


def main():
    program, outdir = sys.argv[1], sys.argv[2]
    if not os.environ.get("DISPLAY"):
        why = ("no X server: DISPLAY is not set (./test starts Xvfb; or source "
               "tests/support/services.sh; services_start)")
        # Under ./test a missing service is a failure; run alone, ctest shows a skip.
        if os.environ.get("CLUBDECO_REQUIRE_SERVICES"):
            print("FAIL:", why)
            return 1
        print("SKIPPED:", why)
        return SKIPPED
    os.makedirs(outdir, exist_ok=True)
    comma = os.environ.get("CLUBDECO_TEST_LOCALE", "de_DE.UTF-8")
    failures = []
    # The initial entries follow the user's separator: Compute succeeds in either locale.
    # The comma locale is German: the window speaks it.
    for locale, words, tag in ((comma, GERMAN, "comma"), ("C.UTF-8", ENGLISH, "point")):
        failures += check_locale(program, outdir, locale, words, tag)
    for failure in failures:
        print("FAIL:", failure)
    print("screenshots in", outdir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
