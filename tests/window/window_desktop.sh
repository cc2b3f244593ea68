#!/usr/bin/env bash
# The window on real displays, as a pupil's desktop has them:
#  - the connection to the X server lost (the window killed with xdotool
#    windowkill, the X server killed): status 1, no screen images left;
#  - a failure to start (no temporary folder; the launcher's unusable data
#    folder) shown in a message box, then status 1;
#  - on a 640 x 480 screen the first window fits the screen;
#  - under a window manager (openbox, where installed): a maximised window
#    comes back maximised from full screen (F11), Alt+F4 ends with status 0;
#  - on Wayland (weston, where installed): the window is there, takes keys
#    (a pupil logs in) and SIGTERM ends it in order.
# Skipped (status 77) with the reason where Xvfb or xdotool is missing.
#
# Usage: bash window_desktop.sh <timbo binary> <sample-data folder> <launcher template>
set -u
binary=$(realpath "${1:?usage: window_desktop.sh <timbo> <sample-data> <timbo-window.in>}")
sample=$(realpath "${2:?}")
template=$(realpath "${3:?}")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
for tool in Xvfb xdotool xprop xwininfo; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
source "$here/tools/xvfb.bash"
unset SDL_VIDEODRIVER WAYLAND_DISPLAY

work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-desktop.XXXXXX")
pid= xvfb= wm= weston=
stop_all() {
    for p in $pid $wm $weston $xvfb; do kill "$p" 2>/dev/null; done
    pid= wm= weston= xvfb=
}
trap 'stop_all; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/data"
cp -R "$sample/." "$work/data/"
cd "$work/data" || fail "no data folder"

# The top-level window named TIMBO (the program's, or its message box,
# whose name xdotool cannot read), or nothing.
timbo_window() { xwininfo -root -tree 2>/dev/null | awk '/^ +0x[0-9a-f]+ "TIMBO":/ {print $1; exit}'; }

# Starts the program (or what runs it) in the background with its own
# temporary folder and waits for its window.
start() {
    rm -rf "$work/tmp" && mkdir -p "$work/tmp"
    TMPDIR="$work/tmp" "$@" </dev/null >"$work/out" 2>&1 &
    pid=$!
    window=
    for _ in $(seq 100); do
        window=$(timbo_window)
        [[ -n $window ]] && return 0
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    fail "$* shows no window: $(cat "$work/out")"
}

# Waits for the program's end; checks its status and that nothing is left.
expect_end() {
    local expected=$1 what=$2 status
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && fail "$what: the program did not end"
    pid_was=$pid
    wait "$pid"
    status=$?
    pid=
    [[ $status == "$expected" ]] || fail "$what: status $status, not $expected: $(cat "$work/out")"
    [[ -z $(ls -A "$work/tmp" 2>/dev/null) ]] || fail "$what: left behind $(ls -AR "$work/tmp") by $pid_was $(cat "$work/out")"
}

# --- the X connection lost ---------------------------------------------------
start_xvfb
start "$binary" --window
sleep 1
xdotool windowkill "$window"
expect_end 1 "the window killed"
grep -q "abgerissen" "$work/out" || fail "the window killed: no message: $(cat "$work/out")"

start "$binary" --window
sleep 1
kill "$xvfb"
xvfb=
expect_end 1 "the X server killed"

# --- failures to start, in a message box -------------------------------------
start_xvfb
sed -e "s|@TIMBO_BINARY@|'$binary'|" -e "s|@TIMBO_SAMPLE_DATA@|'$sample'|" "$template" >"$work/timbo-window"
touch "$work/file"
for case in "no temporary folder" "no data folder"; do
    if [[ $case == "no temporary folder" ]]; then
        start env TMPDIR="$work/missing" "$binary" --window
        message="Der temporäre Ordner $work/missing fehlt"
    else
        start env TIMBO_DATA="$work/file/TIMBO" sh "$work/timbo-window"
        message="TIMBO kann den Datenordner $work/file/TIMBO nicht anlegen"
    fi
    sleep 0.5
    kill -0 "$pid" 2>/dev/null || fail "$case: the program ended before the box was read"
    xdotool windowfocus "$window" && xdotool key Return
    expect_end 1 "$case"
    grep -qF "$message" "$work/out" || fail "$case: not on standard error: $(cat "$work/out")"
