#!/usr/bin/env bash
# Installs every Debian 12 package the project needs to build, run and test.
# Idempotent: when all packages are present it changes nothing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  libffi-dev
  googletest libgtest-dev libgmock-dev
  clang libclang-rt-14-dev
  fonts-liberation2 fonts-dejavu-core fontconfig
  xvfb xauth
  poppler-utils imagemagick
  python3
  # DDE between processes runs over the D-Bus session bus (Qt's D-Bus module
  # is in qt6-base-dev); tests start a private bus with dbus-run-session and
  # talk to a server as a plain D-Bus client with python3-dbus.
  dbus-daemon python3-dbus
  # Judges of the worksheets FileExport writes: ssconvert reads Lotus files,
  # xlrd Excel files.
  gnumeric python3-xlrd
  # Judge of the desktop entries the Program Manager stand-in writes.
  desktop-file-utils
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
