#!/usr/bin/env bash
# The program as a pupil's account on a school's share (tmux, 80 x 25): the
# data folder laid out as the teacher's guide says (the teacher owns it,
# lists, settings and class folders read-only for the pupils, each
# project's SCHUELER folder writable by the pupils' group), the program run
# as an unprivileged user of that group. A school day's road: login, a
# drill to its score window, service mode refused, a dictation with an
# error and a stop, continuing it, the error list drill, a cloze text with
# two passes, F2, the pause note, "Neuanmelden", "Beenden": nothing
# refused, every record in the log, nothing outside SCHUELER changed. Then
# the pupil folder read-only: a pupil who has files of his own still works
# (appends), one without any is not logged in and nothing is written.
#
# The tests run as root, which ignores file modes: the program is started
# through setpriv with the ids of "nobody" and the group "nogroup". Where
# that is not possible the script says why and is skipped (77).
#
# Usage: bash school_permissions.sh <timbo binary> [<sample-data folder>]
if [[ $(id -u) != 0 ]] || ! command -v setpriv >/dev/null || ! getent passwd nobody >/dev/null ||
    ! getent group nogroup >/dev/null; then
    echo "SKIP: needs root, setpriv (util-linux), the user nobody and the group nogroup to run the program unprivileged"
    exit 77
fi
pupil_group=nogroup
program_prefix="umask 007 && setpriv --reuid=nobody --regid=$pupil_group --clear-groups "
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
pupils="$work/projekte/KL2A/SCHUELER"

# --- the share as the guide lays it out --------------------------------------
# A short pause limit, as a teacher may set it, so that the pause note comes.
sed -i 's/^\(5 Pause notieren nach Sekunden *| *\)120 /\13   /' "$work/timbo.cfg"
grep -q '| 3 ' "$work/timbo.cfg" || fail "the pause limit was not set in the copy"
# The sample data come without a service number; the teacher sets one.
sed -i -E 's/^(3 [^|]*\|)[^|]*\|/\1 4711 |/' "$work/timbo.cfg"
grep -q '| 4711 |' "$work/timbo.cfg" || fail "no service number in the copy"
rm -f "$work"/projekte/*/SCHUELER/.keep
# The teacher (here root) owns everything; the pupils' group may read it,
# and write only in SCHUELER, whose new files take the folder's group.
chown -R "root:$pupil_group" "$work"
find "$work" -type d -exec chmod 0750 {} +
find "$work" -type f -exec chmod 0640 {} +
chmod 2770 "$work"/projekte/*/SCHUELER

# Every entry outside the SCHUELER folders with its kind, mode, owner and
# checksum: the pupil's program changes none of them.
outside_pupil_folders() {
    (cd "$work" && find . -path './projekte/*/SCHUELER' -prune -o -printf '%y %m %u:%g %p\n' | sort &&
        find . -path './projekte/*/SCHUELER' -prune -o -type f -print0 | sort -z | xargs -0 sha256sum)
}
before=$(outside_pupil_folders)

no_refusal() {
    ! screen_has "Zugriff verboten" && ! screen_has "Kann diese Datei" && ! screen_has "Hier kann nichts gespeichert" ||
        fail "a refusal on the screen ($1)"
}
log_text() { iconv -f CP437 -t UTF-8 "$pupils/ANNA.log"; }
row_has() { row "$1" | grep -qF -- "$2"; }
# --- a school day as ANNA ------------------------------------------------------
start_program
log_in first
no_refusal "the login"
[[ $(stat -c %U "$pupils/ANNA.log") == nobody ]] || fail "the log is not the pupil's own"

# A drill to its score window.
open_menu R "Kleines Einmaleins"
keys K
wait_until 5 last_row_has "[ENTER] beendet Eingabe" || fail "no task in Kleines Einmaleins"
line=$(row 8)
a=${line:55:1} b=${line:59:1}
keys "$((a * b))" Enter
wait_until 5 screen_has "1 von 81 Aufgaben gelöst!" || fail "no progress line after a right answer"
end_drill "Willst du das Einmaleins wirklich beenden?" "du hast 1 von 1  Aufgabe richtig gerechnet."
no_refusal "the drill"

# Service mode from the pupil's account: said before the code is asked for.
open_menu P "Service ein"
keys E
wait_until 5 screen_has "Die Listen können von diesem Zugang aus nicht geändert werden." ||
    fail "service mode from the pupil's account does not say that the lists cannot be changed"
screen_has "Aktuelle Uhrzeit" && fail "the password window is shown all the same"
keys x
wait_idle "the service message"
row 1 | grep -qF "Service" && fail "service mode is on"

# A dictation with an error and a stop: the bookmark is written.
open_diktat_item 2
wait_until 5 screen_has "KATZE.DIK" || fail "the chooser does not list KATZE.DIK"
keys Enter
any_key_after "dieses Diktat besteht aus 8 Teilen."
read_part "Wir haben eine Katze."
entry "Wir haben eine Katze."
read_part "Sie heißt Minka."
entry "Sie heist Minka."
wait_until 5 last_row_has "Fehler! Mit beliebiger Taste noch mal versuchen" || fail "no error hint"
keys x
entry "Sie heißt Minka."
read_part "Minka ist klein und grau."
stop_with_j "du hast 1 von 2 Satzteilen richtig geschrieben."
[[ $(cat "$pupils/ANNA.dab") == '\projekte\KL2A\Klasse2\|KATZE.DIK| 2|' ]] || fail "bookmark: $(cat "$pupils/ANNA.dab" 2>&1)"
no_refusal "the stop"

