#!/usr/bin/env bash
# Terminal and window side by side, run by hand after make:
#
#   bash tools/bench-backends.sh [seconds of idle, default 30]
#
# 1. The time to draw a change of every cell (build/timbo_redraw_bench): on
#    the terminal in tmux at 80 x 25, in the window under Xvfb.
# 2. Processor time of the program waiting at idle ("ESC aktiviert Menü"),
#    logged in on a copy of the sample data: in tmux and under Xvfb, both at
#    the same time, measured from /proc/<pid>/stat over the same seconds.
# Needs tmux, xvfb and xdotool. Both programs get a temporary folder of the
# script's own; at the end the script says whether they left anything there.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/xvfb.bash"
build=$here/build
seconds=${1:-30}
work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-bench.XXXXXX")
tm=(tmux -L "timbo-bench-$$" -f /dev/null)
unset TMUX
export LC_ALL=C.UTF-8 LANG=C.UTF-8

mkdir "$work/tmp"
export TMPDIR=$work/tmp

start_xvfb
window_pid= terminal_pid=
# The programs end first, each in its own order, then the X server.
cleanup() {
    "${tm[@]}" kill-server >/dev/null 2>&1
    [[ -n $window_pid ]] && kill "$window_pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$window_pid" 2>/dev/null || { [[ -n $terminal_pid ]] && kill -0 "$terminal_pid" 2>/dev/null; } || break
        sleep 0.1
    done
    left=$(ls -A "$work/tmp")
    [[ -z $left ]] && echo "no screen images left behind" || echo "left behind in the temporary folder: $left"
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== full-screen redraw (every cell changed), mean of 200"
"${tm[@]}" new-session -d -s bench -x 80 -y 25 \
    "env TERM=xterm-256color '$build/timbo_redraw_bench' --terminal '$work/terminal.txt'; sleep 30"
for _ in $(seq 100); do [[ -s $work/terminal.txt ]] && break; sleep 0.2; done
cat "$work/terminal.txt"
"$build/timbo_redraw_bench" --window "$work/window.txt" && cat "$work/window.txt"
"${tm[@]}" kill-server >/dev/null 2>&1

echo "== idle at \"ESC aktiviert Menü\", $seconds s"
mkdir -p "$work/term" "$work/win"
cp -R "$here/sample-data/." "$work/term/"
cp -R "$here/sample-data/." "$work/win/"
"${tm[@]}" new-session -d -s idle -x 80 -y 25 "cd '$work/term' && env TERM=xterm-256color TMPDIR='$work/tmp' '$build/timbo'"
(cd "$work/win" && exec "$build/timbo" --window </dev/null) &
window_pid=$!
sleep 3
window=$(xdotool search --name '^TIMBO$' | head -1)
for k in Return Return Return Return; do  # logo, project, pupil, greeting
    "${tm[@]}" send-keys -t idle Enter
    xdotool key --window "$window" "$k"
    sleep 1
done
"${tm[@]}" capture-pane -p -t idle | tail -1 | grep -q "ESC aktiviert" || echo "(the terminal is not at idle)"
pane=$("${tm[@]}" display -p -t idle '#{pane_pid}')
terminal_pid=$(pgrep -P "$pane" | head -1)
[[ -n $terminal_pid ]] || terminal_pid=$pane  # the shell may have become the program

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks "$terminal_pid") w0=$(ticks "$window_pid") x0=$(ticks "$xvfb")
sleep "$seconds"
t1=$(ticks "$terminal_pid") w1=$(ticks "$window_pid") x1=$(ticks "$xvfb")
report() { awk -v d="$(($2 - $1))" -v hz="$hz" -v s="$seconds" -v n="$3" \
    'BEGIN { printf "%-34s %6.2f s processor = %5.2f %%\n", n, d / hz, 100 * d / hz / s }'; }
report "$t0" "$t1" "terminal (timbo in tmux)"
report "$w0" "$w1" "window (timbo under Xvfb)"
report "$x0" "$x1" "  the X server's share for it"
