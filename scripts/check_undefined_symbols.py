"""Fails when a shared library leaves symbols to the loader that the C, C++
and math run-time libraries do not provide (so that it needs nothing of the
program that loads it): `nm -u --with-symbol-versions` lists what it leaves."""

import re
import subprocess
import sys

# Versioned symbols of glibc (libc, libm) and of libstdc++/libgcc.
ALLOWED_VERSIONS = re.compile(r"@+(GLIBC|GLIBCXX|CXXABI|GCC)_[0-9.]+$")
# Unversioned weak references the toolchain itself adds.
ALLOWED_PLAIN = {"__gmon_start__", "_ITM_deregisterTMCloneTable", "_ITM_registerTMCloneTable",
                 "__cxa_finalize", "_Jv_RegisterClasses"}


def main(library: str) -> int:
    listing = subprocess.run(["nm", "-u", "--with-symbol-versions", library], capture_output=True, text=True,
                             check=True).stdout
    foreign = []
    for line in listing.splitlines():
        symbol = line.split()[-1]
        if ALLOWED_VERSIONS.search(symbol) or symbol in ALLOWED_PLAIN:
            continue
        foreign.append(symbol)
    if foreign:
        print(f"{library} needs symbols the run-time libraries do not provide:", *foreign, sep="\n  ")
        return 1
    print(f"{library}: only C, C++ and math run-time symbols are left to the loader")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
