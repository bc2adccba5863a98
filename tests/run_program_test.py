#!/usr/bin/env python3
"""Runs one Morvane program test: packs its programs into an application file
with mvnpack, runs the file with MvnRun headless and compares the final Print
Log, Error Log and exit status with the test's expectations.

A test is either NAME.mvn with NAME.expected beside it, or a directory holding
several *.mvn programs and a file test.expected. The expectation format is
described in tests/README.md.

Exit status: 0 the test passed, 1 it failed, 2 the test or the command line
is malformed.
"""

from __future__ import annotations

import argparse
import difflib
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

import png_compare

LOG_SECTIONS = {"print log", "error log"}
VALUE_SECTIONS = {"exit status", "start", "pack options", "script", "pictures", "clock"}
NO_FINAL_LINE_END = "no final line end"
HEADER = re.compile(r"^\[([a-z ]+?)(?:\s*,\s*([a-z ]+?))?\]$")
DEFAULT_TIMEOUT = 60.0


class TestDefinitionError(Exception):
    """The test's files are malformed."""


@dataclass
class Expectation:
    print_log: bytes = b""
    error_log: bytes = b""
    exit_status: int = 0
    start: str | None = None
    pack_options: list[str] = field(default_factory=list)
    script: bytes | None = None  # MvnRun's --script, the user's input
    clock: str | None = None  # MvnRun's --clock, a simulated clock's start
    pictures: dict[str, int] = field(default_factory=dict)  # snapshot file -> per-pixel tolerance
    changes: list[tuple[str, str]] = field(default_factory=list)  # snapshots that must differ


@dataclass
class ProgramTest:
    name: str
    programs: dict[str, Path]  # packed name -> source file
    start: str
    expectation: Expectation
    data_files: list[Path] = field(default_factory=list)  # copied beside the application file
    folder: Path | None = None  # where the reference pictures are


def _log_text(lines: list[bytes], no_final_line_end: bool) -> bytes:
    while lines and lines[-1].strip() == b"":
        lines.pop()  # blank lines before the next section are layout
    lines = [line[1:] if line.startswith(b"\\") else line for line in lines]
    text = b"".join(line + b"\r\n" for line in lines)
    if no_final_line_end:
        if not text:
            raise TestDefinitionError(f"an empty log section cannot be marked '{NO_FINAL_LINE_END}'")
        text = text[:-2]
    return text


def parse_expectation(data: bytes) -> Expectation:
    """Parses an expectation file (bytes; its own line ends may be LF or CR LF)."""
    lines = data.split(b"\n")
    if lines and lines[-1] == b"":
        lines.pop()
    lines = [line[:-1] if line.endswith(b"\r") else line for line in lines]

    expectation = Expectation()
    seen: set[str] = set()
    section: str | None = None
    option: str | None = None
    body: list[bytes] = []

    def finish() -> None:
        if section is None:
            return
        if section in LOG_SECTIONS:
            setattr(expectation, section.replace(" ", "_"), _log_text(body, option == NO_FINAL_LINE_END))
            return
        if section == "script":
            expectation.script = b"".join(line + b"\n" for line in body)
            return
        values = [line.decode("utf-8").strip() for line in body if line.strip()]
        if section == "pictures":
            for value in values:
                first, changed, second = value.partition(" != ")
                if changed:
                    if not first.strip() or not second.strip():
                        raise TestDefinitionError(f"[pictures] '{value}' is not FILE != FILE")
                    expectation.changes.append((first.strip(), second.strip()))
                    continue
                name, _, tolerance = value.rpartition(" ")
                if not name.strip() or not tolerance.isdigit() or "/" in name:
                    raise TestDefinitionError(f"[pictures] '{value}' is not FILE TOLERANCE")
                expectation.pictures[name.strip()] = int(tolerance)
        elif section == "pack options":
            expectation.pack_options = [arg for line in values for arg in shlex.split(line)]
        elif len(values) != 1:
            raise TestDefinitionError(f"[{section}] needs exactly one value")
        elif section == "start":
            expectation.start = values[0]
        elif section == "clock":
            expectation.clock = values[0]
        else:
            try:
                expectation.exit_status = int(values[0])
            except ValueError:
                raise TestDefinitionError(f"[exit status] '{values[0]}' is not a number") from None

    for number, line in enumerate(lines, 1):
        match = HEADER.match(line.decode("latin-1"))
        if match and (match.group(1) in LOG_SECTIONS or match.group(1) in VALUE_SECTIONS):
            finish()
            section, option, body = match.group(1), match.group(2), []
            if section in seen:
                raise TestDefinitionError(f"line {number}: section [{section}] given twice")
            seen.add(section)
            if option is not None and (section not in LOG_SECTIONS or option != NO_FINAL_LINE_END):
                raise TestDefinitionError(f"line {number}: unknown section option '{option}'")
        elif section is None:
            if line.strip() and not line.startswith(b"#"):
                raise TestDefinitionError(f"line {number}: text before the first section")
        else:
            body.append(line)
    finish()
    return expectation


