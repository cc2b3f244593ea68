#!/usr/bin/env bash
# A dictation in a real terminal (tmux, 80 x 25) on the sample data: chosen
# from the menu, the start window, the part growing letter by letter, the
# countdown cut short with the space bar, a capital hint, a missing-mark
# hint, a right part, an error with the right text under it, the stop with
# J and its bookmark, "Weitermachen" at the right part, and the error list
# drill to its end.
#
# Usage: bash dictation.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
start_program
log_in first
pupils="$work/projekte/KL2A/SCHUELER"

# A dictation of class 2 from the menu: the chooser, the start window.
open_diktat_item 2
wait_until 5 screen_has "KATZE.DIK" || fail "the chooser does not list KATZE.DIK"
keys Enter
wait_until 8 screen_has "So ANNA," || fail "no start window"
screen_has "dieses Diktat besteht aus 8 Teilen." || fail "the start window does not count 8 parts"
screen_has "Mit der nächsten Taste geht es los!" || fail "no start line in the start window"
keys x

# Part 1 with both hints, then right.
wait_until 5 last_row_has "Bitte lesen!" || fail "no 'Bitte lesen!' for part 1"
sleep 1
part=$(row 23)
[[ $part == *"│ Wi"* && $part != *"Katze."* ]] || fail "part 1 does not grow letter by letter (row 23: $part)"
read_part "Wir haben eine Katze."
entry "wir haben eine Katze."
any_key_after "Aufpassen! Am Satzanfang großschreiben!"
entry "Wir haben eine Katze"
any_key_after "Aufpassen! Du hast [.] vergessen!"
entry "Wir haben eine Katze."

# Part 2 wrong, the right text under it, then right.
read_part "Sie heißt Minka."
entry "Sie heist Minka."
wait_until 5 last_row_has "Fehler! Mit beliebiger Taste noch mal versuchen" || fail "no error hint"
row 4 | grep -qF "Sie heißt Minka." || fail "the right text is not under the entry"
keys x
entry "Sie heißt Minka."
wait_until 5 last_row_has "Bitte lesen!" || fail "part 3 does not follow"
row 3 | grep -qF "Wir haben eine Katze. Sie heißt Minka." || fail "the typed parts do not stand on row 3"

# The stop during part 3 with J.
read_part "Minka ist klein und grau."
stop_with_j "du hast 1 von 2 Satzteilen richtig geschrieben."
[[ $(cat "$pupils/ANNA.dab") == '\projekte\KL2A\Klasse2\|KATZE.DIK| 2|' ]] || fail "bookmark: $(cat "$pupils/ANNA.dab")"
row 1 | grep -qF "│ WF 1" || fail "the status does not show W and one error"

# "Weitermachen" goes on at part 3, with parts 1 and 2 where they stood.
open_diktat_item W
any_key_after "dieses Diktat besteht aus 8 Teilen."
wait_until 5 last_row_has "Bitte lesen!" || fail "no part after continuing"
row 3 | grep -qF "Wir haben eine Katze. Sie heißt Minka." || fail "the completed parts are not rebuilt"
read_part "Minka ist klein und grau."
[[ $(cat "$pupils/ANNA.dab") == '\projekte\KL2A\Klasse2\|KATZE.DIK| 2|' ]] ||
    fail "the bookmark does not keep the place while the continued dictation goes on"
stop_with_j "du hast 2 von 2 Satzteilen richtig geschrieben."
grep -qF '\projekte\KL2A\Klasse2\KATZE.DIK - Pos: 2' "$pupils/ANNA.log" || fail "no record of the continuing"

# The error list drill: the one wrong part again, right this time.
open_diktat_item F
any_key_after "dieses Diktat besteht aus 1 Teil."
read_part "Sie heißt Minka."
entry "Sie heißt Minka."
any_key_after "du hast 1 von 1 Satzteil richtig geschrieben."
any_key_after "Fehlerliste beendet"
wait_idle "the drill"
[[ $(cat "$pupils/ANNA.der") == "0   " ]] || fail "error list after the drill: $(cat "$pupils/ANNA.der")"
grep -qF "Beendet mit 0 Fehler" "$pupils/ANNA.log" || fail "no closing record of the drill"

echo "OK: a dictation with hints, an error, the stop, continuing and the error list drill"
exit 0
