#!/usr/bin/env bash
# Runs the demo application headless as README command (a) does and checks
# that it ends well and prints its report with the table and the Chart.
# Usage: demo_test.sh MVNRUN DEMO.MVA DEMO.SCRIPT
set -euo pipefail
mvnrun=$1 app=$2 script=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/printed" "$work/config"
XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen \
  "$mvnrun" --headless --script "$script" --print-dir "$work/printed" "$app" > "$work/out.txt"
grep -q "Back in demo.mvn: the report is printed." "$work/out.txt"
shopt -s nullglob
pdfs=("$work"/printed/*.pdf)
if [ "${#pdfs[@]}" -ne 1 ]; then
  echo "expected one printed report, found ${#pdfs[@]}" >&2
  exit 1
fi
text=$(pdftotext -layout "${pdfs[0]}" -)
for expected in "Total revenue: 2087.50" "Reorder: 250 units" "Revenue by month"; do
  if ! grep -qF "$expected" <<<"$text"; then
    echo "the printed report lacks \"$expected\"" >&2
    exit 1
  fi
done
