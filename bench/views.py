#!/usr/bin/env python3
"""CPU cost of drawing Sheets and Boards, as figures (not a test).

A Sheet of 20 columns x 8,000 rows and a Board of 32 families are opened in
MvnRun on the offscreen platform and drawn by a script: N times the frame's
picture alone, and N times a page of scrolling (Page Down) followed by the
picture. The same script over an empty frame gives the cost of taking the
pictures, which is subtracted, so what is left is the tool's own drawing
(and scrolling) per picture.

    python3 bench/views.py build [--pictures 40]
"""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

SHEET = "\r\n".join(
    [f"c{i} = VectSet({i}, {i} + 7999 * 0.5, 0.5)" for i in range(1, 21)]
    + ["SheetNew(1, " + ", ".join(f"c{i}" for i in range(1, 21)) + "; \"Big\")",
       "SheetControl(_Show)", "SheetControl(_Maximize)", ""])

BOARD = "\r\n".join(
    ['tpl.MEMBER = {"", "price", "qty", "change"}', 'tpl.FORMAT = {"", "###.##", "", "?"}']
    + [f"f{i}.price = {i} * 1.5\r\nf{i}.qty = {i}\r\nf{i}.change = {i} - 16" for i in range(1, 33)]
    + ["BoardNew(1, tpl, " + ", ".join(f"f{i}" for i in range(1, 33)) + ")", "BoardControl(_Show)", ""])

EMPTY = "x = 1\r\n"


def cpu_seconds(mvnrun: Path, work: Path, program: str, script: str) -> float:
    (work / "prog.mvn").write_bytes(program.encode("latin-1"))
    (work / "input.txt").write_text(script)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"))
    process = subprocess.Popen([str(mvnrun), "--headless", "--script", "input.txt", "--program", "prog.mvn"],
                               cwd=work, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"MvnRun failed: {process.stderr.read().decode(errors='replace')}")
    return usage.ru_utime + usage.ru_stime


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", type=Path)
    parser.add_argument("--pictures", type=int, default=40)
    args = parser.parse_args()
    mvnrun = (args.build / "shell" / "MvnRun").resolve()
    n = args.pictures
    still = "".join(f"snapshot p{i % 2}.png\n" for i in range(n))
    scrolled = "".join(f"key PageDown\nsnapshot p{i % 2}.png\n" for i in range(n))
    with tempfile.TemporaryDirectory() as scratch:
        work = Path(scratch)
        base = cpu_seconds(mvnrun, work, EMPTY, still)
        base_keys = cpu_seconds(mvnrun, work, EMPTY, scrolled)
        opened = cpu_seconds(mvnrun, work, SHEET, "snapshot p0.png\n")
        opened_base = cpu_seconds(mvnrun, work, EMPTY, "snapshot p0.png\n")
        sheet_still = cpu_seconds(mvnrun, work, SHEET, still)
        sheet_scrolled = cpu_seconds(mvnrun, work, SHEET, scrolled)
        board_still = cpu_seconds(mvnrun, work, BOARD, still)
    per = lambda total, baseline: (total - baseline) / n * 1000
    print(f"Sheet 20 x 8000: open, fill and first picture  {(opened - opened_base) * 1000:8.1f} ms CPU")
    print(f"Sheet 20 x 8000: repaint                      {per(sheet_still - opened, base - opened_base):8.2f} ms CPU each")
    print(f"Sheet 20 x 8000: scroll a page and repaint    {per(sheet_scrolled - opened, base_keys - opened_base):8.2f} ms CPU each")
    print(f"Board of 32 families: repaint                  {per(board_still - opened_base, base - opened_base):8.2f} ms CPU each")


if __name__ == "__main__":
    main()
