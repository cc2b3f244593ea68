#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are there; as root it
# installs what is missing, otherwise it names the packages to install.
# The window needs SDL2, SDL2_ttf and the DejaVu fonts; the screenshot
# script needs Xvfb, xdotool and ImageMagick.
set -u
packages=(cmake make g++ pkg-config libncurses-dev libgtest-dev tmux
          libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core xvfb xdotool imagemagick)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  echo "Installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" && exit 0
  echo "Could not install: ${missing[*]}" >&2
  exit 1
fi
echo "Missing packages: ${missing[*]}" >&2
echo "Install them with: sudo apt-get install ${missing[*]}" >&2
exit 1
