#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are there; as root it
# installs what is missing, otherwise it names the packages to install.
# The window needs SDL2, SDL2_ttf, Xlib and the DejaVu fonts; the screenshot
# script needs Xvfb, xdotool and ImageMagick; cmark-gfm makes the guide's
# page, libxlsxwriter the report's workbook; libespeak-ng with its voices
# and libpulse-simple the speech, pulseaudio its benchmark's sound server. Chromium (the guide's page in
# the browser) and LibreOffice Calc (the workbook read back) are only for
# tests that are left out without them, so they only bring a note (Calc
# with or without its desktop parts). The fuzz targets need clang with
# libFuzzer; without them the rest builds and the fuzz tests are skipped,
# so those two only bring a note too. Python 3 runs the tests of
# timbo-report; man (man-db) shows the manual pages their test reads.
set -u
packages=(cmake make g++ pkg-config libncurses-dev libgtest-dev tmux python3 man-db
          libsdl2-dev libsdl2-ttf-dev libx11-dev fonts-dejavu-core xvfb xdotool imagemagick cmark-gfm
          libxlsxwriter-dev libespeak-ng-dev espeak-ng-data libpulse-dev pulseaudio pulseaudio-utils)
fuzz_packages=(clang libclang-rt-14-dev)
optional_packages=(chromium "libreoffice-calc libreoffice-calc-nogui")
installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
missing=()
fuzz_missing=()
for p in "${packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${fuzz_packages[@]}"; do installed "$p" || fuzz_missing+=("$p"); done
for choice in "${optional_packages[@]}"; do
  found=0
  for p in $choice; do installed "$p" && found=1; done
  [ $found -eq 1 ] || echo "Without ${choice%% *} its tests are left out (apt-get install ${choice%% *})" >&2
done
[ ${#missing[@]} -eq 0 ] && [ ${#fuzz_missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "Installing missing packages: ${missing[*]} ${fuzz_missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" "${fuzz_missing[@]}" && exit 0
  [ ${#missing[@]} -eq 0 ] && { echo "Could not install ${fuzz_missing[*]}: the fuzz tests will be skipped" >&2; exit 0; }
  echo "Could not install: ${missing[*]}" >&2
  exit 1
fi
if [ ${#fuzz_missing[@]} -gt 0 ]; then
  echo "For the fuzz targets (skipped without them): sudo apt-get install ${fuzz_missing[*]}" >&2
fi
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Missing packages: ${missing[*]}" >&2
echo "Install them with: sudo apt-get install ${missing[*]}" >&2
exit 1
