#!/usr/bin/env bash
# The real program in its window (SDL's offscreen driver, no display):
# chosen by itself when standard input is no terminal; ended by every ending
# signal in order with 128 + the signal's number, and by a crash signal,
# with no screen images left behind; refused with a message where there is
# no display at all; the image folder of a run killed with SIGKILL removed
# by the next start; the desktop launcher on a new data folder made from
# the sample data, and its own failures shown by the program.
#
# Usage: bash window_start.sh <timbo binary> <sample-data folder> <launcher template>
set -u
binary=$(realpath "${1:?usage: window_start.sh <timbo> <sample-data> <timbo-window.in>}")
sample=$(realpath "${2:?}")
template=$(realpath "${3:?}")
export SDL_VIDEODRIVER=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-window-e2e.XXXXXX")
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
pid=
fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits until the program has saved the screen it found (image 01): it is
# past the start and at the logo.
wait_for_image() {
    for _ in $(seq 100); do
        compgen -G "$work/tmp/timbo-$pid-*/SCREEN01.IMG" >/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Starts the command in the background with its own temporary folder.
start() {
    mkdir -p "$work/tmp"
    TMPDIR="$work/tmp" "$@" </dev/null >"$work/out" 2>&1 &
    pid=$!
    wait_for_image || fail "$* shows no start screen: $(cat "$work/out")"
}

# Starts the command, ends it with the signal and checks how it ended.
run_and_end() {
    local signal=$1 expected=$2
    shift 2
    rm -rf "$work/tmp"
    start "$@"
    sleep 0.3
    kill "-$signal" "$pid"
    wait "$pid"
    local status=$?
    pid=
    [[ $status == "$expected" ]] || fail "$* ended with $status after SIG$signal, not $expected: $(cat "$work/out")"
    [[ -z $(ls -A "$work/tmp") ]] || fail "$* left behind after SIG$signal: $(ls -A "$work/tmp")"
}

mkdir -p "$work/data"
cp -R "$sample/." "$work/data/"
cd "$work/data" || fail "no data folder"

# No terminal on standard input: the window, without a switch.
run_and_end TERM 143 "$binary"
for case in HUP:129 INT:130 QUIT:131 USR1:138 USR2:140 ALRM:142 SEGV:139 ABRT:134; do
    run_and_end "${case%%:*}" "${case#*:}" "$binary" --window
done

# The program without its window module, as a build without the window:
# its message, and the terminal loads no window library.
mkdir -p "$work/alone" && cp "$binary" "$work/alone/timbo"
"$work/alone/timbo" --window </dev/null >"$work/out" 2>&1
status=$?
[[ $status == 2 ]] || fail "without the module --window ended with $status, not 2: $(cat "$work/out")"
grep -q "TIMBO wurde ohne Fenster gebaut" "$work/out" || fail "without the module no message: $(cat "$work/out")"
if ldd "$binary" | grep -Eiq "libSDL|libX11|libwayland"; then fail "the program links window libraries: $(ldd "$binary")"; fi

# No display, or one naming no server: no window that nobody sees, but a
# message and status 1, and nothing left in the temporary folder.
for display in "" ":9999"; do
    rm -rf "$work/tmp" && mkdir -p "$work/tmp"
    env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ${display:+DISPLAY=$display} TMPDIR="$work/tmp" \
        timeout 10 "$binary" --window </dev/null >"$work/out" 2>&1
    status=$?
    [[ $status == 1 ]] || fail "with DISPLAY='$display' the window ended with $status: $(cat "$work/out")"
    grep -q "Kein Bildschirm für das Fenster" "$work/out" || fail "with DISPLAY='$display' no message: $(cat "$work/out")"
    [[ -z $(ls -A "$work/tmp") ]] || fail "with DISPLAY='$display' left behind: $(ls -A "$work/tmp")"
done

# A run killed with SIGKILL leaves its image folder; the next start removes
# it, and leaves the folder of a run that still lives and what only looks
# like such a folder.
rm -rf "$work/tmp"
start "$binary"
killed=$pid
kill -KILL "$killed"
wait "$killed" 2>/dev/null
killed_folder=$(compgen -G "$work/tmp/timbo-$killed-*")
[[ -d $killed_folder ]] || fail "the killed run left no folder to clean up"
mkdir "$work/tmp/timbo-$$-Ab12Cd" "$work/tmp/timbo-$killed-short" "$work/tmp/timbo-x$killed-Ab12Cd"
start "$binary"
[[ ! -e $killed_folder ]] || fail "the folder of the killed run is still there"
for kept in "timbo-$$-Ab12Cd" "timbo-$killed-short" "timbo-x$killed-Ab12Cd"; do
    [[ -d $work/tmp/$kept ]] || fail "$kept was removed"
done
kill -TERM "$pid"
wait "$pid"
pid=
rm -rf "$work/tmp"

# An unknown switch is refused with the usage.
"$binary" --help </dev/null >/dev/null 2>"$work/out"
[[ $? == 2 ]] && grep -q -- "--window" "$work/out" || fail "an unknown switch is not refused with the usage"

# The desktop launcher: a home without a TIMBO folder gets the sample data.
sed -e "s|@TIMBO_BINARY@|'$binary'|" -e "s|@TIMBO_SAMPLE_DATA@|'$sample'|" "$template" >"$work/timbo-window"
mkdir -p "$work/home"
HOME="$work/home" run_and_end TERM 143 sh "$work/timbo-window"
[[ -f $work/home/TIMBO/timbo.cfg && -f $work/home/TIMBO/projekte/projekte.dat ]] ||
    fail "the launcher did not make the data folder from the sample data"
# A data folder it cannot make: the program gives the launcher's message.
touch "$work/file"
TIMBO_DATA="$work/file/TIMBO" sh "$work/timbo-window" </dev/null >"$work/out" 2>&1
status=$?
[[ $status == 1 ]] && grep -qF "TIMBO kann den Datenordner $work/file/TIMBO nicht anlegen" "$work/out" ||
    fail "an unusable TIMBO_DATA: status $status, $(cat "$work/out")"
echo "OK: window without a terminal, every ending signal, no module, no display, killed runs cleaned up, launcher"
