#!/usr/bin/env bash
# A cloze text in a real terminal (tmux, 80 x 25) on the sample data:
# "Lückentexte" -> "3.Klasse" -> ZIRKUS.LUE, a text of more than 20 lines;
# choice gaps answered from the bar, free-text gaps typed, TAB and
# Shift+TAB, scrolling, the first pass with its colours read from the
# terminal's cells, the correction bar, the end and the log records.
#
# Usage: bash cloze.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
start_program
log_in first

# Here each group of keys is followed by a moment for the screen to follow.
keys() { "${tm[@]}" send-keys -t e2e "$@"; sleep 0.3; }
# Row n with its colours as SGR escapes.
coloured_row() { "${tm[@]}" capture-pane -e -p -t e2e | sed -n "${1}p"; }
# The word on row n is drawn in the ANSI foreground colour fg (31 red for
# an open or wrong gap, 36 cyan for a right one, 34 blue for the text in
# the default colours); a background escape may follow the colour.
word_in_colour() {
    local n=$1 fg=$2 word=$3
    coloured_row "$n" | grep -qP "\\e\\[(?:[0-9;]*;)?${fg}m(?:\\e\\[4[0-7]m)?\\Q${word}\\E"
}
row_has() { row "$1" | grep -qF -- "$2"; }
screen_lacks() { ! screen_has "$1"; }

open_menu L "3.Klasse"
keys 3
wait_until 5 screen_has "ZIRKUS.LUE" || fail "the chooser does not list ZIRKUS.LUE"
screen_has "Der Zirkus kommt in die Stadt" || fail "no description of ZIRKUS.LUE in the chooser"
keys Down Enter
wait_until 5 screen_has "Bereite Text vor" || fail "no window 'Bereite Text vor'"
wait_until 5 row_has 23 "Schule | Stadt | Suppe" || fail "the first gap offers no bar"

row_has 2 "Der Zirkus kommt in die Stadt" || fail "the text does not start in row 2"
[[ $(row 2) == "  Der Zirkus kommt"* ]] || fail "the text does not start in column 3"
row_has 22 "┌──" || fail "no frame around the answer bar"
last_row_has "↓ ↑  TAB  SHIFT+TAB ← →  ENTER übernimmt Eingabe" || fail "hint line of the choice bar"
word_in_colour 6 31 "______" || fail "an open gap is not drawn in the open colour"

# Gap 1 from the bar, gap 2 typed, gap 3 from the bar, gap 4 typed wrong ("geht" for "ging").
keys Right Enter
wait_until 5 row_has 5 "in unsere Stadt_." || fail "Right and ENTER do not take 'Stadt'"
keys b a u t e n Enter
wait_until 5 row_has 6 "Fluss bauten (bauen)" || fail "the typed 'bauten' is not in its gap"
keys Enter
keys g e h t Enter
wait_until 5 row_has 8 "Samstag geht (gehen)" || fail "the typed 'geht' is not in its gap"
wait_until 5 row_has 23 "mit | aus | vor" || fail "ENTER does not move on to gap 5"
keys Tab
wait_until 5 row_has 23 "Küche | Manege | Garage" || fail "TAB does not move on to gap 6"
keys BTab
wait_until 5 row_has 23 "mit | aus | vor" || fail "Shift+TAB does not go back to gap 5"

# Scrolling: 23 lines, so the window goes down to line 4 and no further.
keys Down Down Down Down Down
wait_until 5 row_has 2 "Am Montag kam ein großer Zirkus" || fail "cursor down does not scroll to line 4"
row_has 20 "Im nächsten Jahr möchte ich wieder" || fail "the last text line is not in row 20"
keys Up Up Up
wait_until 5 row_has 2 "Der Zirkus kommt in die Stadt" || fail "cursor up does not scroll back"

