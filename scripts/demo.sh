#!/usr/bin/env bash
# Installs the dependencies, builds everything and runs the demo application
# (examples/demo, packed into build/examples/demo.mva). Without a display the
# runtime runs headless: the Print Log goes to standard output and the Error
# Log to standard error. The printed report is a PDF file in
# build/examples/printed/.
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
PRINTED="$BUILD_DIR/examples/printed"
status=0
"$RUNTIME" "${ARGS[@]}" --print-dir "$PRINTED" "$APP" || status=$?
report="$(ls -t "$PRINTED"/*.pdf 2>/dev/null | head -n 1 || true)"
if [ -n "$report" ]; then
  echo "demo: the printed report is $report" >&2
fi
exit "$status"
