#!/usr/bin/env bash
# Optional: the other interpreters that bench/run.py times beside MvnRun
# (Debian 12 packages): yabasic, Lua 5.4, NumPy and matplotlib (the Chart
# repaint benchmark's twin), and GNU time, through
# which run.py measures each run's peak memory; with --octave also Octave,
# which is large. Not needed to build or test Morvane; not part of CI.
# Idempotent: when all are present it changes nothing.
set -euo pipefail

PACKAGES=(yabasic lua5.4 python3-numpy python3-matplotlib time)
if [ "${1:-}" = "--octave" ]; then PACKAGES+=(octave); fi

# dpkg -s fails when any of them is not installed.
if dpkg -s "${PACKAGES[@]}" >/dev/null 2>&1; then
  echo "install-bench-deps: all packages present"
  exit 0
fi

echo "install-bench-deps: installing ${PACKAGES[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${PACKAGES[@]}"
