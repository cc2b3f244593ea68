#!/usr/bin/env bash
# The real program in its window (SDL's offscreen driver, no display):
# chosen by itself when standard input is no terminal, started by the
# desktop launcher on a new data folder made from the sample data, and ended
# by SIGTERM and SIGHUP as a desktop session ends it: exit code 0 and no
# screen images left behind.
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
        compgen -G "$work/tmp/timbo-*/SCREEN01.IMG" >/dev/null && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# Starts the command in the background with its own temporary folder, then
# ends it with the signal and checks how it ended.
run_and_end() {
    local signal=$1
    shift
    rm -rf "$work/tmp"
    mkdir -p "$work/tmp"
    TMPDIR="$work/tmp" "$@" </dev/null >"$work/out" 2>&1 &
    pid=$!
    wait_for_image || fail "$* shows no start screen: $(cat "$work/out")"
    sleep 0.5
    kill "-$signal" "$pid"
    wait "$pid"
    local status=$?
    pid=
    [[ $status == 0 ]] || fail "$* ended with $status after SIG$signal: $(cat "$work/out")"
    [[ -z $(ls -A "$work/tmp") ]] || fail "$* left behind: $(ls -A "$work/tmp")"
}

# No terminal on standard input: the window, without a switch.
mkdir -p "$work/data"
cp -R "$sample/." "$work/data/"
(cd "$work/data" && run_and_end TERM "$binary")
(cd "$work/data" && run_and_end HUP "$binary" --window)

# An unknown switch is refused with the usage.
"$binary" --help </dev/null >/dev/null 2>"$work/out"
[[ $? == 2 ]] && grep -q -- "--window" "$work/out" || fail "an unknown switch is not refused with the usage"

# The desktop launcher: a home without a TIMBO folder gets the sample data.
sed -e "s|@TIMBO_BINARY@|$binary|" -e "s|@TIMBO_SAMPLE_DATA@|$sample|" "$template" >"$work/timbo-window"
mkdir -p "$work/home"
HOME="$work/home" run_and_end TERM sh "$work/timbo-window"
[[ -f $work/home/TIMBO/timbo.cfg && -f $work/home/TIMBO/projekte/projekte.dat ]] ||
    fail "the launcher did not make the data folder from the sample data"
echo "OK: window chosen without a terminal, launcher data folder, SIGTERM and SIGHUP end cleanly"
