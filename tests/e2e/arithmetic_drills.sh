#!/usr/bin/env bash
# The arithmetic drills in a real terminal (tmux, 80 x 25) on the sample
# data: "Plus  bis 20" with a wrong answer and its explanation at the real
# pace, "Kleines Einmaleins" with a right answer and its mark, both ended
# with ESC and J through their score windows, and the closing record.
#
# Usage: bash arithmetic_drills.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
start_program
log_in first

# Waits at a key of an explanation, until the drill asks for the next key.
answer_explanation_keys() {
    local deadline=$((SECONDS + 40))
    until last_row_has "[ESC] beendet"; do
        ((SECONDS >= deadline)) && fail "the explanation does not end"
        if last_row_has "Beliebige Taste drücken" && screen_still && ! last_row_has "[ESC] beendet"; then
            keys x
        fi
        sleep 0.2
    done
}
open_rechnen_item() {
    open_menu R "Kleines Einmaleins"
    keys "$1"
    wait_until 5 last_row_has "[ENTER] beendet Eingabe" || fail "no task after choosing $1 in Rechnen"
}

# "Plus  bis 20": a wrong answer brings the explanation on the number line at
# its real pace, then the right result in the answer field.
open_rechnen_item P
line=$(row 5)
a=${line:8:2} b=${line:13:2}
[[ ${line:10:3} == " + " ]] || fail "no addition task on row 5"
keys "$((a + b + 1))" Enter
wait_until 10 screen_has "teilt man in zwei Stücke" || fail "a wrong answer brings no explanation"
row 16 | grep -qF "1   2   3" || fail "no number line on row 16"
answer_explanation_keys
line=$(row 5)
[[ ${line:19:3} == "$(printf '%2d ' $((a + b)))" ]] || fail "the answer field does not show $((a + b))"
screen_has "teilt man" && fail "the explanation stays on the screen"
end_drill "Willst du wirklich beenden?" "du hast 0 von 1  Aufgabe richtig gerechnet."

# "Kleines Einmaleins": a right answer marks its cell with XX.
open_rechnen_item K
line=$(row 8)
a=${line:55:1} b=${line:59:1}
[[ ${line:56:3} == " * " ]] || fail "no multiplication task on row 8"
keys "$((a * b))" Enter
wait_until 5 screen_has "1 von 81 Aufgaben gelöst!" || fail "no progress line after a right answer"
line=$(row $((2 * a + 4)))
[[ ${line:$((3 * b + 1)):2} == XX ]] || fail "the cell of $a x $b is not marked XX"
end_drill "Willst du das Einmaleins wirklich beenden?" "du hast 1 von 1  Aufgabe richtig gerechnet."
grep -rqF "Beendet -  0 von  1 falsch" "$work/projekte" || fail "no closing record of the drill in the log"

echo "OK: Plus  bis 20 with its explanation, Kleines Einmaleins, score windows and the log"
exit 0
