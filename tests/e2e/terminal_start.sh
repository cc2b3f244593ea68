#!/usr/bin/env bash
# The real program in a real terminal (tmux, 80 x 25): the logo waits for a
# key, the start screen shows the hint line and a running clock, a too small
# window gets the German message and the screen comes back when it is large
# enough again, SIGTERM and Ctrl+C end the program and the shell gets its
# normal screen back.
#
# Usage: bash terminal_start.sh <timbo binary> [<sample-data folder>]
set -u

binary=${1:?usage: terminal_start.sh <timbo binary> [<sample-data folder>]}
sample=${2:-}

export LC_ALL=C.UTF-8 LANG=C.UTF-8  # tmux and the ${line:i:n} below count characters
unset TMUX  # our own server, also when the tests run inside tmux

if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is not installed" >&2
    exit 1
fi
if [[ ! -x $binary ]]; then
    echo "FAIL: no program at $binary" >&2
    exit 1
fi
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e.XXXXXX")
tm=(tmux -L "timbo-e2e-$$" -f /dev/null)
cleanup() {
    "${tm[@]}" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -n $sample && -d $sample ]]; then
    cp -R "$sample"/. "$work"/
fi

screen_text() { "${tm[@]}" capture-pane -p -t e2e; }
row() { screen_text | sed -n "${1}p"; }

fail() {
    echo "FAIL: $*" >&2
    echo "----- screen -----" >&2
    screen_text >&2
    echo "------------------" >&2
    exit 1
}

# Polls until the command succeeds; at most $1 seconds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.2
    done
}

screen_has() { screen_text | grep -qF -- "$1"; }
last_row_has() { row 25 | grep -qF -- "$1"; }

# The clock in row 1, columns 64..79: "│hh:mm:ss│" and the rest of the field.
clock() {
    local line
    line=$(row 1)
    local field=${line:63:16}
    [[ $field =~ ^│([0-9]{2}:[0-9]{2}:[0-9]{2})│ ]] || return 1
    echo "${BASH_REMATCH[1]}"
}
clock_differs_from() { local now; now=$(clock) && [[ $now != "$1" ]]; }

program_pid() {
    local shell_pid
    shell_pid=$("${tm[@]}" display -p -t e2e '#{pane_pid}')
    pgrep -P "$shell_pid" 2>/dev/null || ps -o pid= --ppid "$shell_pid"
}
program_gone() { [[ -z $(program_pid) ]]; }

"${tm[@]}" new-session -d -s e2e -x 80 -y 25 \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='e2e\$ ' bash --norc --noprofile" ||
    fail "tmux did not start"
wait_until 5 screen_has 'e2e$' || fail "no shell prompt in tmux"

"${tm[@]}" send-keys -t e2e "echo vor-dem-start" Enter
wait_until 5 screen_has "vor-dem-start" || fail "the shell does not answer"
"${tm[@]}" send-keys -t e2e "cd '$work' && '$binary'" Enter

# The logo waits for a key; then the idle hint line and the status clock.
wait_until 10 last_row_has "Beliebige Taste drücken" || fail "no logo hint 'Beliebige Taste drücken' in row 25"
screen_has "Grundschulen" || fail "no logo text on the start screen"
"${tm[@]}" send-keys -t e2e Enter
wait_until 10 last_row_has "ESC aktiviert Menü" || fail "no hint line 'ESC aktiviert Menü' in row 25"
wait_until 3 clock >/dev/null || fail "no clock '│hh:mm:ss│' in row 1, columns 64..79"
first=$(clock)
sleep 2
wait_until 3 clock_differs_from "$first" || fail "the clock stays at $first"

# A window smaller than 80 x 25 gets the message, a large one the screen.
"${tm[@]}" resize-window -t e2e -x 70 -y 20
wait_until 5 screen_has "zu klein" || fail "no 'zu klein' message at 70 x 20"
screen_has "70 x 20" || fail "the message does not name the size 70 x 20"
"${tm[@]}" resize-window -t e2e -x 80 -y 25
wait_until 5 last_row_has "ESC aktiviert Menü" || fail "the hint line is not back at 80 x 25"
screen_has "zu klein" && fail "the 'zu klein' message stays at 80 x 25"
wait_until 3 clock >/dev/null || fail "the clock is not back at 80 x 25"

# SIGTERM ends the program; the shell's screen is back as it was.
pid=$(program_pid)
[[ -n $pid ]] || fail "cannot find the program's process"
kill -TERM $pid
wait_until 5 program_gone || fail "the program still runs 5 s after SIGTERM"
wait_until 5 screen_has "vor-dem-start" || fail "the normal screen is not back after the program ended"
"${tm[@]}" send-keys -t e2e "echo fertig-\$((6*7))" Enter
wait_until 5 screen_has "fertig-42" || fail "the shell does not work after the program ended"
screen_has "ESC aktiviert" && fail "the program's screen is still visible"

# Ctrl+C ends it as well, although the keyboard is raw.
"${tm[@]}" send-keys -t e2e "clear; echo zweiter-start; '$binary'" Enter
wait_until 10 last_row_has "Beliebige Taste drücken" || fail "the program does not start a second time"
"${tm[@]}" send-keys -t e2e Enter
wait_until 10 last_row_has "ESC aktiviert Menü" || fail "no idle hint after the logo at the second start"
"${tm[@]}" send-keys -t e2e C-c
wait_until 5 program_gone || fail "the program still runs 5 s after Ctrl+C"
wait_until 5 screen_has "zweiter-start" || fail "the normal screen is not back after Ctrl+C"

echo "OK: start screen, clock, size message, SIGTERM, Ctrl+C and restore"
exit 0
