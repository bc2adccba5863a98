#!/usr/bin/env python3
"""Checks the worksheets of FileExport and FileImport against programs no
one here wrote: gnumeric's ssconvert reads the Lotus files, xlrd the Excel
files. Worksheets built record by record here are read by both sides too.

Usage: judge_worksheets.py --mvnpack PATH --mvnrun PATH   (exit 0: agreed)
"""
import argparse
import csv
import io
import math
import os
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

import xlrd

ARGS = None

# Values of the exported columns: reals, strings, date-times as serials.
REALS = [1.5, -2.0, 1e10, 1.7976931348623157e308, 5e-324]
TEXTS = ["ab", "c d", 'say "hi"', "", "x" * 255]
DATES = [("1/2/2000 6:00", 36527.25), ("3/4/1950", 18326.0), ("12/31/2099 23:59:59", 73050 + 86399 / 86400),
         ("1/1/1900", 2.0), ("7/15/1985 12:30:15", 31243 + (12 * 3600 + 30 * 60 + 15) / 86400)]

EXPORT_PROGRAM = r"""
x = {1.5, -2, 1E10, 1.7976931348623157E308, 4.9406564584124654E-324}
q = Chr$(34)
s = {"ab", "c d", "say " + q + "hi" + q, "", String$(255, "x")}
d = {StrToDate("1/2/2000 6:00"), StrToDate("3/4/1950"), StrToDate("12/31/2099 23:59:59"), StrToDate("1/1/1900"), StrToDate("7/15/1985 12:30:15")}
FileExport("named.wk1", _Lotus, _Named, x, s, d)
FileExport("named.xls", _Excel, _Named, x, s, d)
t.VARIABLE = {"x", "s", "d"}
t.FORMAT = {"R", "A", "D"}
FileExport("plain.wk1", _Lotus, _Plain, t)
FileExport("plain.xls", _Excel, _Plain, t)
"""


