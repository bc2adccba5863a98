#!/usr/bin/env bash
# Builds the Debian package of Morvane (cpack, from BUILD_DIR, default
# build/) into BUILD_DIR/packages and checks what it holds. With --system it
# also installs it on this machine with apt-get, runs the installed MvnRun,
# validates the installed desktop entry, removes the package and checks that
# none of its files is left. Slow and it changes the system: not part of
# every test run.
#
#   bash scripts/check-deb.sh [--system]
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${BUILD_DIR:-build}"
OUT="$BUILD_DIR/packages"

cmake --build "$BUILD_DIR" --target MvnRun ctlset1 mvnpack mvnprogman mvn_installer
rm -rf "$OUT" && mkdir -p "$OUT"
(cd "$OUT" && cpack --config "$PWD/../CPackConfig.cmake" >/dev/null)
deb=$(ls "$OUT"/morvane_*.deb)
echo "check-deb: built $deb"

contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/MvnRun ./usr/bin/mvn-install ./usr/bin/mvnpack ./usr/bin/mvnprogman \
            ./usr/lib/morvane/MvnRun ./usr/lib/morvane/libctlset1.so \
            ./usr/share/applications/morvane-mvnrun.desktop ./usr/share/mime/packages/morvane.xml \
            ./usr/share/icons/hicolor/scalable/apps/morvane.svg; do
  grep -q " $path" <<<"$contents" || { echo "check-deb: $path is missing" >&2; exit 1; }
done
if grep -q " ./usr/bin/install$" <<<"$contents"; then
  echo "check-deb: the package would shadow install(1)" >&2
  exit 1
fi
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6dbus6 qt6-qpa-plugins fonts-dejavu-core dbus; do
  grep -q "$needed" <<<"$depends" || { echo "check-deb: Depends lacks $needed: $depends" >&2; exit 1; }
done
echo "check-deb: contents and dependencies as expected"

[ "${1:-}" = --system ] || exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get install -y -qq "$(realpath "$deb")" >/dev/null
files=$(dpkg -L morvane)
/usr/bin/MvnRun --version
desktop-file-validate /usr/share/applications/morvane-mvnrun.desktop
/usr/bin/mvn-install --help >/dev/null
$SUDO apt-get remove -y -qq morvane >/dev/null
left=0
while IFS= read -r path; do
  # Shared directories (/usr, /usr/share/...) stay; our own files and
  # directories must not.
  if [ -e "$path" ] && { [ ! -d "$path" ] || [[ "$path" == /usr/lib/morvane* ]]; }; then
    echo "check-deb: left behind: $path" >&2
    left=1
  fi
done <<<"$files"
# dpkg keeps a record of the removed package (its maintainer scripts); purge it.
$SUDO dpkg --purge morvane >/dev/null
[ "$left" -eq 0 ] && echo "check-deb: installed, ran and removed cleanly"
exit "$left"
