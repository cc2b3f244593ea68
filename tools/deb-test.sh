#!/usr/bin/env bash
# The Debian package on this machine, as a school would use it: builds it
# (tools/make-deb.sh), runs lintian on it, installs it with apt-get, runs the
# installed programs (their versions, timbo-check on the installed sample
# data, the window started by the menu entry's Exec line under Xvfb and
# ended as a desktop session ends it), checks
# dpkg -L against where Debian puts each file, removes and purges it, and
# checks that the machine is as before: the same dpkg -l, the same files
# under /usr, and the data folder the window made left as it was.
#
# It installs and removes a package, so it runs only as root with
# TIMBO_DEB_TEST=1 set; otherwise it says that it was left out and exits 77
# (ctest's "skipped"). apt and dpkg are shared with others on the machine:
# from the first look at the installed packages to the last it holds
# /tmp/apt.lock, the lock the others take around their apt-get calls. The
# purge and the comparison run in an exit trap, whatever failed before.
#
# Usage: tools/deb-test.sh OUTPUT [JOBS]
# OUTPUT receives the package, lintian.txt, dpkg-L.txt and window.png.
set -u
out=${1:?usage: deb-test.sh OUTPUT [JOBS]}
jobs=${2:-6}
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

left_out() {
    echo "LEFT OUT: the Debian package test did not run: $*"
    exit 77
}
[[ ${TIMBO_DEB_TEST:-} == 1 ]] ||
    left_out "it installs and removes the package on this machine; run it as root with TIMBO_DEB_TEST=1 (make deb-test)"
[[ $(id -u) == 0 ]] || left_out "it must run as root (apt-get install and purge)"
for tool in dpkg-buildpackage dh lintian apt-get flock python3 Xvfb xdotool convert; do
    command -v "$tool" >/dev/null || left_out "$tool is missing"
done

fail() { echo "FAIL: $*" >&2; exit 1; }
export DEBIAN_FRONTEND=noninteractive
apt=(apt-get -y -q -o DPkg::Lock::Timeout=600)

# --- Build and lintian (before the lock: they touch nothing shared) ---
mkdir -p "$out" && out=$(cd "$out" && pwd) || fail "cannot make $out"
bash "$src/tools/make-deb.sh" "$out" "$jobs" >"$out/build.log" 2>&1 ||
    { tail -40 "$out/build.log" >&2; fail "the package did not build (log: $out/build.log)"; }
deb=$(ls "$out"/timbo_*.deb) && changes=$(ls "$out"/timbo_*.changes) || fail "no package in $out"
version=$(dpkg-deb -f "$deb" Version)
lintian --fail-on error,warning "$changes" >"$out/lintian.txt" 2>"$out/lintian.err" ||
    { cat "$out/lintian.txt" "$out/lintian.err" >&2; fail "lintian finds errors or warnings"; }
echo "lintian --fail-on error,warning: $(grep -c . "$out/lintian.txt") tags"
cat "$out/lintian.txt"
echo "installed size: $(dpkg-deb -f "$deb" Installed-Size) KiB"
# Speech is optional: its libraries are recommended, not required.
depends=$(dpkg-deb -f "$deb" Depends) recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $depends != *espeak* && $depends != *libpulse* ]] || fail "Depends names the speech libraries: $depends"
[[ $recommends == *libespeak-ng1* && $recommends == *libpulse0* ]] ||
    fail "Recommends lacks the speech libraries: $recommends"

work=$(mktemp -d /tmp/timbo-deb-test.XXXXXX)
chmod 755 "$work"  # apt's download user reads the package from here
cp "$deb" "$work/" && chmod 644 "$work/${deb##*/}"

packages() { COLUMNS=250 dpkg -l; }
usr_files() { find /usr -xdev -printf '%y %p\n' | LC_ALL=C sort; }
# Installed, or left with its configuration: anything but "not installed".
present() { dpkg-query -W -f='${db:Status-Abbrev}' "$1" 2>/dev/null | grep -q '^.[^n]'; }

