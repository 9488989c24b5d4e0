"""What `clubdeco export --output` does to what the name already stands for: regular files are
replaced whole (links followed, permissions kept), anything else is refused untouched, "-" is
standard output, and neither a full file system nor an interrupt leaves anything behind.

Needs CLUBDECO (the executable) and STOP_AT_TEMPORARY_FSYNC (the preload library that stops the
program as it syncs its temporary file), set by CMake.
"""
import os
import shutil
import signal
import socket
import stat
import subprocess
import tempfile
import unittest
from pathlib import Path

from clubdeco_cli import EXECUTABLE, run

PAPER = ["--decimal-separator", "."]
# PDF comes from the Qt program beside clubdeco; a build without Qt has none.
WITH_QT = os.path.exists(os.path.join(os.path.dirname(EXECUTABLE), "clubdeco-qt"))


def export(output, *args, **kwargs):
    return run("export", *PAPER, "--output", str(output), *args, **kwargs)


def svg_document():
    process = export("-", "--format", "svg")
    assert process.returncode == 0, process.stderr
    return process.stdout


class OutputTargetTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="clubdeco-output-"))
        self.addCleanup(shutil.rmtree, self.dir)

    def entries(self, folder=None):
        return sorted(os.listdir(folder or self.dir))

    def test_non_regular_targets_are_refused_untouched(self):
        def fifo(path):
            os.mkfifo(path)

        def unix_socket(path):
            s = socket.socket(socket.AF_UNIX)
            s.bind(str(path))
            self.addCleanup(s.close)

        def directory(path):
            path.mkdir()

        def link_to_fifo(path):
            os.mkfifo(self.dir / "pipe")
            path.symlink_to("pipe")

        cases = [("FIFO", fifo, "a FIFO (named pipe)", stat.S_ISFIFO),
                 ("socket", unix_socket, "a socket", stat.S_ISSOCK),
                 ("directory", directory, "a directory", stat.S_ISDIR),
                 ("link to a FIFO", link_to_fifo, "a FIFO (named pipe)", stat.S_ISLNK)]
        for name, make, kind, still in cases:
            with self.subTest(name):
                target = self.dir / f"{name.replace(' ', '-')}.svg"
                make(target)
                before = self.entries()
                process = export(target)
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertEqual(process.stderr.strip(),
                                 f"Cannot write '{target}': it is {kind}, not a regular file")
                self.assertTrue(still(os.lstat(target).st_mode))
                self.assertEqual(self.entries(), before)

    def test_regular_targets_are_replaced_whole(self):
        document = svg_document()
        elsewhere = self.dir / "elsewhere"
        elsewhere.mkdir()

        # Each case: the name given, what it makes beforehand, and the file that must hold the
        # new document afterwards.
        def plain(path):
            path.write_text("earlier")
            return path

        def absolute_link(path):
            (elsewhere / "real.svg").write_text("earlier")
            path.symlink_to(elsewhere / "real.svg")
            return elsewhere / "real.svg"

        def relative_link(path):
            (elsewhere / "relative.svg").write_text("earlier")
            path.symlink_to("elsewhere/relative.svg")
            return elsewhere / "relative.svg"

        def chained_links(path):
            (elsewhere / "end.svg").write_text("earlier")
            (elsewhere / "middle.svg").symlink_to("end.svg")
            path.symlink_to("elsewhere/middle.svg")
            return elsewhere / "end.svg"

        def dangling_link(path):
            path.symlink_to("elsewhere/new.svg")
            return elsewhere / "new.svg"

        def longest_name(path):
            return path

        cases = [("plain file", "plain.svg", plain),
                 ("absolute link", "absolute.svg", absolute_link),
                 ("relative link", "relative.svg", relative_link),
                 ("chained links", "chained.svg", chained_links),
                 ("dangling link", "dangling.svg", dangling_link),
                 # The longest name the file system takes: the temporary name stays short.
                 ("255-byte name", "n" * 251 + ".svg", longest_name),
                 ("upper-case extension", "PATTERN.SVG", plain)]
        for name, filename, make in cases:
            with self.subTest(name):
                target = self.dir / filename
                written = make(target)
                before = self.entries(), self.entries(elsewhere)
                process = export(target)
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertEqual(written.read_text(), document)
                # A link stays a link; no temporary file stays anywhere.
                self.assertEqual(target.is_symlink(), name.endswith(("link", "links")))
                after = self.entries(), self.entries(elsewhere)
                if name == "dangling link":
                    self.assertEqual(after, (before[0], sorted(before[1] + ["new.svg"])))
                elif name == "255-byte name":
                    self.assertEqual(after, (sorted(before[0] + [filename]), before[1]))
                else:
                    self.assertEqual(after, before)

    def test_replaced_file_keeps_its_permissions_and_owner(self):
        target = self.dir / "pattern.svg"
        target.write_text("earlier")
        os.chmod(target, 0o640)
        owner = None
        if os.geteuid() == 0:
            # Given to another user, as a shared folder's file would be.
            owner = (65534, 65534)
            os.chown(target, *owner)
        process = export(target)
        self.assertEqual(process.returncode, 0, process.stderr)
        status = os.stat(target)
        self.assertEqual(stat.S_IMODE(status.st_mode), 0o640)
        if owner:
            self.assertEqual((status.st_uid, status.st_gid), owner)

    def test_temporary_file_has_the_mode_before_any_byte(self):
        # Stopped at its first write, the temporary file already has the target's mode: its
        # bytes are never readable by those the target keeps out.
        target = self.dir / "pattern.svg"
        target.write_text("earlier")
        os.chmod(target, 0o600)
        env = dict(os.environ, LD_PRELOAD=os.environ["STOP_AT_TEMPORARY_FSYNC"],
                   STOP_AT_TEMPORARY_WRITE="1")
        program = subprocess.Popen([EXECUTABLE, "export", *PAPER, "--output", str(target)],
                                   env=env, stderr=subprocess.PIPE)
        try:
            _, status = os.waitpid(program.pid, os.WUNTRACED)
            self.assertTrue(os.WIFSTOPPED(status), status)
            temporary = [e for e in self.entries() if e.startswith(".cd")]
            self.assertEqual(len(temporary), 1, self.entries())
            stopped = os.stat(self.dir / temporary[0])
            self.assertEqual(stopped.st_size, 0)
            self.assertEqual(stat.S_IMODE(stopped.st_mode), 0o600)
        finally:
            os.kill(program.pid, signal.SIGCONT)
            program.wait(timeout=60)
            program.stderr.close()
        self.assertEqual(program.returncode, 0)
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o600)

    def test_new_file_takes_the_umask(self):
        target = self.dir / "pattern.svg"
        process = subprocess.run(["sh", "-c", 'umask 027 && exec "$0" export --decimal-separator'
                                  ' . --output "$1"', EXECUTABLE, str(target)],
                                 capture_output=True, text=True)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), 0o640)

    def test_hard_link_is_replaced_as_a_new_file(self):
        target = self.dir / "pattern.svg"
        target.write_text("earlier")
        os.link(target, self.dir / "other-name.svg")
        process = export(target)
        self.assertEqual(process.returncode, 0, process.stderr)
        self.assertEqual(target.read_text(), svg_document())
        self.assertEqual((self.dir / "other-name.svg").read_text(), "earlier")

    def test_dash_is_standard_output(self):
        for fmt, start in [("svg", b"<?xml"), ("dxf", b"0\nSECTION"), ("pdf", b"%PDF-")]:
            if fmt == "pdf" and not WITH_QT:
                continue
            with self.subTest(fmt):
                process = subprocess.run([EXECUTABLE, "export", *PAPER, "--format", fmt,
                                          "--output", "-"], capture_output=True,
                                         cwd=self.dir, env=dict(os.environ, LC_ALL="C.UTF-8"))
                self.assertEqual(process.returncode, 0, process.stderr)
                self.assertTrue(process.stdout.startswith(start), process.stdout[:40])
                self.assertEqual(self.entries(), [])
        # Without --format, "-" names no format.
        process = export("-")
        self.assertEqual(process.returncode, 2, process.stderr)
        self.assertIn("export needs --format", process.stderr)

    @unittest.skipUnless(os.geteuid() == 0 and shutil.which("unshare"),
                         "a small file system of its own needs root (unshare, mount)")
    def test_full_file_system_keeps_the_earlier_file(self):
        # A 64 kB tmpfs, filled up, in a mount namespace of its own.
        full = self.dir / "full"
        full.mkdir()
        cases = [("svg on the full disk", full / "pattern.svg", {}),
                 ("pdf on the full disk", full / "pattern.pdf", {})][:2 if WITH_QT else 1]
        script = ('mount -t tmpfs -o size=64k tmpfs "$1" && '
                  'printf earlier >"$1/pattern.svg" && printf earlier >"$1/pattern.pdf" && '
                  '{ head -c 1000000 /dev/zero >"$1/fill" 2>/dev/null; '
                  '"$2" export --decimal-separator . --output "$3"; status=$?; '
                  'cat "$3"; echo; ls -A "$1" | grep -v "^runtime-"; exit $status; }')
        for name, target, env in cases:
            with self.subTest(name):
                process = subprocess.run(
                    ["unshare", "--mount", "sh", "-c", script, "sh", str(full), EXECUTABLE,
                     str(target)], capture_output=True, text=True,
                    env=dict(os.environ, LC_ALL="C.UTF-8", **env))
                self.assertEqual(process.returncode, 1, process.stderr)
                self.assertTrue(process.stderr.startswith(f"Cannot write '{target}': "),
                                process.stderr)
                lines = process.stdout.splitlines()
                self.assertEqual(lines[0], "earlier")
                self.assertEqual(lines[1:], ["fill", "pattern.pdf", "pattern.svg"])

    def test_interrupt_while_writing_leaves_nothing_behind(self):
        # The preload library stops the program (SIGSTOP) just as it syncs its temporary file;
        # the signal then arrives at exactly that point.
        preload = os.environ["STOP_AT_TEMPORARY_FSYNC"]
        # SIGQUIT (Ctrl+\\) and SIGXFSZ (a file size limit reached) end the program too.
        cases = [("SIGTERM, svg", signal.SIGTERM, "pattern.svg"),
                 ("SIGINT, dxf", signal.SIGINT, "pattern.dxf"),
                 ("SIGQUIT, svg", signal.SIGQUIT, "pattern.svg"),
                 ("SIGXFSZ, dxf", signal.SIGXFSZ, "pattern.dxf"),
                 ("SIGTERM, pdf", signal.SIGTERM, "pattern.pdf")][:5 if WITH_QT else 4]
        for name, sig, filename in cases:
            with self.subTest(name):
                target = self.dir / filename
                target.write_text("earlier")
                scratch = self.dir / "tmp"
                scratch.mkdir()
                env = dict(os.environ, LC_ALL="C.UTF-8", LD_PRELOAD=preload, TMPDIR=str(scratch),
                           XDG_RUNTIME_DIR=str(scratch / "runtime"))
                program = subprocess.Popen([EXECUTABLE, "export", *PAPER, "--output",
                                            str(target)], env=env, stderr=subprocess.PIPE)
                _, status = os.waitpid(program.pid, os.WUNTRACED)
                self.assertTrue(os.WIFSTOPPED(status), status)
                temporary = [e for e in self.entries() if e.startswith(".cd")]
                self.assertEqual(len(temporary), 1, self.entries())
                os.kill(program.pid, sig)
                os.kill(program.pid, signal.SIGCONT)
                program.wait(timeout=60)
                program.stderr.close()
                self.assertEqual(program.returncode, -sig)
                self.assertEqual(target.read_text(), "earlier")
                self.assertEqual(self.entries(), sorted([filename, "tmp"]))
                self.assertEqual([e for e in os.listdir(scratch) if e != "runtime"], [])
                target.unlink()
                shutil.rmtree(scratch)


if __name__ == "__main__":
    unittest.main()
