"""Fails when a shared library leaves symbols to the loader that the C, C++
and math run-time libraries do not define (so that it needs nothing of the
program that loads it). `nm -u` lists what the library leaves; the run-time
libraries it is linked with (`ldd`) say what they define. In a build with
AddressSanitizer and UndefinedBehaviorSanitizer their run-time libraries
count as run-time libraries too."""

import re
import subprocess
import sys

RUNTIME = re.compile(r"^lib(c|m|stdc\+\+|gcc_s|asan|ubsan)\.so")
# Weak references the toolchain itself adds, which may stay undefined.
WEAK_TOOLCHAIN = {"__gmon_start__", "_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable",
                  "_Jv_RegisterClasses"}


def run(*command: str) -> str:
    return subprocess.run(command, capture_output=True, text=True, check=True).stdout


def runtime_definitions(library: str) -> set[str]:
    defined = set()
    for line in run("ldd", library).splitlines():
        parts = line.split()
        if len(parts) >= 3 and parts[1] == "=>" and RUNTIME.match(parts[0]):
            for entry in run("nm", "-D", "--defined-only", parts[2]).splitlines():
                defined.add(entry.split()[-1].split("@")[0])
    return defined


def main(library: str) -> int:
    defined = runtime_definitions(library)
    foreign = []
    for line in run("nm", "-u", library).splitlines():
        symbol = line.split()[-1].split("@")[0]
        if symbol not in defined and symbol not in WEAK_TOOLCHAIN:
            foreign.append(symbol)
    if foreign:
        print(f"{library} needs symbols the run-time libraries do not define:", *foreign, sep="\n  ")
        return 1
    print(f"{library}: only C, C++ and math run-time symbols are left to the loader")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
