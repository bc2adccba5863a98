"""Tests of run_program_test.py against a fake MvnRun.

The fake reads the application file that mvnpack wrote (header, directory and
start program) and follows directives in the start program's comment lines:
    'print TEXT        a Print Log line          'error TEXT   an Error Log line
    'print-raw LITERAL  Python bytes literal appended to the Print Log as is
    'print-title       the header's title as a Print Log line
    'print-name        the running program's packed name as a Print Log line
    'run NAME          follow NAME's directives   'exit N       exit status N
    'sleep SECONDS
    'print-script      the lines of the --script file as Print Log lines
    'print-file NAME   the first line of the file NAME beside the application
                       file as a Print Log line
Set MVNPACK to the mvnpack binary; without it the end-to-end tests are skipped.
"""

import os
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import run_program_test as harness  # noqa: E402

RUNNER = Path(__file__).resolve().parent / "run_program_test.py"

FAKE_MVNRUN = textwrap.dedent('''\
    import ast, struct, sys, time
    args = sys.argv[1:]
    script = b""
    if len(args) == 10 and args[7] == "--script":
        script = open(args[8], "rb").read()
        del args[7:9]
    if (len(args) != 8 or args[0] != "--headless" or args[1] != "--print-log" or args[3] != "--error-log"
            or args[5] != "--print-dir"):
        print("fake MvnRun: bad command line", args, file=sys.stderr)
        sys.exit(2)
    data = open(args[7], "rb").read()
    if data[5328:5330] != b"MV":
        sys.exit(2)
    start, = struct.unpack_from("<h", data, 5338)
    count, = struct.unpack_from("<H", data, 5458)
    programs = {}
    for i in range(count):
        entry = data[5472 + 32 * i: 5504 + 32 * i]
        name = entry[:13].split(b"\\0")[0].decode()
        offset, size = struct.unpack_from("<II", entry, 16)
        programs[name] = data[offset:offset + size]
    title = data[5328 + 64:5328 + 96].split(b"\\0")[0]
    out = {"print": b"", "error": b""}
    status = 0
    def follow(name):
        global status
        for line in programs[name].split(b"\\r\\n"):
            word, _, rest = line.partition(b" ")
            if word in (b"'print", b"'error"):
                out[word[1:].decode()] += rest + b"\\r\\n"
            elif word == b"'print-raw":
                out["print"] += ast.literal_eval(rest.decode())
            elif word == b"'print-name":
                out["print"] += name.encode() + b"\\r\\n"
            elif word == b"'print-title":
                out["print"] += title + b"\\r\\n"
            elif word == b"'run":
                follow(rest.decode())
            elif word == b"'exit":
                status = int(rest)
            elif word == b"'print-file":
                out["print"] += open(rest.decode(), "rb").read().split(b"\\n")[0] + b"\\r\\n"
            elif word == b"'print-script":
                out["print"] += b"".join(l + b"\\r\\n" for l in script.split(b"\\n")[:-1])
            elif word == b"'sleep":
                time.sleep(float(rest))
    follow(sorted(programs)[start])
    open(args[2], "wb").write(out["print"])
    open(args[4], "wb").write(out["error"])
    print("fake MvnRun ran", file=sys.stderr)
    sys.exit(status)
''')


def write_png(path, width, height, pixel, filter_kind=0):
    """An 8-bit RGB PNG of one colour per pixel, pixel(x, y) -> (r, g, b)."""
    import struct
    import zlib
    rows = b""
    for y in range(height):
        line = b"".join(bytes(pixel(x, y)) for x in range(width))
        if filter_kind == 1:  # each byte as the difference to the byte three to the left
            line = bytes((line[i] - (line[i - 3] if i >= 3 else 0)) & 0xFF for i in range(len(line)))
        rows += bytes([filter_kind]) + line

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                     + chunk(b"IEND", b""))


class PictureCompareTest(unittest.TestCase):
    def test_tolerance_and_sizes(self):
        import png_compare
        with tempfile.TemporaryDirectory() as name:
            root = Path(name)
            write_png(root / "a.png", 4, 3, lambda x, y: (10 * x, 20 * y, 7))
            write_png(root / "b.png", 4, 3, lambda x, y: (10 * x, 20 * y, 7), filter_kind=1)
            write_png(root / "c.png", 4, 3, lambda x, y: (10 * x, 20 * y, 7 if (x, y) != (2, 1) else 20))
            write_png(root / "d.png", 3, 3, lambda x, y: (0, 0, 0))
            self.assertIsNone(png_compare.compare_pictures(root / "a.png", root / "b.png", 0))
            self.assertIsNone(png_compare.compare_pictures(root / "a.png", root / "c.png", 13))
            self.assertEqual(png_compare.compare_pictures(root / "a.png", root / "c.png", 12),
                             "a.png: 1 channel values differ by more than 12 (at most 13; the first at pixel 2, 1)")
            self.assertEqual(png_compare.compare_pictures(root / "a.png", root / "d.png", 255),
                             "a.png is 4 x 3 pixels, the reference 3 x 3")


