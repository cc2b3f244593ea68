#!/usr/bin/env bash
# Builds the Debian package timbo_VERSION_ARCH.deb from this source tree.
# The tree is copied into OUTPUT/timbo-VERSION first (without the build
# folders), so that dpkg-buildpackage leaves the sources as they are and
# puts the package, its .changes and .buildinfo into OUTPUT.
#
# Usage: tools/make-deb.sh OUTPUT [JOBS]
set -u
out=${1:?usage: make-deb.sh OUTPUT [JOBS]}
jobs=${2:-$(nproc 2>/dev/null || echo 2)}
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

for tool in dpkg-buildpackage dpkg-parsechangelog dh; do
    command -v "$tool" >/dev/null || {
        echo "make-deb: $tool is missing; install it with: apt-get install build-essential devscripts debhelper" >&2
        exit 1
    }
done
version=$(cd "$src" && dpkg-parsechangelog -SVersion) || exit 1
mkdir -p "$out" || exit 1
out=$(cd "$out" && pwd)
tree=$out/timbo-$version
rm -rf "$tree" "$out"/timbo_"$version"_*
mkdir -p "$tree" || exit 1
# Everything but what builds leave behind, wherever the build folder lies
# (make's build/ may hold this very output folder).
tar -C "$src" --exclude=./.git --exclude=./build --exclude=./run-data --exclude=./obj-\* \
    --exclude="./${out#"$src"/}" -cf - . | tar -C "$tree" -xf - || exit 1
(cd "$tree" && dpkg-buildpackage -us -uc -b -j"$jobs") || {
    echo "make-deb: dpkg-buildpackage failed; missing build dependencies are named above (make deps installs them)" >&2
    exit 1
}
rm -rf "$tree"
ls "$out"/timbo_"$version"_*.deb