def load_test(path: Path) -> ProgramTest:
    """A test from its directory, its .mvn program or its .expected file.

    A single program is packed as main.mvn, so that its file name may be
    descriptive; the programs of a directory are packed under their own names.
    """
    if path.is_dir():
        expected = path / "test.expected"
        programs = {p.name: p for p in sorted(path.iterdir()) if p.suffix.lower() == ".mvn"}
        data_files = [p for p in sorted(path.iterdir())
                      if p.is_file() and p.suffix.lower() != ".mvn" and p.name != "test.expected"]
        name, folder = path.name, path
    else:
        base = path.with_suffix("")
        expected, programs, name = base.with_suffix(".expected"), {"main.mvn": base.with_suffix(".mvn")}, base.name
        data_files, folder = [], path.parent
    if not expected.is_file():
        raise TestDefinitionError(f"{expected} does not exist")
    if not programs or not all(p.is_file() for p in programs.values()):
        raise TestDefinitionError(f"{path}: no program to run")
    expectation = parse_expectation(expected.read_bytes())
    wanted = expectation.start or ("main.mvn" if len(programs) > 1 else next(iter(programs)))
    matches = [packed for packed in programs if packed.lower() == wanted.lower()]
    if not matches:
        raise TestDefinitionError(f"{path}: the start program {wanted} is not one of the test's programs")
    # Reference pictures stay out of the run: the script writes its own.
    data_files = [p for p in data_files if p.name not in expectation.pictures]
    return ProgramTest(name, programs, matches[0], expectation, data_files, folder)


_LINE = re.compile(rb"([^\r\n]*)(\r\n|\r|\n|)")
_LINE_END_MARKS = {b"\r\n": "", b"\n": " <LF>", b"\r": " <CR>", b"": " <no line end>"}


def render_lines(data: bytes) -> list[str]:
    """Log text as display lines: CR LF ends are implied, any other end is
    marked, control characters are shown as \\xNN."""
    lines = []
    position = 0
    while position < len(data):
        match = _LINE.match(data, position)
        body, end = match.group(1), match.group(2)
        position = match.end()
        text = "".join(
            f"\\x{b:02x}" if (b < 32 and b != 9) or b == 127 else bytes([b]).decode("cp1252", "replace")
            for b in body
        )
        lines.append(text + _LINE_END_MARKS[end])
    return lines


def describe_status(code: int) -> str:
    if code < 0:
        try:
            return f"killed by signal {signal.Signals(-code).name}"
        except ValueError:
            return f"killed by signal {-code}"
    return str(code)