class ParseExpectationTest(unittest.TestCase):
    def test_sections_and_defaults(self):
        e = harness.parse_expectation(b"# a comment\n\n[print log]\nA\n\tB\n\n[exit status]\n 1 \n")
        self.assertEqual(e.print_log, b"A\r\n\tB\r\n")
        self.assertEqual(e.error_log, b"")
        self.assertEqual(e.exit_status, 1)
        self.assertIsNone(e.start)
        self.assertEqual(harness.parse_expectation(b"").exit_status, 0)

    def test_escapes_and_line_ends(self):
        cases = [
            (b"[print log]\n\\[print log]\n\\\\x\n", b"[print log]\r\n\\x\r\n"),
            (b"[print log]\n\nx\n\\\n\n\n", b"\r\nx\r\n\r\n"),  # leading kept, trailing only via '\'
            (b"[print log, no final line end]\na\nb\n", b"a\r\nb"),
            (b"[print log]\r\na\r\n", b"a\r\n"),  # the file's own CR LF ends do not count
            (b"[print log]\n", b""),
        ]
        for text, log in cases:
            with self.subTest(text=text):
                self.assertEqual(harness.parse_expectation(text).print_log, log)

    def test_values(self):
        e = harness.parse_expectation(b"[start]\nMain.mvn\n[pack options]\n--title 'A B'\n--options 0x0b\n")
        self.assertEqual(e.start, "Main.mvn")
        self.assertEqual(e.pack_options, ["--title", "A B", "--options", "0x0b"])

    def test_script_lines_are_kept_as_written(self):
        e = harness.parse_expectation(b"[script]\nclick 1 2\n\ntype  two blanks\n[exit status]\n3\n")
        self.assertEqual(e.script, b"click 1 2\n\ntype  two blanks\n")
        self.assertEqual(e.exit_status, 3)
        self.assertIsNone(harness.parse_expectation(b"[print log]\n").script)

    def test_clock(self):
        e = harness.parse_expectation(b"[clock]\n2024-03-01 09:00:00\n")
        self.assertEqual(e.clock, "2024-03-01 09:00:00")
        self.assertIsNone(harness.parse_expectation(b"[print log]\n").clock)
        with self.assertRaises(harness.TestDefinitionError):
            harness.parse_expectation(b"[clock]\n2024-03-01 09:00:00\n2024-03-02 09:00:00\n")

    def test_pictures(self):
        e = harness.parse_expectation(b"[pictures]\nform.png 40\nmy shot.png 0\na.png != b.png\n")
        self.assertEqual(e.pictures, {"form.png": 40, "my shot.png": 0})
        self.assertEqual(e.changes, [("a.png", "b.png")])
        for text in (b"[pictures]\nform.png\n", b"[pictures]\nform.png x\n", b"[pictures]\nsub/f.png 3\n"):
            with self.subTest(text=text), self.assertRaises(harness.TestDefinitionError):
                harness.parse_expectation(text)

    def test_malformed_files(self):
        for text in (b"stray\n[print log]\n", b"[exit status]\none\n", b"[exit status]\n1\n2\n",
                     b"[print log]\n[print log]\n", b"[error log, sideways]\n",
                     b"[exit status, no final line end]\n0\n", b"[print log, no final line end]\n"):
            with self.subTest(text=text), self.assertRaises(harness.TestDefinitionError):
                harness.parse_expectation(text)

    def test_unknown_bracket_lines_are_log_text(self):
        self.assertEqual(harness.parse_expectation(b"[print log]\n[1, 2]\n").print_log, b"[1, 2]\r\n")


class RenderLinesTest(unittest.TestCase):
    def test_line_ends_are_marked_unless_cr_lf(self):
        self.assertEqual(harness.render_lines(b"a\r\nb\nc\rd"), ["a", "b <LF>", "c <CR>", "d <no line end>"])
        self.assertEqual(harness.render_lines(b"\r\n\x01\xe9\t"), ["", "\\x01\u00e9\t <no line end>"])
        self.assertEqual(harness.render_lines(b""), [])