done
stop_all

# --- a 640 x 480 screen ------------------------------------------------------
start_xvfb 640x480x24
start "$binary" --window
eval "$(xdotool getwindowgeometry --shell "$window")"
((WIDTH <= 640 && HEIGHT <= 480)) || fail "on 640 x 480 the first window is ${WIDTH} x ${HEIGHT}"
kill -TERM "$pid"
expect_end 143 "640 x 480"
stop_all

# --- under a window manager -------------------------------------------------
state() { xprop -id "$window" _NET_WM_STATE; }
if command -v openbox >/dev/null; then
    start_xvfb
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    start "$binary" --window
    xdotool windowactivate --sync "$window"
    # A double click on the title bar (above the window's own top left)
    # maximises, as a pupil would.
    left=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print $4}')
    top=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/ {print $4}')
    xdotool mousemove $((left + 100)) $((top - 10)) click --repeat 2 --delay 100 1
    sleep 1
    state | grep -q MAXIMIZED_HORZ || fail "openbox did not maximise the window: $(state)"
    xdotool key F11
    sleep 1
    state | grep -q FULLSCREEN || fail "F11 gives no full screen: $(state)"
    xdotool key F11
    sleep 1
    state | grep -q FULLSCREEN && fail "F11 again stays full screen: $(state)"
    state | grep -q MAXIMIZED_HORZ || fail "leaving full screen gives back no maximised window: $(state)"
    xdotool key --clearmodifiers alt+F4
    expect_end 0 "Alt+F4 under openbox"
    stop_all
    wm_result="openbox: maximised back from full screen, Alt+F4"
else
    wm_result="no window manager part (openbox is not installed)"
fi

# --- on Wayland ----------------------------------------------------------------
# Weston's headless backend offers no keyboard (no seat), and SDL 2.26 does
# not start without one; weston as a client of the virtual X display has
# the X display's keyboard. The program sees Wayland only.
if command -v weston >/dev/null; then
    start_xvfb
    runtime=$work/runtime
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so --socket=timbo-test --idle-time=0 --no-config \
        >"$work/weston.log" 2>&1 &
    weston=$!
    compositor=
    for _ in $(seq 100); do
        compositor=$(xwininfo -root -tree 2>/dev/null | awk '/"Weston Compositor/ {print $1; exit}')
        [[ -n $compositor && -S $runtime/timbo-test ]] && break
        sleep 0.1
    done
    [[ -n $compositor ]] || fail "weston did not start: $(cat "$work/weston.log")"
    on_wayland() { exec env -u DISPLAY XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=timbo-test "$@"; }
    for end in TERM lost; do
        rm -rf "$work/tmp" && mkdir -p "$work/tmp"
        rm -f projekte/KL2A/SCHUELER/*.log
        TMPDIR="$work/tmp" on_wayland "$binary" --window </dev/null >"$work/out" 2>&1 &
        pid=$!
        for _ in $(seq 100); do compgen -G "$work/tmp/timbo-*/SCREEN01.IMG" >/dev/null && break; sleep 0.1; done
        sleep 2  # "Lade TIMBO ..." for a second, then the logo
        kill -0 "$pid" 2>/dev/null || fail "on Wayland the program ended: $(cat "$work/out")"
        if [[ $end == TERM ]]; then
            for _ in 1 2 3 4; do  # logo, project, pupil, greeting
                xdotool windowfocus "$compositor" key Return
                sleep 0.7
            done
            grep -q "=====" projekte/KL2A/SCHUELER/*.log 2>/dev/null || fail "on Wayland the keys did not log a pupil in"
            kill -TERM "$pid"
            expect_end 143 "SIGTERM on Wayland"
        else
            kill "$weston"
            weston=
            expect_end 1 "the compositor gone"
        fi
    done
    stop_all
    wayland_result="Wayland: a pupil logged in, SIGTERM, the compositor gone"
else
    wayland_result="no Wayland part (weston is not installed)"
fi

echo "OK: the lost X connection, start failures in a box, the first size on 640 x 480; $wm_result; $wayland_result"
