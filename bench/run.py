#!/usr/bin/env python3
"""Wall times of the Morvane benchmark programs, beside the same programs in
yabasic, Lua 5.4, NumPy and Octave when those are installed.

Builds nothing: give it a build directory that holds cli/mvnpack and
shell/MvnRun. Each Morvane program is packed into an application file and run
headless, the way the program tests run; the time includes MvnRun's start-up,
which the "startup" row (an empty program) shows on its own.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent


class Other:
    """Another interpreter: its column title, the commands that may run a file
    (the first one that is installed counts), the folder and extension of its
    twins, and arguments with which the command must succeed to count as
    installed."""

    def __init__(self, title: str, commands: list[list[str]], folder: str, ext: str,
                 check: list[str] | None = None):
        self.title, self.commands, self.folder, self.ext, self.check = title, commands, folder, ext, check
        self.command: list[str] = []

    def available(self) -> bool:
        for command in self.commands:
            if not shutil.which(command[0]):
                continue
            if self.check is None or subprocess.run([command[0], *self.check], capture_output=True).returncode == 0:
                self.command = command
                return True
        return False


OTHERS = [
    Other("yabasic", [["yabasic"]], "yabasic", ".yab"),
    Other("Lua 5.4", [["lua5.4"]], "lua", ".lua"),
    # Debian's python3-numpy serves the system's Python, which need not be
    # the first python3 on the PATH.
    Other("NumPy", [["python3"], ["/usr/bin/python3"]], "numpy", ".py", check=["-c", "import numpy"]),
    Other("Octave", [["octave-cli", "--quiet", "--no-init-file"]], "octave", ".m"),
    # Plain Python for the data file benchmarks: the csv module, and xlrd
    # (Debian's python3-xlrd, for the system's Python).
    Other("Python", [["/usr/bin/python3"], ["python3"]], "python", ".py", check=["-c", "import csv, xlrd"]),
]


def timed(command: list[str], cwd: Path, env: dict | None = None) -> tuple[float, str, str]:
    """Runs the command once: (wall seconds, standard output, error text or "")."""
    start = time.perf_counter()
    done = subprocess.run(command, cwd=cwd, env=env, capture_output=True, text=True, errors="replace")
    seconds = time.perf_counter() - start
    error = "" if done.returncode == 0 else f"exit status {done.returncode}: {done.stderr.strip()[:200]}"
    return seconds, done.stdout, error


def run_morvane(program: Path, build: Path, work: Path) -> tuple[float, str, str]:
    app = work / "bench.mva"
    staged = work / "main.mvn"
    shutil.copyfile(program, staged)
    pack = [str(build / "cli" / "mvnpack"), "--start", "main.mvn", "-o", str(app), str(staged)]
    packed = subprocess.run(pack, capture_output=True, text=True)
    if packed.returncode != 0:
        return 0.0, "", f"mvnpack failed: {packed.stderr.strip()}"
    print_log, error_log = work / "print.log", work / "error.log"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"))
    command = [str(build / "shell" / "MvnRun"), "--headless", "--print-log", str(print_log),
               "--error-log", str(error_log), str(app)]
    seconds, _, error = timed(command, work, env)
    output = print_log.read_text("cp1252") if print_log.is_file() else ""
    if not error and error_log.is_file() and error_log.stat().st_size:
        error = error_log.read_text("cp1252").strip().replace("\r\n", " | ")
    return seconds, output, error


def best_of(repeat: int, measure) -> tuple[float, str, str]:
    results = [measure() for _ in range(repeat)]
    failed = [r for r in results if r[2]]
    return failed[0] if failed else min(results, key=lambda r: r[0])


def _is_number(word: str) -> bool:
    try:
        float(word)
        return True
    except ValueError:
        return False


def same_result(outputs: list[str]) -> str:
    """Whether the printed results agree as numbers to six significant digits,
    which is all yabasic prints ("" when only one ran)."""
    values = []
    for text in outputs:
        numbers = [float(word) for word in text.split() if _is_number(word)]
        if text.split() and not numbers:
            return "differs"
        values.append(numbers[0] if numbers else None)
    if len(values) < 2:
        return ""
    def close(a, b):
        return a == b or (a is not None and b is not None and abs(a - b) <= 1e-5 * max(abs(a), abs(b)))
    return "yes" if all(close(v, values[0]) for v in values) else "differs"


def print_table(header: list[str], rows: list[list[str]]) -> None:
    widths = [max(len(str(r[i])) for r in [header] + rows) for i in range(len(header))]
    for r in [header] + rows:
        print("  ".join(str(cell).ljust(w) if i == 0 else str(cell).rjust(w) for i, (cell, w) in enumerate(zip(r, widths))))


def less_startup(rows: list[list[str]]) -> list[list[str]]:
    """The timed cells of every other row less the same column's startup
    time: what the work itself took. Empty without a startup row."""
    startup = next((r for r in rows if r[0] == "startup"), None)
    if startup is None:
        return []
    def net(cell: str, base: str) -> str:
        if not _is_number(cell) or not _is_number(base):
            return "-" if cell == "-" else cell
        return f"{max(float(cell) - float(base), 0.0):.3f}"
    return [[r[0]] + [net(c, b) for c, b in zip(r[1:-1], startup[1:-1])] + [r[-1]]
            for r in rows if r is not startup]


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build", help="build directory with cli/mvnpack and shell/MvnRun")
    parser.add_argument("--repeat", type=int, default=3, help="runs per program; the best time counts (3)")
    parser.add_argument("--only", action="append", default=[], help="run only this benchmark (repeatable)")
    options = parser.parse_args(argv)
    build = Path(options.build).resolve()
    for tool in (build / "cli" / "mvnpack", build / "shell" / "MvnRun"):
        if not os.access(tool, os.X_OK):
            print(f"{tool} is missing: build the mvnpack and MvnRun targets first", file=sys.stderr)
            return 2
    others = [other for other in OTHERS if other.available()]
    missing = [other.title for other in OTHERS if other not in others]

    programs = sorted((HERE / "programs").glob("*.mvn"))
    if options.only:
        programs = [p for p in programs if p.stem in options.only]
    header = ["benchmark", "Morvane"] + [other.title for other in others] + ["same result"]
    rows = []
    problems = []
    with tempfile.TemporaryDirectory(prefix="mvn-bench-") as scratch:
        work = Path(scratch)
        for program in programs:
            seconds, output, error = best_of(options.repeat, lambda: run_morvane(program, build, work))
            row = [program.stem, "failed" if error else f"{seconds:.3f}"]
            if error:
                problems.append(f"{program.stem} (Morvane): {error}")
            outputs = [output] if not error else []
            for other in others:
                twin = HERE / other.folder / (program.stem + other.ext)
                if not twin.is_file():
                    row.append("-")
                    continue
                seconds, output, error = best_of(options.repeat, lambda: timed([*other.command, str(twin)], work))
                row.append("failed" if error else f"{seconds:.3f}")
                if error:
                    problems.append(f"{program.stem} ({other.title}): {error}")
                else:
                    outputs.append(output)
            row.append(same_result(outputs))
            rows.append(row)

    print("Wall time in seconds, best of %d runs:" % options.repeat)
    print_table(header, rows)
    net = less_startup(rows)
    if net:
        print("\nThe same less each interpreter's own start-up (its startup row):")
        print_table(header, net)
    if missing:
        print(f"\nnot installed: {', '.join(missing)} (scripts/install-bench-deps.sh installs them)")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
