#!/usr/bin/env bash
# A dictation heard in a real terminal (tmux, 80 x 25) through a sound
# server of the test's own (a PulseAudio null sink, recorded from its
# monitor): with "hören" the part is spoken and not shown, the countdown
# waits until it has been played, F5 on the entry says it again; then the
# same program without a sound server says on the hint line why it does
# not read aloud and shows the part instead; last, SIGTERM while a part is
# spoken ends the program at once. Left out (77) where the build
# has no speech or PulseAudio is not installed.
#
# Usage: bash dictation_heard.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-pulse.bash"
[[ -f $(dirname "$binary")/timbo-speech.so ]] || { echo "LEFT OUT: this build has no speech"; exit 77; }
for tool in pulseaudio parec pactl python3; do
    command -v "$tool" >/dev/null || { echo "LEFT OUT: $tool is missing (make deps installs it)"; exit 77; }
done
sound=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e-sound.XXXXXX")
recorder=
trap '[[ -n $recorder ]] && kill "$recorder" 2>/dev/null; stop_private_pulse; rm -rf "$sound"; cleanup' EXIT

# Setting 7: heard, not shown (in the spelling without umlaut, as the rest
# of the file is in another code page than this script).
LC_ALL=C sed -i '/^7 /s/| nein   |/| hoeren |/' "$work/timbo.cfg"
LC_ALL=C grep -qa '^7 .*| hoeren |' "$work/timbo.cfg" || fail "setting 7 was not changed"

start_private_pulse "$sound/server" || fail "the test's sound server did not start"
parec -d timbo_bench.monitor --raw --format=s16le --rate=22050 --channels=1 >"$sound/heard.raw" &
recorder=$!
heard() { audible_seconds "$sound/heard.raw"; }
heard_more_than() { python3 -c "import sys; sys.exit(0 if $(heard) > $1 else 1)"; }
# The class-2 dictation KATZE.DIK from the menu, past its start window.
start_katze() {
    open_diktat_item 2
    wait_until 5 screen_has "KATZE.DIK" || fail "the chooser does not list KATZE.DIK"
    keys Enter
    any_key_after "dieses Diktat besteht aus 8 Teilen."
}

program_prefix="PULSE_SERVER='$PULSE_SERVER' "
start_program
log_in first
start_katze

# Part 1 is heard, not shown, and the countdown waits for its end.
wait_until 5 last_row_has "Bitte zuhören!" || fail "no 'Bitte zuhören!' for part 1"
started=$SECONDS
wait_until 5 heard_more_than 0.3 || fail "part 1 does not reach the sound server (heard: $(heard) s)"
row 23 | grep -qF "Wir" && fail "the part is shown though it is only to be heard"
wait_until 10 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown after part 1 was heard"
(( SECONDS - started >= 1 )) || fail "the countdown did not wait for the speech"
after_part=$(heard)
keys Space
wait_until 3 last_row_has "[F5] noch mal hören" || fail "the entry's hint line does not name F5"

# F5 says it again, as often as asked.
keys F5
wait_until 5 heard_more_than "$after_part + 0.3" || fail "F5 is not heard (heard: $(heard) s, before: $after_part s)"
entry "Wir haben eine Katze."
wait_until 5 last_row_has "Bitte zuhören!" || fail "part 2 does not follow"
wait_until 10 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown after part 2 was heard"
keys Space
wait_until 3 last_row_has "[F5] noch mal hören" || fail "no entry for part 2"
stop_with_j "du hast 1 von 1 Satzteil richtig geschrieben."
quit_with_beenden
wait_until 5 program_gone || fail "the program did not end"

# Without a sound server: the hint line says why, and the part is shown.
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
recorder=
stop_private_pulse
"${tm[@]}" send-keys -t e2e "clear; PULSE_SERVER='unix:$sound/none' '$binary' 2>'$sound/stderr'" Enter
log_in declining
start_katze
wait_until 5 last_row_has "Kein Vorlesen: kein Tonausgabegerät gefunden" ||
    fail "the hint line does not say that there is no sound device"
wait_until 8 screen_has "Wir haben eine Katze." || fail "the part is not shown without speech"
grep -qF "kein Tonausgabegerät gefunden" "$sound/stderr" || fail "standard error does not say why: $(cat "$sound/stderr")"

wait_until 20 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown without speech"
keys Space
wait_until 3 last_row_has "[ENTER] für weiter - [ESC] bricht Diktat ab" || fail "no entry without speech"
stop_with_j "du hast noch nichts fertig gemacht."
quit_with_beenden

# Ended by a signal while it speaks: the engine stops with the program.
start_private_pulse "$sound/server" || fail "the test's sound server did not start again"
"${tm[@]}" send-keys -t e2e "clear; PULSE_SERVER='$PULSE_SERVER' '$binary'; echo status=\$?" Enter
log_in declining
start_katze
wait_until 5 last_row_has "Bitte zuhören!" || fail "no 'Bitte zuhören!' after the restart"
kill -TERM "$(program_pid)"
wait_until 3 screen_has "status=143" || fail "SIGTERM while speaking does not end the program at once with 143"

echo "OK: a dictation heard through the sound server, F5 again, shown with the reason without one, ended while speaking"
exit 0