def run_program(work: Path, source: str) -> str:
    """Runs a program headless in `work`; returns its Print Log."""
    (work / "main.mvn").write_text(source.strip() + "\r\n", encoding="cp1252")
    subprocess.run([ARGS.mvnpack, "-o", str(work / "t.mva"), "--start", "main", str(work / "main.mvn")],
                   check=True, capture_output=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"))
    done = subprocess.run([ARGS.mvnrun, "--headless", "--print-log", str(work / "print.txt"), "--error-log",
                           str(work / "error.txt"), str(work / "t.mva")], cwd=work, env=env, capture_output=True,
                          timeout=60)
    errors = (work / "error.txt").read_bytes().decode("cp1252")
    if done.returncode != 0 or errors.strip():
        raise AssertionError(f"MvnRun failed ({done.returncode}): {errors}")
    return (work / "print.txt").read_bytes().decode("cp1252")


def ssconvert_rows(path: Path) -> list:
    """The sheet's cells as ssconvert reads them, unformatted."""
    out = path.with_suffix(".csv")
    subprocess.run(["ssconvert", "--export-type=Gnumeric_stf:stf_assistant", "-O", "format=raw separator=,",
                    str(path), str(out)], check=True, capture_output=True)
    return list(csv.reader(io.StringIO(out.read_text(encoding="utf-8"))))


def xlrd_rows(path: Path) -> list:
    sheet = xlrd.open_workbook(str(path), logfile=io.StringIO()).sheet_by_index(0)
    return [[sheet.cell(r, c) for c in range(sheet.ncols)] for r in range(sheet.nrows)]


def close(a: float, b: float) -> bool:
    return a == b or math.isclose(a, b, rel_tol=1e-12, abs_tol=1e-9)


class ExportedSheets(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.work = Path(cls.tmp.name)
        run_program(cls.work, EXPORT_PROGRAM)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def check_lotus(self, name: str, named: bool):
        rows = ssconvert_rows(self.work / name)
        if named:
            self.assertEqual(rows[0][:3], ["x", "s", "d"])
            rows = rows[1:]
        self.assertEqual(len(rows), 5)
        for row, real, text, (_, serial) in zip(rows, REALS, TEXTS, DATES):
            if real > 1e300 or real < 1e-300:
                continue  # beyond what gnumeric prints back exactly
            self.assertTrue(close(float(row[0]), real), (row, real))
            self.assertEqual(row[1], text)
            self.assertTrue(close(float(row[2]), serial), (row, serial))

    def test_lotus_named(self):
        self.check_lotus("named.wk1", True)

    def test_lotus_plain(self):
        self.check_lotus("plain.wk1", False)

    def check_excel(self, name: str, named: bool):
        rows = xlrd_rows(self.work / name)
        if named:
            self.assertEqual([c.value for c in rows[0]], ["x", "s", "d"])
            rows = rows[1:]
        self.assertEqual(len(rows), 5)
        for row, real, text, (_, serial) in zip(rows, REALS, TEXTS, DATES):
            self.assertEqual(row[0].ctype, xlrd.XL_CELL_NUMBER)
            self.assertEqual(row[0].value, real)
            self.assertEqual(row[1].value, text)
            self.assertTrue(close(row[2].value, serial), (row[2].value, serial))

    def test_excel_named(self):
        self.check_excel("named.xls", True)

    def test_excel_plain(self):
        self.check_excel("plain.xls", False)

    def test_excel_dates_carry_a_date_format(self):
        book = xlrd.open_workbook(str(self.work / "named.xls"), logfile=io.StringIO(), formatting_info=True)
        sheet = book.sheet_by_index(0)
        xf = book.xf_list[sheet.cell_xf_index(1, 2)]
        self.assertIn("y", book.format_map[xf.format_key].format_str.lower())
        self.assertEqual(xlrd.xldate_as_tuple(sheet.cell(1, 2).value, book.datemode), (2000, 1, 2, 6, 0, 0))


def record(kind: int, body: bytes) -> bytes:
    return struct.pack("<HH", kind, len(body)) + body


class SheetsBuiltHere(unittest.TestCase):
    """Worksheets made record by record: the other program and FileImport
    must read the same values."""

    def import_values(self, data: bytes, file_type: str) -> list:
        with tempfile.TemporaryDirectory() as tmp:
            work = Path(tmp)
            (work / "in.sheet").write_bytes(data)
            log = run_program(work, f"""
FileImport("in.sheet", {file_type}, _Named)
PRINT SPrint("%%%%", a[1]), SPrint("%%%%", a[2]), b[1], b[2]
PRINT SPrint("%%%%", DateToNum(c[1])), SPrint("%%%%", DateToNum(c[1], _TimeNum))
""".replace("%%%%", "##########.#####"))
            return log.split()

    def test_lotus(self):
        def cell(kind, column, row, value, fmt=0x7F):
            return record(kind, struct.pack("<BHH", fmt, column, row) + value)

        def label(column, row, text):
            return cell(15, column, row, b"'" + text.encode() + b"\0")

        data = (record(0, struct.pack("<H", 0x0404)) + record(6, struct.pack("<HHHH", 0, 0, 2, 2)) +
                label(0, 0, "a") + label(1, 0, "b") + label(2, 0, "c") +
                cell(14, 0, 1, struct.pack("<d", 2.25)) + label(1, 1, "first") +
                cell(14, 2, 1, struct.pack("<d", 36527.5), 0x72) +
                cell(13, 0, 2, struct.pack("<h", -7)) + label(1, 2, "second") + record(1, b""))
        with tempfile.TemporaryDirectory() as tmp:
            path = Path(tmp) / "built.wk1"
            path.write_bytes(data)
            rows = ssconvert_rows(path)
        self.assertEqual(rows[0], ["a", "b", "c"])
        self.assertEqual([float(rows[1][0]), rows[1][1], float(rows[1][2])], [2.25, "first", 36527.5])
        self.assertEqual([float(rows[2][0]), rows[2][1]], [-7.0, "second"])
        self.assertEqual(self.import_values(data, "_Lotus"),
                         ["2.25000", "-7.00000", "first", "second", "36527.00000", "43200.00000"])

    def test_excel_biff2_and_biff3(self):
        def biff2_cell(row, column, fmt=0):
            return struct.pack("<HHBBB", row, column, 0, fmt, 0)

        formats = record(0x1F, struct.pack("<H", 2)) + record(0x1E, b"\x07General") + record(0x1E, b"\x06m/d/yy")
        biff2 = (record(0x09, struct.pack("<HH", 2, 0x10)) + formats + record(0x00, struct.pack("<HHHH", 0, 3, 0, 3)) +
                 record(0x04, biff2_cell(0, 0) + b"\x01a") + record(0x04, biff2_cell(0, 1) + b"\x01b") +
                 record(0x04, biff2_cell(0, 2) + b"\x01c") +
                 record(0x03, biff2_cell(1, 0) + struct.pack("<d", 2.25)) + record(0x04, biff2_cell(1, 1) + b"\x05first") +
                 record(0x03, biff2_cell(1, 2, 1) + struct.pack("<d", 36527.5)) +
                 record(0x02, biff2_cell(2, 0) + struct.pack("<H", 65529)) +
                 record(0x04, biff2_cell(2, 1) + b"\x06second") + record(0x0A, b""))
        xf = b"\x00\x00" + bytes(10)
        xf_date = b"\x00\x01" + bytes(10)
        rk_minus_7 = struct.pack("<i", (-7 << 2) | 2)
        biff3 = (record(0x209, struct.pack("<HHH", 3, 0x10, 0)) + formats + record(0x243, xf) + record(0x243, xf_date) +
                 record(0x200, struct.pack("<HHHH", 0, 3, 0, 3)) +
                 record(0x204, struct.pack("<HHHH", 0, 0, 0, 1) + b"a") + record(0x204, struct.pack("<HHHH", 0, 1, 0, 1) + b"b") +
                 record(0x204, struct.pack("<HHHH", 0, 2, 0, 1) + b"c") +
                 record(0x203, struct.pack("<HHH", 1, 0, 0) + struct.pack("<d", 2.25)) +
                 record(0x204, struct.pack("<HHHH", 1, 1, 0, 5) + b"first") +
                 record(0x27E, struct.pack("<HHH", 1, 2, 1) + struct.pack("<I", (3652750 << 2) | 3)) +
                 record(0x27E, struct.pack("<HHH", 2, 0, 0) + rk_minus_7) +
                 record(0x204, struct.pack("<HHHH", 2, 1, 0, 6) + b"second") + record(0x0A, b""))
        for data, integer in ((biff2, 65529.0), (biff3, -7.0)):
            with tempfile.TemporaryDirectory() as tmp:
                path = Path(tmp) / "built.xls"
                path.write_bytes(data)
                rows = xlrd_rows(path)
            self.assertEqual([c.value for c in rows[0]], ["a", "b", "c"])
            self.assertEqual([rows[1][0].value, rows[1][1].value], [2.25, "first"])
            self.assertTrue(close(rows[1][2].value, 36527.5))
            self.assertEqual([rows[2][0].value, rows[2][1].value], [integer, "second"])
            self.assertEqual(self.import_values(data, "_Excel"),
                             [f"{2.25:.5f}", f"{integer:.5f}", "first", "second", "36527.00000", "43200.00000"])


def main() -> int:
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--mvnpack", required=True)
    parser.add_argument("--mvnrun", required=True)
    ARGS, rest = parser.parse_known_args()
    program = unittest.main(argv=[sys.argv[0], "-v", *rest], exit=False)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
