#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the demo application
# (examples/demo, packed into build/examples/demo.mva). Without a display the
# runtime runs headless: the Print Log goes to standard output and the Error
# Log to standard error.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh "$@"
BUILD_DIR="${BUILD_DIR:-build}"
APP="$BUILD_DIR/examples/demo.mva"
RUNTIME="$BUILD_DIR/shell/MvnRun"

if [ ! -f "$APP" ]; then
  echo "demo: $APP was not built" >&2
  exit 1
fi

if [ ! -x "$RUNTIME" ]; then
  echo "demo: $RUNTIME was not built" >&2
  exit 1
fi

ARGS=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "demo: no display; running $APP headless"
  # Nobody is there to fill in the Form: the demo's script does.
  ARGS=(--headless --script examples/demo/demo.script)
fi
exec "$RUNTIME" "${ARGS[@]}" "$APP"