# --- From here on the machine changes: the lock, and the way back ---
pid= xvfb= snapshot=0
restore() {
    local status=$?
    [[ -n $pid ]] && kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    if [[ $snapshot == 1 ]]; then
        present timbo && { "${apt[@]}" purge timbo >"$work/purge.log" 2>&1 || cat "$work/purge.log" >&2; }
        # Dependencies that the install brought in go as well.
        local added
        added=$(comm -13 <(awk '/^ii/ {print $2}' "$work/packages.before") <(packages | awk '/^ii/ {print $2}'))
        [[ -n $added ]] && "${apt[@]}" purge $added >>"$work/purge.log" 2>&1
        if ! diff <(cat "$work/packages.before") <(packages) >"$work/packages.diff"; then
            echo "FAIL: dpkg -l differs from before the test:" >&2; cat "$work/packages.diff" >&2; status=1
        fi
        if ! diff "$work/usr.before" <(usr_files) >"$work/usr.diff"; then
            echo "FAIL: the files under /usr differ from before the test:" >&2; head -40 "$work/usr.diff" >&2; status=1
        fi
    fi
    rm -rf "$work"
    exit "$status"
}
trap restore EXIT
trap 'exit 1' INT TERM HUP

exec 9>/tmp/apt.lock
flock -w 1800 9 || fail "/tmp/apt.lock stays held by another apt-get"
present timbo && fail "a timbo package is installed on this machine already; the test would remove it"
packages >"$work/packages.before"
usr_files >"$work/usr.before"
[[ $(wc -l <"$work/packages.before") -gt 10 && $(wc -l <"$work/usr.before") -gt 1000 ]] ||
    fail "no list of the installed packages or of the files under /usr to compare with"
snapshot=1

install_package() {
    "${apt[@]}" install "$work/${deb##*/}" >"$work/install.log" 2>&1 ||
        { cat "$work/install.log" >&2; fail "apt-get install ./${deb##*/}"; }
}
install_package
dpkg-query -W -f='${Version}' timbo | grep -qxF "$version" || fail "dpkg does not hold timbo $version after the install"

