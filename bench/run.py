#!/usr/bin/env python3
"""Wall times, CPU times and peak memory of the Morvane benchmark programs,
beside the same programs in yabasic, Lua 5.4, NumPy and Octave when those are
installed.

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


class Measure:
    """One run: wall and CPU seconds (user and system, the process and its
    children), peak resident memory in MiB, standard output, error text or ""."""

    def __init__(self, wall: float, cpu: float, peak: float, output: str, error: str):
        self.wall, self.cpu, self.peak, self.output, self.error = wall, cpu, peak, output, error


# A child's peak memory as the kernel counts it starts from what its parent
# held when it forked, so this (large) Python process cannot measure it; GNU
# time, which is small, forks the command and reports its peak.
GNU_TIME = shutil.which("time") and Path(shutil.which("time")).resolve()


def timed(command: list[str], cwd: Path, env: dict | None = None) -> Measure:
    """Runs the command once and measures it."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err, \
            tempfile.NamedTemporaryFile("r") as peak_file:
        wrapped = [str(GNU_TIME), "-q", "-f", "%M", "-o", peak_file.name, *command] if GNU_TIME else command
        start = time.perf_counter()
        process = subprocess.Popen(wrapped, cwd=cwd, env=env, stdout=out, stderr=err)
        _, status, usage = os.wait4(process.pid, 0)
        wall = time.perf_counter() - start
        process.returncode = os.waitstatus_to_exitcode(status)
        out.seek(0)
        err.seek(0)
        output = out.read().decode("utf-8", "replace")
        stderr = err.read().decode("utf-8", "replace")
        peak_text = peak_file.read().strip().splitlines()
    # In KiB; without GNU time, the kernel's figure (which may be too high).
    peak_kib = int(peak_text[-1]) if peak_text and peak_text[-1].isdigit() else usage.ru_maxrss
    error = "" if process.returncode == 0 else f"exit status {process.returncode}: {stderr.strip()[:200]}"
    return Measure(wall, usage.ru_utime + usage.ru_stime, peak_kib / 1024, output, error)


def run_morvane(program: Path, build: Path, work: Path) -> Measure:
    app = work / "bench.mva"
    staged = work / "main.mvn"
    shutil.copyfile(program, staged)
    pack = [str(build / "cli" / "mvnpack"), "--start", "main.mvn", "-o", str(app), str(staged)]
    packed = subprocess.run(pack, capture_output=True, text=True)
    if packed.returncode != 0:
        return Measure(0.0, 0.0, 0.0, "", f"mvnpack failed: {packed.stderr.strip()}")
    print_log, error_log = work / "print.log", work / "error.log"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"))
    command = [str(build / "shell" / "MvnRun"), "--headless", "--print-log", str(print_log),
               "--error-log", str(error_log), str(app)]
    measure = timed(command, work, env)
    measure.output = print_log.read_text("cp1252") if print_log.is_file() else ""
    if not measure.error and error_log.is_file() and error_log.stat().st_size:
        measure.error = error_log.read_text("cp1252").strip().replace("\r\n", " | ")
    return measure


def best_of(repeat: int, measure) -> Measure:
    """The least wall and CPU time of the runs and the most memory any took."""
    results = [measure() for _ in range(repeat)]
    failed = [r for r in results if r.error]
    if failed:
        return failed[0]
    best = min(results, key=lambda r: r.cpu)
    return Measure(min(r.wall for r in results), best.cpu, max(r.peak for r in results), best.output, "")


def _is_number(word: str) -> bool:
    try:
        float(word)
        return True
    except ValueError:
        return False


def same_result(outputs: list[str]) -> str:
    """Whether the printed results (the last number each printed: a
    throughput benchmark prints many lines before it) agree as numbers to six
    significant digits, which is all yabasic prints ("" when only one ran)."""
    values = []
    for text in outputs:
        numbers = [float(word) for word in text.split() if _is_number(word)]
        if text.split() and not numbers:
            return "differs"
        values.append(numbers[-1] if numbers else None)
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
    titles = ["Morvane"] + [other.title for other in others]
    results: list[tuple[str, list[Measure | None], str]] = []  # name, a measure a column, same result
    problems = []
    with tempfile.TemporaryDirectory(prefix="mvn-bench-") as scratch:
        work = Path(scratch)
        for program in programs:
            measures: list[Measure | None] = [best_of(options.repeat, lambda: run_morvane(program, build, work))]
            for other in others:
                twin = HERE / other.folder / (program.stem + other.ext)
                measures.append(best_of(options.repeat, lambda: timed([*other.command, str(twin)], work))
                                if twin.is_file() else None)
            for title, m in zip(titles, measures):
                if m is not None and m.error:
                    problems.append(f"{program.stem} ({title}): {m.error}")
            results.append((program.stem, measures,
                            same_result([m.output for m in measures if m is not None and not m.error])))

    def cell(m: Measure | None, value) -> str:
        if m is None:
            return "-"
        return "failed" if m.error else value(m)

    ratio_to = titles.index("yabasic") if "yabasic" in titles else None
    def ratio(row: list[str]) -> list[str]:
        if ratio_to is None:
            return []
        a, b = row[1], row[1 + ratio_to]
        return [f"{float(a) / float(b):.2f}" if _is_number(a) and _is_number(b) and float(b) > 0 else "-"]

    ratio_title = ["ratio to yabasic"] if ratio_to is not None else []
    for title, value in (("Wall time", lambda m: f"{m.wall:.3f}"), ("CPU time", lambda m: f"{m.cpu:.3f}")):
        rows = [[name] + [cell(m, value) for m in measures] + [same] for name, measures, same in results]
        print(f"\n{title} in seconds, best of {options.repeat} runs:")
        print_table(["benchmark"] + titles + ratio_title + ["same result"],
                    [r[:-1] + ratio(r) + r[-1:] for r in rows])
        net = less_startup(rows)
        if net:
            print(f"\n{title} less each interpreter's own start-up (its startup row):")
            print_table(["benchmark"] + titles + ratio_title + ["same result"],
                        [r[:-1] + ratio(r) + r[-1:] for r in net])
    print("\nPeak memory in MiB (resident set, the most of any run%s):"
          % ("" if GNU_TIME else "; without GNU time too high by what this script held"))
    print_table(["benchmark"] + titles,
                [[name] + [cell(m, lambda m: f"{m.peak:.1f}") for m in measures] for name, measures, _ in results])
    if missing:
        print(f"\nnot installed: {', '.join(missing)} (scripts/install-bench-deps.sh installs them)")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