def run(test: ProgramTest, mvnpack: str, mvnrun: str, work: Path, timeout: float) -> list[str]:
    """Runs the test in `work`; returns the failures (empty when it passed)."""
    app = work / "test.mva"
    staged = work / "programs"
    staged.mkdir()
    for packed, source in test.programs.items():
        shutil.copyfile(source, staged / packed)
    for data in test.data_files:
        shutil.copyfile(data, work / data.name)
    pack = [mvnpack, *test.expectation.pack_options, "--start", test.start, "-o", str(app),
            *[str(staged / packed) for packed in test.programs]]
    try:
        packed = subprocess.run(pack, capture_output=True, text=True, errors="replace")
    except OSError as error:
        return [f"cannot start mvnpack: {error}"]
    if packed.returncode != 0:
        return [f"mvnpack failed ({describe_status(packed.returncode)}): {shlex.join(pack)}\n{packed.stderr}"]

    print_log, error_log = work / "print.log", work / "error.log"
    # Printed documents stay in the scratch directory.
    command = [mvnrun, "--headless", "--print-log", str(print_log), "--error-log", str(error_log),
               "--print-dir", str(work / "printed")]
    if test.expectation.script is not None:
        script = work / "input.script"
        script.write_bytes(test.expectation.script)
        command += ["--script", str(script)]
    if test.expectation.clock is not None:
        command += ["--clock", test.expectation.clock]
    command.append(str(app))
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=str(work / "config"))
    try:
        process = subprocess.Popen(command, cwd=work, env=environment, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, start_new_session=True)
    except OSError as error:
        return [f"cannot start MvnRun: {error}"]
    try:
        stdout, stderr = process.communicate(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.communicate()
        return [f"MvnRun did not end within {timeout:g} seconds: {shlex.join(command)}"]

    failures = []
    expected_status = test.expectation.exit_status
    # Exit statuses reach the parent modulo 256 (a fatal 4095 arrives as 255).
    if process.returncode != expected_status % 256:
        failures.append(f"exit status: expected {expected_status}, got {describe_status(process.returncode)}")
    for title, path, expected in (("Print Log", print_log, test.expectation.print_log),
                                  ("Error Log", error_log, test.expectation.error_log)):
        if not path.is_file():
            failures.append(f"{title}: MvnRun wrote no file {path}")
            continue
        actual = path.read_bytes()
        if actual != expected:
            diff = difflib.unified_diff(render_lines(expected), render_lines(actual),
                                        f"expected {title}", f"actual {title}", lineterm="")
            failures.append(f"{title} differs (lines end in CR LF unless marked):\n" + "\n".join(diff))
    for picture, tolerance in test.expectation.pictures.items():
        taken = work / picture
        if not taken.is_file():
            failures.append(f"picture {picture}: the script saved none")
            continue
        try:
            difference = png_compare.compare_pictures(taken, test.folder / picture, tolerance)
        except (OSError, png_compare.PictureError) as error:
            difference = str(error)
        if difference:
            failures.append(f"picture {difference}; compare {taken} with {test.folder / picture}")
    for first, second in test.expectation.changes:
        try:
            same = png_compare.compare_pictures(work / first, work / second, 0) is None
        except (OSError, png_compare.PictureError) as error:
            failures.append(f"pictures {first} and {second}: {error}")
            continue
        if same:
            failures.append(f"pictures {first} and {second} are the same; they should differ")
    if failures:
        failures.append(f"command: {shlex.join(command)}")
        for name, stream in (("standard output", stdout), ("standard error", stderr)):
            if stream:
                text = stream.decode("utf-8", "replace")
                failures.append(f"MvnRun {name}:\n{text[:4000]}")
    return failures


def main(argv: list[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("test", type=Path, help="a test directory, NAME.mvn or NAME.expected")
    parser.add_argument("--mvnpack", required=True, help="path of mvnpack")
    parser.add_argument("--mvnrun", required=True, help="path of MvnRun")
    parser.add_argument("--work-dir", type=Path,
                        help="directory to run in (emptied first); default: a temporary directory, "
                             "kept when the test fails")
    parser.add_argument("--timeout", type=float, default=DEFAULT_TIMEOUT,
                        help=f"seconds MvnRun may run (default {DEFAULT_TIMEOUT:g})")
    options = parser.parse_args(argv)
    # MvnRun runs in the work directory: tool paths given relative to here
    # must not change meaning.
    options.mvnpack, options.mvnrun = (os.path.abspath(p) if os.sep in p else p
                                       for p in (options.mvnpack, options.mvnrun))

    try:
        test = load_test(options.test)
    except TestDefinitionError as error:
        print(f"run_program_test: {error}", file=sys.stderr)
        return 2
    if options.work_dir is not None:
        shutil.rmtree(options.work_dir, ignore_errors=True)
        options.work_dir.mkdir(parents=True)
        work = options.work_dir.resolve()
    else:
        work = Path(tempfile.mkdtemp(prefix=f"mvn_{test.name}_"))

    failures = run(test, options.mvnpack, options.mvnrun, work, options.timeout)
    if failures:
        print(f"FAIL {test.name} (files in {work})")
        for failure in failures:
            print(failure)
        return 1
    if options.work_dir is None:
        shutil.rmtree(work, ignore_errors=True)
    print(f"PASS {test.name}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
