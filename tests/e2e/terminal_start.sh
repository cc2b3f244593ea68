#!/usr/bin/env bash
# The real program in a real terminal (tmux, 80 x 25) on the sample data:
# the logo and the login, the idle hint line and a running clock, the menu
# with the title window, the log viewer, a too small window with the German
# message and the screen coming back when it is large enough again; SIGTERM,
# Ctrl+C and "Beenden" end the program and the shell gets its normal screen
# back.
#
# Usage: bash terminal_start.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
start_program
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
wait_idle "the window is 80 x 25 again"
screen_has "zu klein" && fail "the 'zu klein' message stays at 80 x 25"
wait_until 3 clock >/dev/null || fail "the clock is not back at 80 x 25"

# The menu: ESC opens the bar, P its first pull-down, I the title window,
# which goes again on a key. F2 shows the pupil's log.
keys Escape
wait_until 5 last_row_has "P D L R  -  ESC beendet" || fail "ESC does not open the menu bar"
keys P
wait_until 5 screen_has "Neuanmelden" || fail "P does not open the Programm pull-down"
row 2 | grep -qF "├────────┘" || fail "the pull-down does not hang from its title"
keys I
wait_until 5 screen_has "TIMBO v0.9" || fail "Info shows no title window"
screen_has " Januar 2000 " || fail "the title window has no date on its frame"
keys x
wait_idle "the title window"
screen_has "TIMBO v0.9" && fail "the title window stays"
keys F2
wait_until 5 screen_has "< Logfile von ANNA >" || fail "F2 shows no log"
screen_has "=====" || fail "the log shows no login separator"
keys x
wait_idle "the log viewer"

# SIGTERM ends the program; the shell's screen is back as it was.
pid=$(program_pid)
[[ -n $pid ]] || fail "cannot find the program's process"
kill -TERM $pid
wait_until 5 program_gone || fail "the program still runs 5 s after SIGTERM"
wait_until 5 screen_has "vor-dem-start" || fail "the normal screen is not back after the program ended"
keys "echo fertig-\$((6*7))" Enter
wait_until 5 screen_has "fertig-42" || fail "the shell does not work after the program ended"
screen_has "ESC aktiviert" && fail "the program's screen is still visible"

# Ctrl+C ends it as well, although the keyboard is raw.
keys "clear; echo zweiter-start; '$binary'" Enter
log_in
keys C-c
wait_until 5 program_gone || fail "the program still runs 5 s after Ctrl+C"
wait_until 5 screen_has "zweiter-start" || fail "the normal screen is not back after Ctrl+C"

# "Beenden" shows the title window once more and ends the program.
keys "clear; echo dritter-start; '$binary'" Enter
log_in
quit_with_beenden
wait_until 5 screen_has "dritter-start" || fail "the normal screen is not back after Beenden"

echo "OK: start screen, login, menu, title window, log viewer, clock, size message, SIGTERM, Ctrl+C, Beenden and restore"
exit 0