@unittest.skipUnless(os.environ.get("MVNPACK"), "MVNPACK is not set")
class RunnerTest(unittest.TestCase):
    def setUp(self):
        self._dir = tempfile.TemporaryDirectory(prefix="mvn_harness_")
        self.root = Path(self._dir.name)
        self.fake = self.root / "MvnRun"
        self.fake.write_text(f"#!{sys.executable}\n" + FAKE_MVNRUN)
        self.fake.chmod(self.fake.stat().st_mode | stat.S_IXUSR)

    def tearDown(self):
        self._dir.cleanup()

    def write(self, relative, text):
        path = self.root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(text.encode() if isinstance(text, str) else text)
        return path

    def run_test(self, test, *extra):
        return subprocess.run([sys.executable, str(RUNNER), "--mvnpack", os.environ["MVNPACK"],
                               "--mvnrun", str(self.fake), "--work-dir", str(self.root / "work"),
                               *extra, str(test)], capture_output=True, text=True)

    def test_passing_single_program(self):
        # A single program is packed as main.mvn whatever its file is called.
        self.write("a_long_name.mvn", "'print Hello\n'print-name\n'error Careful\n")
        self.write("a_long_name.expected", "[print log]\nHello\nmain.mvn\n[error log]\nCareful\n")
        result = self.run_test(self.root / "a_long_name.mvn")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("PASS a_long_name", result.stdout)

    def test_script_goes_to_mvnrun(self):
        self.write("s.mvn", "'print-script\n")
        self.write("s.expected", "[script]\nclick 1 5\nkey Enter\n[print log]\nclick 1 5\nkey Enter\n")
        result = self.run_test(self.root / "s.mvn")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_data_files_of_a_directory_go_beside_the_application(self):
        self.write("d/main.mvn", "'print-file data.txt\n")
        self.write("d/data.txt", "from the data file\n")
        self.write("d/test.expected", "[print log]\nfrom the data file\n")
        result = self.run_test(self.root / "d")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_log_mismatch_shows_a_unified_diff(self):
        self.write("t.mvn", "'print same\n'print actual\n")
        self.write("t.expected", "[print log]\nsame\nexpected\n")
        result = self.run_test(self.root / "t.expected")
        self.assertEqual(result.returncode, 1)
        self.assertIn("FAIL t", result.stdout)
        self.assertIn("--- expected Print Log\n+++ actual Print Log\n", result.stdout)
        self.assertIn(" same\n-expected\n+actual\n", result.stdout)
        self.assertIn("fake MvnRun ran", result.stdout)  # MvnRun's own output is shown

    def test_line_end_differences_are_visible(self):
        self.write("t.mvn", "'print-raw b'x\\n'\n")
        self.write("t.expected", "[print log]\nx\n")
        result = self.run_test(self.root / "t.mvn")
        self.assertEqual(result.returncode, 1)
        self.assertIn("-x\n+x <LF>\n", result.stdout)

    def test_exit_status(self):
        cases = [("1", "1", 0), ("2", "0", 1), ("4095", "4095", 0)]  # a fatal 4095 arrives as 255
        for actual, expected, outcome in cases:
            with self.subTest(actual=actual, expected=expected):
                self.write("t.mvn", f"'exit {actual}\n")
                self.write("t.expected", f"[exit status]\n{expected}\n")
                result = self.run_test(self.root / "t.mvn")
                self.assertEqual(result.returncode, outcome, result.stdout)
                if outcome:
                    self.assertIn(f"exit status: expected {expected}, got {actual}", result.stdout)

    def test_directory_with_several_programs(self):
        self.write("multi/main.mvn", "'print wrong start\n")
        self.write("multi/First.mvn", "'print-title\n'run second.mvn\n'print back\n")
        self.write("multi/second.mvn", "'print in second\n")
        self.write("multi/test.expected",
                   "[start]\nfirst.mvn\n[pack options]\n--title 'My App'\n"
                   "[print log]\nMy App\nin second\nback\n")
        result = self.run_test(self.root / "multi")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_timeout_stops_the_runtime(self):
        self.write("t.mvn", "'sleep 60\n")
        self.write("t.expected", "")
        result = self.run_test(self.root / "t.mvn", "--timeout", "0.5")
        self.assertEqual(result.returncode, 1)
        self.assertIn("did not end within 0.5 seconds", result.stdout)

    def test_packing_failure_fails_the_test(self):
        self.write("bad/main.mvn", "'print x\n")
        self.write("bad/toolongname.mvn", "'print y\n")
        self.write("bad/test.expected", "[print log]\nx\n")
        result = self.run_test(self.root / "bad")
        self.assertEqual(result.returncode, 1)
        self.assertIn("mvnpack failed", result.stdout)
        self.assertIn("is not a valid program name", result.stdout)

    def test_malformed_tests_are_usage_errors(self):
        self.write("a.mvn", "'print x\n")  # no a.expected
        self.write("b/one.mvn", "")
        self.write("b/two.mvn", "")
        self.write("b/test.expected", "")  # several programs, no main.mvn, no [start]
        for test in ("a.mvn", "b"):
            with self.subTest(test=test):
                result = self.run_test(self.root / test)
                self.assertEqual(result.returncode, 2)
                self.assertIn("run_program_test: ", result.stderr)


if __name__ == "__main__":
    unittest.main()
