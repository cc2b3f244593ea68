#!/usr/bin/env bash
# A dictation heard in a real terminal (tmux, 80 x 25) on the sample data,
# with a sound server of its own (PulseAudio with a null sink, recorded at
# its monitor): with the setting "hoeren" each part is spoken and not shown,
# the countdown follows the speech, F5 says the part again while it is
# typed; without a sound server the parts are shown letter by letter and
# the hint line says once that they are not read aloud.
#
# Usage: bash dictation_heard.sh <timbo binary> [<sample-data folder>]
# Skipped (77) for a program built without speech.
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"

[[ -e $(dirname "$binary")/timbo-speech.so ]] || {
    echo "SKIP: the program was built without speech (no timbo-speech.so beside it)"
    exit 77
}
command -v pulseaudio >/dev/null && command -v parec >/dev/null || fail "pulseaudio and parec are not installed"

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-pulse.bash"
sound=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e-sound.XXXXXX")
stop_sound() {
    stop_private_pulse
    rm -rf "$sound"
    cleanup
}
trap stop_sound EXIT
start_private_pulse "$sound" || fail "the sound server did not start"
record_private_pulse "$sound/heard.raw"

# Seconds of audible sound recorded so far.
heard() { audible_seconds "$sound/heard.raw"; }
more_heard_than() { more_audible_than "$sound/heard.raw" "$1"; }

# The class-2 dictation KATZE.DIK from the menu, past its start window.
start_katze() {
    open_diktat_item 2
    wait_until 5 screen_has "KATZE.DIK" || fail "the chooser does not list KATZE.DIK"
    keys Enter
    any_key_after "dieses Diktat besteht aus 8 Teilen."
}

# (The settings file is in a DOS code page, so the byte-wise C locale.)
LC_ALL=C sed -i '/^7 /s/| nein   |/| hoeren |/' "$work/timbo.cfg"
LC_ALL=C grep -q '^7 .*| hoeren |' "$work/timbo.cfg" || fail "setting 7 of the sample timbo.cfg is not 'nein' as this script expects"
program_prefix="PULSE_SERVER=unix:$sound/native PULSE_SINK=timbo_bench "
start_program
log_in first

# A dictation of class 2, heard: nothing in the reading box, the countdown
# after the speech.
start_katze
wait_until 5 last_row_has "Bitte zuhören!" || fail "no 'Bitte zuhören!' for part 1"
wait_until 10 more_heard_than 0.5 || fail "nothing heard at the sound server for part 1"
wait_until 20 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown after the speech"
row 23 | grep -qF "Katze" && fail "the heard part is shown in the reading box"
keys Space
wait_until 5 last_row_has "[F5] noch mal hören" || fail "the entry's hint line does not name F5"

# F5 says it again; a repeat changes nothing of the result.
before=$(heard)
sleep 0.5
[[ $(heard) == "$before" ]] || fail "speech goes on after the part was said"
keys F5
wait_until 10 more_heard_than "$before + 0.5" || fail "F5 did not say the part again (heard $before s, now $(heard) s)"
entry "Wir haben eine Katze."
wait_until 5 last_row_has "Bitte zuhören!" || fail "part 2 does not follow"
row 3 | grep -qF "Wir haben eine Katze." || fail "the typed part does not stand on row 3"
wait_until 20 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown after part 2"
keys Space
wait_until 5 last_row_has "[F5] noch mal hören" || fail "no entry for part 2"
stop_with_j "du hast 1 von 1 Satzteil richtig geschrieben."
quit_with_beenden

# No sound server: shown letter by letter, the hint says once why.
keys "cd '$work' && PULSE_SERVER=unix:$sound/none '$binary'" Enter
log_in declining
start_katze
wait_until 5 last_row_has "Bitte lesen! - Kein Vorlesen:" || fail "no note that the part is not read aloud"
read_part "Wir haben eine Katze."
entry "Wir haben eine Katze."
wait_until 5 last_row_has "Bitte lesen!" || fail "part 2 does not follow"
last_row_has "Kein Vorlesen" && fail "the note comes a second time in the same login"
read_part "Sie heißt Minka."
stop_with_j "du hast 1 von 1 Satzteil richtig geschrieben."
grep -qi "vorles\|sprach" "$work/projekte/KL2A/SCHUELER/ANNA.log" && fail "the pupil's log speaks of speech"
quit_with_beenden

echo "OK: a dictation heard through the sound server, F5 again, and shown with a note when no sound server answers"
exit 0
