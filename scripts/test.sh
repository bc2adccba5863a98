#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs every test with CTest:
# once in the normal build (build/) and once built with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/), so that memory faults and
# undefined behaviour fail the suite; last every fuzz target runs briefly
# (build-fuzz/, seven seconds each: about a minute for all of them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
python3 scripts/check_layers.py
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"

BUILD_DIR="${BUILD_DIR:-build}" bash scripts/build.sh "$@"
ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure --parallel "$(nproc)" --timeout 300

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
BUILD_DIR=build-asan bash scripts/build.sh -DMVN_SANITIZE=ON "$@"
# Leaks inside system libraries (fontconfig's caches, Qt's platform state) are
# not ours to fix; see scripts/lsan.supp.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure --parallel "$(nproc)" --timeout 600

echo "== every fuzz target briefly (scripts/fuzz.sh) =="
bash scripts/fuzz.sh all 7
