#!/usr/bin/env bash
# Service mode in a real terminal (tmux, 80 x 25) on the sample data, with a
# service number of its own in timbo.cfg: a wrong code changes nothing; the
# code worked out from the time in the password window switches service
# mode on, the code shown as stars while it is typed; a new project is
# created and logged into after "Neuanmelden" (which switches service mode
# off); a pupil is added and deleted, each deletion shown and asked first
# ("N" keeps the entry), projects deleted down to the last one, which
# stays; service mode switched off. The number is never logged.
#
# Usage: bash service.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"

number=4711
sed -i -E "s/^(3 [^|]*\|)[^|]*\|/\1 $number |/" "$work/timbo.cfg"
grep -q "| $number |" "$work/timbo.cfg" || fail "no service number in position 3 of timbo.cfg"

service_on() { row 1 | grep -qF "Rechnen   Service"; }
projects_tree() { find "$work/projekte" -path '*/SCHUELER' -prune -o -print | sort; }

# ESC, "Programm", "Service ein": the password window. Prints the code for
# the time it shows: the last two digits of hours + minutes + number.
code_of_window() {
    open_menu P "Service ein"
    keys e
    wait_until 5 screen_has "Aktuelle Uhrzeit : " || fail "no password window"
    last_row_has "Bitte Passwort eingeben - ENTER übernimmt" || fail "no password hint"
    local line time
    line=$(row 12)
    [[ $line =~ Aktuelle\ Uhrzeit\ :\ ([0-9]{2}):([0-9]{2}):[0-9]{2} ]] || fail "no time in the password window"
    printf '%02d' $(((10#${BASH_REMATCH[1]} + 10#${BASH_REMATCH[2]} + number) % 100))
}
# ESC, "Service" and an item by its letter.
service_item() {
    open_menu S "Schüler löschen"
    keys "$1"
    wait_until 5 screen_has "$2" || fail "no '$2' after the Service item $1"
}

start_program
log_in first
service_on && fail "the Service menu is shown at start-up"

# A wrong code: nothing changes and nothing is reported.
before=$(projects_tree)
code=$(code_of_window)
keys "x$(printf '%02d' $(((10#$code + 1) % 100)))x" Enter
wait_idle "a wrong code"
service_on && fail "a wrong code switched service mode on"
[[ $(projects_tree) == "$before" ]] || fail "a wrong code changed the data folder"

code=$(code_of_window)
keys "x${code}x"
wait_until 5 screen_has "****" || fail "the code typed is not shown as stars"
screen_has "x${code}x" && fail "the code typed is shown in clear"
keys Enter
wait_idle "the right code"
service_on || fail "the code $code did not switch service mode on"

# A new project, its folder tree and its entry first in the list.
service_item P "< Neuen Projektordner anlegen >"
keys "  Kl3c  " Enter "Klasse 3c - Frau Berg" Enter
wait_idle "Neues Projekt"
head -c 40 "$work/projekte/projekte.dat" | grep -qF "Kl3c | Klasse 3c - Frau Berg | " || fail "the new project is not first in projekte.dat"
for sub in KLASSE2 KLASSE3 KLASSE4 SCHUELER; do
    [[ -d $work/projekte/KL3C/$sub ]] || fail "no folder KL3C/$sub"
done
[[ $(cat "$work/projekte/KL3C/schueler.dat") == "Gast  | Gastlogin |" ]] || fail "the new pupil list is not the guest's 19 bytes"

# "Neuanmelden": service mode off, the new project in the login, its guest.
open_menu P "Neuanmelden"
keys N
wait_for_logo
keys Enter
wait_until 5 screen_has "KL3C     │ Klasse 3c - Frau Berg" || fail "the new project is not in the login's list"
service_on && fail "service mode is still on after Neuanmelden"
log_in_as KL3C GAST first

code=$(code_of_window)
keys "a${code}b" Enter
wait_idle "the right code"
service_on || fail "service mode did not come on again"

# A pupil, a refused name, ESC ends the dialogue.
service_item S "< Neuen Schüler anlegen - Projekt: KL3C >"
mia_first() { head -c 20 "$work/projekte/KL3C/schueler.dat" | grep -qF "Mia | Mia Sommer | "; }
keys "Mia" Enter "Mia Sommer" Enter
wait_until 5 mia_first || fail "the new pupil is not first in schueler.dat"
screen_has "< Neuen Schüler anlegen - Projekt: KL3C >" || fail "no dialogue for the next pupil"
before=$(find "$work" | sort)
keys "../x" Enter
wait_until 5 screen_has "Name ungültig: 1-8 Zeichen" || fail "a name with a path is not refused when ENTER leaves the field"
keys x
wait_until 5 screen_has "< Neuen Schüler anlegen - Projekt: KL3C >" || fail "no dialogue after the refused name"
after=$(find "$work" | sort)
[[ $after == "$before" ]] || fail "a refused name changed the data folder: $(diff <(echo "$before") <(echo "$after"))"
keys Escape
wait_idle "Neuen Schüler"

service_item c "< Schüler löschen  - Projekt: KL3C >"
keys M Enter
wait_until 5 screen_has "Schüler MIA - Mia Sommer" || fail "the chosen pupil is not shown before deleting"
screen_has "Wirklich aus der Liste löschen?" || fail "no question before deleting"
keys N
wait_idle "Schüler löschen, N"
head -c 20 "$work/projekte/KL3C/schueler.dat" | grep -qF "Mia | Mia Sommer | " || fail "N deleted the pupil"
service_item c "< Schüler löschen  - Projekt: KL3C >"
keys M Enter
wait_until 5 screen_has "Wirklich aus der Liste löschen?" || fail "no question before deleting"
keys j
wait_idle "Schüler löschen"
[[ $(wc -c <"$work/projekte/KL3C/schueler.dat") == 71 ]] || fail "the pupil list is not one padded line"
grep -qF "MIA" "$work/projekte/KL3C/schueler.dat" && fail "MIA is still in the pupil list"

# The guest is now the project's last pupil: it stays.
service_item c "< Schüler löschen  - Projekt: KL3C >"
keys Enter
wait_until 5 screen_has "Der letzte Schüler bleibt: ohne Schüler kann sich niemand anmelden!" || fail "the last pupil is not kept"
keys x
wait_idle "the last pupil"
grep -qF "GAST" "$work/projekte/KL3C/schueler.dat" || fail "the last pupil was deleted"

service_item r "< Projekt löschen >"
keys K Down Enter  # KL2A, KL3C, KL4B
wait_until 5 screen_has "Wirklich aus der Liste löschen?" || fail "no question before deleting the project"
keys J
wait_idle "Projekt löschen"
grep -qF "KL3C" "$work/projekte/projekte.dat" && fail "KL3C is still in the project list"
[[ $(wc -c <"$work/projekte/projekte.dat") == 142 ]] || fail "the project list is not two padded lines"
[[ -f $work/projekte/KL3C/SCHUELER/GAST.log ]] || fail "deleting the project removed its files"

# Down to the last project, which stays.
service_item r "< Projekt löschen >"
keys K Down Enter  # KL2A, KL4B
wait_until 5 screen_has "Projekt KL4B" || fail "the chosen project is not shown before deleting"
keys J
wait_idle "Projekt löschen, KL4B"
service_item r "< Projekt löschen >"
wait_until 5 screen_has "< 1/ 1>" || fail "the list of one project is not shown"
keys Enter
wait_until 5 screen_has "Das letzte Projekt bleibt: ohne Projekt kann sich niemand anmelden!" || fail "the last project is not kept"
keys x
wait_idle "the last project"
grep -qF "KL2A" "$work/projekte/projekte.dat" || fail "the last project was deleted"

open_menu P "Service aus"
keys a
wait_idle "Service aus"
service_on && fail "service mode is still on"

grep -rqF "$number" "$work/projekte" && fail "the service number was written to the data folder"

quit_with_beenden

echo "OK: service mode with the starred code, a project created, logged into and deleted, a pupil added and deleted after the question, the last pupil and project kept"
exit 0
