#!/usr/bin/env bash
# Configures and builds the project into BUILD_DIR (default: build).
# Extra arguments are passed to the CMake configure step, e.g. -DMVN_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
GENERATOR=()
if command -v ninja >/dev/null 2>&1 && [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
  GENERATOR=(-G Ninja)
fi
cmake -S . -B "$BUILD_DIR" "${GENERATOR[@]}" "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
