#!/usr/bin/env bash
# The real program in a real terminal (tmux, 80 x 25) on the sample data:
# the logo and the login, the idle hint line and a running clock, the menu
# with the title window, the log viewer, two arithmetic drills from the menu
# to their score windows, a too small window with the German
# message and the screen coming back when it is large enough again; SIGTERM,
# Ctrl+C and "Beenden" end the program and the shell gets its normal screen
# back.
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

# The logo, then the login: the first project, its first pupil. A pupil's
# first login ends with the greeting.
log_in() {
    wait_until 10 last_row_has "Beliebige Taste drücken" || fail "no logo hint 'Beliebige Taste drücken' in row 25"
    screen_has "Grundschulen" || fail "no logo text on the start screen"
    "${tm[@]}" send-keys -t e2e Enter
    wait_until 5 screen_has "Projekte.Dat" || fail "no project list"
    screen_has "KL2A" || fail "the sample project KL2A is not listed"
    "${tm[@]}" send-keys -t e2e Enter
    wait_until 5 screen_has "Schüler.Dat" || fail "no pupil list"
    screen_has "GAST" || fail "the guest is not in the pupil list"
    "${tm[@]}" send-keys -t e2e Enter
    if [[ ${1:-} == first ]]; then
        wait_until 5 screen_has "Na dann mal los!" || fail "no greeting on the first login"
        "${tm[@]}" send-keys -t e2e Enter
    fi
    wait_until 10 last_row_has "ESC aktiviert Menü" || fail "no hint line 'ESC aktiviert Menü' in row 25"
}
log_in first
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

# The menu: ESC opens the bar, P its first pull-down, I the title window,
# which goes again on a key. F2 shows the pupil's log.
"${tm[@]}" send-keys -t e2e Escape
wait_until 5 last_row_has "P D L R  -  ESC beendet" || fail "ESC does not open the menu bar"
"${tm[@]}" send-keys -t e2e P
wait_until 5 screen_has "Neuanmelden" || fail "P does not open the Programm pull-down"
row 2 | grep -qF "├────────┘" || fail "the pull-down does not hang from its title"
"${tm[@]}" send-keys -t e2e I
wait_until 5 screen_has "TIMBO v0.9" || fail "Info shows no title window"
screen_has " Januar 2000 " || fail "the title window has no date on its frame"
"${tm[@]}" send-keys -t e2e x
wait_until 5 last_row_has "ESC aktiviert Menü" || fail "no idle after the title window"
screen_has "TIMBO v0.9" && fail "the title window stays"
"${tm[@]}" send-keys -t e2e F2
wait_until 5 screen_has "< Logfile von ANNA >" || fail "F2 shows no log"
screen_has "=====" || fail "the log shows no login separator"
"${tm[@]}" send-keys -t e2e x
wait_until 5 last_row_has "ESC aktiviert Menü" || fail "no idle after the log viewer"

# The screen stands still for a moment: no animation is running.
screen_still() {
    local before
    before=$(screen_text)
    sleep 0.4
    [[ $(screen_text) == "$before" ]]
}
# Waits at a key of an explanation, until the drill asks for the next key.
answer_explanation_keys() {
    local deadline=$((SECONDS + 40))
    until last_row_has "[ESC] beendet"; do
        ((SECONDS >= deadline)) && fail "the explanation does not end"
        if last_row_has "Beliebige Taste drücken" && screen_still && ! last_row_has "[ESC] beendet"; then
            "${tm[@]}" send-keys -t e2e x
        fi
        sleep 0.2
    done
}
open_rechnen_item() {
    "${tm[@]}" send-keys -t e2e Escape
    wait_until 5 last_row_has "P D L R  -  ESC beendet" || fail "ESC does not open the menu bar"
    "${tm[@]}" send-keys -t e2e R
    wait_until 5 screen_has "Kleines Einmaleins" || fail "R does not open the Rechnen pull-down"
    "${tm[@]}" send-keys -t e2e "$1"
    wait_until 5 last_row_has "[ENTER] beendet Eingabe" || fail "no task after choosing $1 in Rechnen"
}
end_drill() {
    "${tm[@]}" send-keys -t e2e Escape
    wait_until 5 screen_has "$1" || fail "ESC does not ask '$1'"
    "${tm[@]}" send-keys -t e2e j
    wait_until 5 screen_has "$2" || fail "no score window '$2'"
    "${tm[@]}" send-keys -t e2e x
    wait_until 5 last_row_has "ESC aktiviert Menü" || fail "no idle after the score window"
}

# "Plus  bis 20": a wrong answer brings the explanation on the number line at
# its real pace, then the right result in the answer field.
open_rechnen_item P
line=$(row 5)
a=${line:8:2} b=${line:13:2}
[[ ${line:10:3} == " + " ]] || fail "no addition task on row 5"
"${tm[@]}" send-keys -t e2e "$((a + b + 1))" Enter
wait_until 10 screen_has "teilt man in zwei Stücke" || fail "a wrong answer brings no explanation"
row 16 | grep -qF "1   2   3" || fail "no number line on row 16"
answer_explanation_keys
line=$(row 5)
[[ ${line:19:3} == "$(printf '%2d ' $((a + b)))" ]] || fail "the answer field does not show $((a + b))"
screen_has "teilt man" && fail "the explanation stays on the screen"
end_drill "Willst du wirklich beenden?" "du hast 0 von 1  Aufgaben richtig gerechnet."

# "Kleines Einmaleins": a right answer marks its cell with XX.
open_rechnen_item K
line=$(row 8)
a=${line:55:1} b=${line:59:1}
[[ ${line:56:3} == " * " ]] || fail "no multiplication task on row 8"
"${tm[@]}" send-keys -t e2e "$((a * b))" Enter
wait_until 5 screen_has "1 von 81 Aufgaben gelöst!" || fail "no progress line after a right answer"
line=$(row $((2 * a + 4)))
[[ ${line:$((3 * b + 1)):2} == XX ]] || fail "the cell of $a x $b is not marked XX"
end_drill "Willst du das Einmaleins wirklich beenden?" "du hast 1 von 1  Aufgaben richtig gerechnet."
grep -rqF "Beendet -  0 von  1 falsch" "$work/projekte" || fail "no closing record of the drill in the log"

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
log_in
"${tm[@]}" send-keys -t e2e C-c
wait_until 5 program_gone || fail "the program still runs 5 s after Ctrl+C"
wait_until 5 screen_has "zweiter-start" || fail "the normal screen is not back after Ctrl+C"

# "Beenden" shows the title window once more and ends the program.
"${tm[@]}" send-keys -t e2e "clear; echo dritter-start; '$binary'" Enter
log_in
"${tm[@]}" send-keys -t e2e Escape
wait_until 5 last_row_has "P D L R  -  ESC beendet" || fail "ESC does not open the menu bar"
"${tm[@]}" send-keys -t e2e P B
wait_until 5 screen_has "TIMBO v0.9" || fail "Beenden shows no title window"
"${tm[@]}" send-keys -t e2e x
wait_until 5 program_gone || fail "the program still runs after Beenden"
wait_until 5 screen_has "dritter-start" || fail "the normal screen is not back after Beenden"

echo "OK: start screen, login, menu, title window, log viewer, drills, clock, size message, SIGTERM, Ctrl+C, Beenden and restore"
exit 0