# Continuing it, and the stop once more.
open_diktat_item W
any_key_after "dieses Diktat besteht aus 8 Teilen."
read_part "Minka ist klein und grau."
stop_with_j "du hast 2 von 2 Satzteilen richtig geschrieben."
no_refusal "continuing"

# The error list drill to its end.
open_diktat_item F
any_key_after "dieses Diktat besteht aus 1 Teil."
read_part "Sie heißt Minka."
entry "Sie heißt Minka."
any_key_after "du hast 1 von 1 Satzteil richtig geschrieben."
any_key_after "Fehlerliste beendet"
wait_idle "the error list drill"
[[ $(cat "$pupils/ANNA.der") == "0   " ]] || fail "error list after the drill: $(cat "$pupils/ANNA.der")"
no_refusal "the error list drill"

# A cloze text with two passes, then its end.
open_menu L "3.Klasse"
keys 3
wait_until 5 screen_has "ZIRKUS.LUE" || fail "the chooser does not list ZIRKUS.LUE"
keys Down Enter
wait_until 5 screen_has "Bereite Text vor" || fail "no window 'Bereite Text vor'"
wait_until 5 row_has 23 "Schule | Stadt | Suppe" || fail "the first gap offers no bar"
for option in 1 2; do
    keys Escape
    wait_until 5 screen_has "Du hast jetzt folgende Möglichkeiten:" || fail "ESC does not open the options window"
    keys $option
    sleep 0.5
    [[ $option == 1 ]] && any_key_after "ROT heißt falsch!"
    sleep 0.5
done
keys Escape
wait_until 5 last_row_has "Drücke Taste 2 oder 3 !" || fail "the options after two passes"
keys 3
wait_until 5 last_row_has "Beliebige Taste drücken" || fail "no 'Beliebige Taste drücken' at the end of the cloze text"
keys x
wait_idle "the end of the cloze text"
no_refusal "the cloze text"

# F2 shows the log; then idle long enough for the pause note.
keys F2
wait_until 5 screen_has "< Logfile von ANNA >" || fail "F2 does not show the log"
keys x
wait_idle "the log viewer"
sleep 4.5
keys x
wait_until 5 grep -qF "Pause von" "$pupils/ANNA.log" || fail "no pause note in the log"

# "Neuanmelden": ANNA again, the offer to go on declined.
open_menu P "Neuanmelden"
keys N
log_in_as KL2A ANNA declining
no_refusal "the second login"
quit_with_beenden

for record in "Einmaleins       Beginn" "Abbruch bei 1 von 81 Aufgaben" "Beendet -  0 von  1 falsch" "KATZE.DIK Beginn" "Abbruch bei Teil 2 von 8 Teilen" \
    "KATZE.DIK - Pos: 2" "Beendet mit 0 Fehler" "ZIRKUS.LUE Beginn" "1. Durchlauf" "2. Durchlauf" "Beendet mit" "Pause von"; do
    log_text | grep -qF -- "$record" || fail "no log record '$record' in:
$(log_text)"
done
[[ $(grep -c '===========' "$pupils/ANNA.log") == 2 ]] || fail "not two login lines in the log"
(($(stat -c %s "$pupils/ANNA.log") % 77 == 0)) || fail "the log is not made of whole records"
[[ $(outside_pupil_folders) == "$before" ]] || fail "something outside SCHUELER changed: $(diff <(echo "$before") <(outside_pupil_folders))"
"${tm[@]}" kill-server >/dev/null 2>&1

# --- the pupil folder read-only ----------------------------------------------
# ANNA's own files stay writable (a share where the pupil owns the files,
# not the folder): the login and the appends work.
chmod 2750 "$pupils"
log_size=$(stat -c %s "$pupils/ANNA.log")
start_program
log_in_as KL2A ANNA declining
no_refusal "a login with files of her own in a read-only folder"
quit_with_beenden
(($(stat -c %s "$pupils/ANNA.log") == log_size + 77)) || fail "the login line was not appended to ANNA's own log"
"${tm[@]}" kill-server >/dev/null 2>&1

# BEN has no files yet: he is not logged in, the window names the folder,
# and the login begins again; nothing is written.
state=$(cd "$work" && find . -printf '%y %m %s %p\n' | sort)
start_program
wait_for_logo
keys Enter
wait_until 5 screen_has "Projekte.Dat" || fail "no project list"
choose_entry KL2A
wait_until 5 screen_has "\\KL2A\\Schüler.Dat" || fail "no pupil list"
choose_entry BEN
wait_until 5 screen_has "Hier kann nichts gespeichert werden:" || fail "no window for the pupil folder that cannot be written"
screen_has 'projekte\KL2A\schueler\' || fail "the window does not name the pupil folder"
last_row_has "ESC aktiviert Menü" && fail "BEN is half logged in"
keys x
wait_until 5 screen_has "Projekte.Dat" || fail "the login does not begin again with the projects"
[[ $(cd "$work" && find . -printf '%y %m %s %p\n' | sort) == "$state" ]] || fail "something was written for BEN"

echo "OK: a school day as an unprivileged pupil on a share, the service refusal, a read-only pupil folder"
exit 0