# First pass: the wrong gap red, the right ones cyan.
keys Escape
wait_until 5 screen_has "Du hast jetzt folgende Möglichkeiten:" || fail "ESC does not open the options window"
last_row_has "Drücke Taste 0 1 2 oder 3 !" || fail "the options hint"
keys 1
wait_until 5 screen_has "Schau noch mal durch! ROT heißt falsch!" || fail "option 1 does not ask to look again"
keys x
wait_until 5 screen_lacks "ROT heißt" || fail "the message stays"
word_in_colour 5 36 "Stadt" || fail "the right gap 'Stadt' is not cyan"
word_in_colour 7 36 "Plakate" || fail "the right gap 'Plakate' is not cyan"
word_in_colour 6 36 "bauten" || fail "the right gap 'bauten' is not cyan"
word_in_colour 8 31 "geht" || fail "the wrong gap 'geht' is not red"
word_in_colour 5 34 "." || fail "the text after a gap is not back in the normal colour"

# Second pass: the correction bar with the right answers.
keys Escape
wait_until 5 last_row_has "Drücke Taste 1 2 oder 3 !" || fail "after option 1 the options hint offers 1 2 3"
keys 0
keys 2
wait_until 5 row_has 22 "< Das wäre richtig gewesen >" || fail "option 2 brings no correction label"
wait_until 5 row_has 23 "  Stadt" || fail "the correction bar does not offer 'Stadt' for gap 1"
last_row_has "↓ ↑ TAB  SHIFT+TAB ← →  ENTER übernimmt Eingabe" || fail "hint line of the correction bar"
keys Tab Tab Tab
wait_until 5 row_has 23 "  ging" || fail "the correction bar does not offer 'ging' for gap 4"
keys Enter
wait_until 5 row_has 8 "Samstag ging (gehen)" || fail "ENTER does not take over 'ging'"

# The end: option 3, the text stays until a key, then idle.
keys Escape
wait_until 5 last_row_has "Drücke Taste 2 oder 3 !" || fail "after option 2 the options hint offers 2 3"
keys 3
wait_until 5 last_row_has "Beliebige Taste drücken" || fail "no 'Beliebige Taste drücken' at the end"
row_has 2 "Der Zirkus kommt in die Stadt" || fail "the text is gone before the key"
keys x
wait_idle "the end of the cloze text"

log=$(find "$work/projekte/KL2A/SCHUELER" -iname 'ANNA.log' | head -1)
[[ -n $log ]] || fail "no log of ANNA"
for record in "ZIRKUS.LUE Beginn ( 18 - Lücken )" "1. Durchlauf 15 Fehler" "2. Durchlauf 15 Fehler" "Beendet mit 14 Fehlern"; do
    iconv -f CP437 -t UTF-8 "$log" | grep -qF "Lückentext       $record" || fail "no log record '$record'"
done

# A text with more gaps than definitions: WIESE.LUE, nine gaps of two
# definitions. Every gap taken with ENTER holds its first choice, right in
# the three gaps of the second definition; the start record counts the
# gaps, and the class report shows 3 of 9.
open_menu L "3.Klasse"
keys 3
wait_until 5 screen_has "WIESE.LUE" || fail "the chooser does not list WIESE.LUE"
keys Enter
wait_until 5 row_has 23 "i | ie" || fail "the first gap of WIESE.LUE offers no bar"
for _ in 1 2 3 4 5 6 7 8 9; do keys Enter; done
keys Escape
wait_until 5 screen_has "Du hast jetzt folgende Möglichkeiten:" || fail "ESC does not open the options window in WIESE.LUE"
keys 3
wait_until 5 last_row_has "Beliebige Taste drücken" || fail "WIESE.LUE does not end"
keys x
wait_idle "the end of WIESE.LUE"
iconv -f CP437 -t UTF-8 "$log" | grep -qF "Lückentext       WIESE.LUE Beginn ( 9 - Lücken )" || fail "the start record does not count the gaps"
report_line=$("$(dirname "$binary")/timbo-report" "$work" KL2A | grep -F "WIESE.LUE")
[[ $report_line == *"3 von 9"*"33"* ]] || fail "the report's line for WIESE.LUE: $report_line"

echo "OK: Lückentexte -> 3.Klasse -> ZIRKUS.LUE, bar, typing, TAB, Shift+TAB, scrolling, colours, correction, end, log; WIESE.LUE in the report"
exit 0
