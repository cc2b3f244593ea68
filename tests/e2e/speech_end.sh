#!/usr/bin/env bash
# The speech engine ends with the program: in a real terminal (tmux,
# 80 x 25) with a sound server of the test's own (tools/private-pulse.bash),
# a heard dictation, and an ending signal (SIGTERM, SIGHUP) while a part is
# being spoken ends the program at once with 128 + N; the sound stops with
# it. Left out (77) where the build has no speech or PulseAudio is not
# installed.
#
# Usage: bash speech_end.sh <timbo binary> [<sample-data folder>]
source "$(dirname "${BASH_SOURCE[0]}")/tmux_session.bash"
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/private-pulse.bash"
[[ -f $(dirname "$binary")/timbo-speech.so ]] || { echo "LEFT OUT: this build has no speech"; exit 77; }
for tool in pulseaudio parec pactl python3; do
    command -v "$tool" >/dev/null || { echo "LEFT OUT: $tool is missing (make deps installs it)"; exit 77; }
done
sound=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e-sound.XXXXXX")
trap 'stop_private_pulse; rm -rf "$sound"; cleanup' EXIT

# (The settings file is in a DOS code page, so the byte-wise C locale.)
LC_ALL=C sed -i '/^7 /s/| nein   |/| hoeren |/' "$work/timbo.cfg"
LC_ALL=C grep -q '^7 .*| hoeren |' "$work/timbo.cfg" || fail "setting 7 was not changed"
start_private_pulse "$sound/server" || fail "the test's sound server did not start"
record_private_pulse "$sound/heard.raw"
heard() { audible_seconds "$sound/heard.raw"; }
heard_more_than() { more_audible_than "$sound/heard.raw" "$1"; }

program_prefix="PULSE_SERVER='$PULSE_SERVER' "
start_program
first=first
for signal in TERM HUP; do
    [[ $first == first ]] || "${tm[@]}" send-keys -t e2e "clear; PULSE_SERVER='$PULSE_SERVER' '$binary'" Enter
    log_in $first
    first=
    open_diktat_item 2
    wait_until 5 screen_has "KATZE.DIK" || fail "the chooser does not list KATZE.DIK"
    keys Enter
    any_key_after "dieses Diktat besteht aus 8 Teilen."
    wait_until 5 last_row_has "Bitte zuhören!" || fail "no 'Bitte zuhören!' for part 1"
    before=$(heard)
    wait_until 5 heard_more_than "$before + 0.2" || fail "part 1 is not heard"
    kill -"$signal" "$(program_pid)"
    wait_until 3 program_gone || fail "SIG$signal while speaking does not end the program at once"
    "${tm[@]}" send-keys -t e2e "echo status=\$?" Enter
    expected=$((128 + $(kill -l "$signal")))
    wait_until 3 screen_has "status=$expected" || fail "SIG$signal while speaking: not the status $expected"
    # The sound stops with the program: nothing more reaches the sink.
    sleep 0.3
    stopped=$(heard)
    sleep 0.7
    [[ $(heard) == "$stopped" ]] || fail "the sound goes on after the program ended by SIG$signal"
done

echo "OK: SIGTERM and SIGHUP while a part is spoken end the program at once, and the sound with it"
exit 0
