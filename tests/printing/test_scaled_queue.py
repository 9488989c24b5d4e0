"""The drifting test printer: a page printed through the scaled CUPS queue really comes out
scaled by its factors across and down the paper, while the plain CUPS-PDF queue prints the same
page at true size. Measured with mutool trace.

Needs CLUBDECO_TEST_PRINTER(_OUT) and CLUBDECO_TEST_SCALED_PRINTER(_OUT, _SCALE), set by
./test's CUPS service.
"""
import os
import re
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import pdf_trace  # noqa: E402
import cups_env  # noqa: E402
from cups_env import required  # noqa: E402

MM_TO_PT = 72 / 25.4


def queues():
    names = ["CLUBDECO_TEST_PRINTER", "CLUBDECO_TEST_PRINTER_OUT", "CLUBDECO_TEST_SCALED_PRINTER",
             "CLUBDECO_TEST_SCALED_PRINTER_OUT", "CLUBDECO_TEST_SCALED_PRINTER_SCALE"]
    return dict(zip(names, required(*names)))


def ruled_page(path, length_mm):
    """A one-page A4 PDF with a horizontal and a vertical line of `length_mm`, 0.2 mm wide."""
    left, top = 20 * MM_TO_PT, (297 - 20) * MM_TO_PT
    length = length_mm * MM_TO_PT
    content = ("0 0 0 RG 0.567 w %.4f %.4f m %.4f %.4f l S %.4f %.4f m %.4f %.4f l S" % (
        left, top, left + length, top, left, top - 10, left, top - 10 - length)).encode()
    objects = [
        b"<< /Type /Catalog /Pages 2 0 R >>",
        b"<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        b"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595.2756 841.8898] /Contents 4 0 R >>",
        b"<< /Length %d >>\nstream\n" % len(content) + content + b"\nendstream",
    ]
    out = bytearray(b"%PDF-1.4\n")
    offsets = []
    for number, body in enumerate(objects, 1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    out += b"".join(b"%010d 00000 n \n" % offset for offset in offsets)
    out += b"trailer\n<< /Size %d /Root 1 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, xref)
    Path(path).write_bytes(bytes(out))


def print_file(queue, path):
    """Sends `path` to `queue` with lp; returns the job number."""
    out = subprocess.run(["lp", "-d", queue, str(path)], check=True, capture_output=True,
                         text=True, timeout=60).stdout
    match = re.search(r"request id is %s-(\d+)" % re.escape(queue), out)
    if not match:
        raise AssertionError("lp said: %r" % out)
    return match.group(1)


def completed(queue):
    out = subprocess.run(["lpstat", "-W", "completed", "-o", queue], capture_output=True,
                         text=True, timeout=60).stdout
    return set(re.findall(r"^%s-(\d+)\s" % re.escape(queue), out, re.M))


def wait_for(queue, pattern, folder, job, test):
    """The PDF the job leaves in `folder`, once the job is complete (CUPS-PDF writes its file
    while the job runs)."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        found = list(Path(folder).glob(pattern % job))
        if found and job in completed(queue):
            test.addCleanup(found[0].unlink, missing_ok=True)
            return found[0]
        time.sleep(0.2)
    raise AssertionError("job %s left no PDF in %s" % (job, folder))


def measure(pdf):
    """The longest horizontal and vertical lines on the page, in mm."""
    page = pdf_trace.read(pdf)
    across = pdf_trace.straight_lines(page, "x", 50)
    down = pdf_trace.straight_lines(page, "y", 50)
    if not across or not down:
        raise AssertionError("no ruled lines found in %s" % pdf)
    return across[0][0], down[0][0]


class ScaledQueue(unittest.TestCase):
    LENGTH_MM = 150

    def setUp(self):
        self.env = queues()
        self.scratch = tempfile.TemporaryDirectory()
        self.addCleanup(self.scratch.cleanup)
        self.page = Path(self.scratch.name) / "ruled.pdf"
        ruled_page(self.page, self.LENGTH_MM)

    def test_plain_queue_prints_at_true_size(self):
        # The measuring chain itself is exact: through CUPS-PDF the lines keep their length.
        queue = self.env["CLUBDECO_TEST_PRINTER"]
        job = print_file(queue, self.page)
        pdf = wait_for(queue, "*-job_%s.pdf", self.env["CLUBDECO_TEST_PRINTER_OUT"], job, self)
        across, down = measure(pdf)
        self.assertAlmostEqual(across, self.LENGTH_MM, delta=0.01)
        self.assertAlmostEqual(down, self.LENGTH_MM, delta=0.01)

    def test_scaled_queue_drifts_by_its_factors(self):
        x, y = (float(v) for v in self.env["CLUBDECO_TEST_SCALED_PRINTER_SCALE"].split(","))
        self.assertNotEqual((x, y), (1, 1))
        queue = self.env["CLUBDECO_TEST_SCALED_PRINTER"]
        job = print_file(queue, self.page)
        pdf = wait_for(queue, "job_%s.pdf", self.env["CLUBDECO_TEST_SCALED_PRINTER_OUT"], job,
                       self)
        across, down = measure(pdf)
        # 150 mm comes out as 150.9 mm across and 149.1 mm down the paper.
        self.assertAlmostEqual(across, self.LENGTH_MM * x, delta=0.01)
        self.assertAlmostEqual(down, self.LENGTH_MM * y, delta=0.01)
        # Still one A4 page: the printer drifts, the paper does not.
        page = pdf_trace.read(pdf)
        self.assertAlmostEqual(page.width_mm, 210, delta=0.5)
        self.assertAlmostEqual(page.height_mm, 297, delta=0.5)


if __name__ == "__main__":
    cups_env.main()