# --- What it installed, and where ---
dpkg -L timbo >"$out/dpkg-L.txt" || fail "dpkg -L timbo"
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
mapfile -t files < <(while read -r f; do [[ -d $f && ! -L $f ]] || echo "$f"; done <"$out/dpkg-L.txt")
allowed="^/usr/bin/timbo(-[a-z]+)?$|^/usr/share/applications/timbo\.desktop$|^/usr/share/icons/hicolor/[^/]+/apps/timbo\.(svg|png)$"
allowed+="|^/usr/share/man/man1/timbo(-[a-z]+)?\.1\.gz$|^/usr/share/doc/timbo/|^/usr/share/doc-base/timbo(\.timbo)?$"
allowed+="|^/usr/share/timbo/|^/usr/lib/$triplet/timbo/"
for f in "${files[@]}"; do
    [[ $f =~ $allowed ]] || fail "$f is not where this package's files belong"
    [[ -e $f ]] || fail "dpkg -L names $f, which is not on disk"
    if [[ $f == /usr/bin/* ]]; then
        [[ -x $f ]] || fail "$f is no program"
        [[ -f /usr/share/man/man1/${f##*/}.1.gz ]] || fail "$f has no manual page"
    elif [[ $f == *.so || $f == *.so.* ]]; then
        [[ $f == /usr/lib/$triplet/timbo/* ]] || fail "the module $f lies outside /usr/lib/$triplet/timbo"
    fi
    [[ $f == *.gz ]] && { gzip -t "$f" || fail "$f is no whole gzip file"; }
done
expected=(/usr/bin/timbo /usr/bin/timbo-check /usr/bin/timbo-report /usr/bin/timbo-window
          /usr/share/applications/timbo.desktop /usr/share/icons/hicolor/scalable/apps/timbo.svg
          /usr/share/doc/timbo/lehrer.md /usr/share/doc/timbo/lehrer.html /usr/share/doc/timbo/README.md
          /usr/share/doc/timbo/copyright /usr/share/doc/timbo/changelog.gz
          "/usr/lib/$triplet/timbo/timbo-window-backend.so" "/usr/lib/$triplet/timbo/timbo-speech.so")
while IFS= read -r -d '' f; do expected+=("/usr/share/timbo/sample-data/${f#"$src/sample-data/"}"); done \
    < <(find "$src/sample-data" -type f -print0)
for f in "${expected[@]}"; do
    grep -qxF "$f" "$out/dpkg-L.txt" || fail "the package lacks $f"
done
echo "dpkg -L: ${#files[@]} files, each where it belongs"

# --- The installed programs ---
for p in timbo timbo-check timbo-report; do
    said=$("$p" --version </dev/null 2>&1)
    [[ $said == "$p $version" ]] || fail "$p --version says \"$said\", not \"$p $version\""
done
checked=$(timbo-check /usr/share/timbo/sample-data 2>&1) || fail "timbo-check finds faults in the installed sample data: $checked"
echo "$checked" | tail -1

# The menu entry's Exec line, split as the desktop splits it (its quoting is
# that of the shell's double quotes), its field codes left out as when the
# menu starts it without a file.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/timbo.desktop | head -1)
[[ -n $exec_line ]] || fail "the menu entry has no Exec line"
mapfile -d '' launch < <(python3 -c '
import shlex, sys
for word in shlex.split(sys.argv[1]):
    if len(word) == 2 and word[0] == "%" and word[1] != "%":
        continue
    sys.stdout.write(word.replace("%%", "%") + "\0")' "$exec_line")
source "$src/tools/xvfb.bash"
start_xvfb 9>&-
mkdir -p "$work/home" "$work/tmp"
HOME="$work/home" TMPDIR="$work/tmp" "${launch[@]}" </dev/null >"$work/window.log" 2>&1 9>&- &
pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^TIMBO$' 2>/dev/null | head -1)
    [[ -n $window ]] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
[[ -n $window ]] || fail "Exec=$exec_line shows no TIMBO window: $(cat "$work/window.log")"
sleep 1  # the logo drawn
import -window root "$out/window.png" || fail "no screenshot of the window"
colours=$(convert "$out/window.png" -format %k info:)
[[ $colours -ge 3 ]] || fail "the window shows $colours colours: nothing drawn"
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
# Ended cleanly, as shells report a SIGTERM (128 + 15), its screen images gone.
[[ $status == 143 ]] || fail "the window ended with $status after SIGTERM, not 143: $(cat "$work/window.log")"
[[ -z $(ls -A "$work/tmp") ]] || fail "the window left behind: $(ls -A "$work/tmp")"
[[ -f $work/home/TIMBO/timbo.cfg && -f $work/home/TIMBO/projekte/projekte.dat ]] ||
    fail "the menu entry did not make ~/TIMBO from the sample data"
echo "the menu entry's Exec line ($exec_line) opened the window under Xvfb ($colours colours) and made ~/TIMBO"

# --- Remove, then install again and purge: every file goes each time, the
# school's data stay ---
data_sums() { (cd "$work/home/TIMBO" && find . -type f -exec md5sum {} + | LC_ALL=C sort); }
data_before=$(data_sums)
gone() {
    local f
    for f in "${files[@]}"; do [[ -e $f || -L $f ]] && fail "$f is still there after $1"; done
    [[ $(data_sums) == "$data_before" ]] || fail "$1 changed the data folder"
}
"${apt[@]}" remove timbo >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "apt-get remove timbo"; }
gone "apt-get remove"
install_package
"${apt[@]}" purge timbo >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; fail "apt-get purge timbo"; }
gone "apt-get purge"
present timbo && fail "dpkg still holds timbo after the purge"
echo "OK: timbo $version built, lintian clean, installed, run, removed and purged"
