# A PulseAudio sound server of a script's own, with one null sink
# "timbo_bench" (its sound can be recorded from timbo_bench.monitor), for
# the speech benchmark and the end-to-end test of speech. Sourced:
#
#   start_private_pulse FOLDER   starts it, its socket and files in FOLDER,
#                                and exports PULSE_SERVER for the clients;
#                                returns 1 when it does not answer
#   record_private_pulse FILE  records the sink's monitor into FILE (mono
#                                16-bit samples at 22050 Hz, as
#                                audible_seconds reads them)
#   stop_recording
#   stop_private_pulse           stops the recording too
#
# It runs as root too (the tests do), without the system-wide mode: its
# home, runtime and state folders are FOLDER, so nothing of the user's is
# read or written.
private_pulse_pid=
start_private_pulse() {
    local folder=$1
    mkdir -p "$folder" || return 1
    HOME=$folder XDG_RUNTIME_DIR=$folder XDG_CONFIG_HOME=$folder/config \
    PULSE_RUNTIME_PATH=$folder/pulse PULSE_STATE_PATH=$folder/state \
        pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
        --log-target=file:"$folder/pulseaudio.log" \
        --load="module-null-sink sink_name=timbo_bench" \
        --load="module-native-protocol-unix socket=$folder/native auth-anonymous=1" 9>&- &
    private_pulse_pid=$!
    export PULSE_SERVER=unix:$folder/native
    for _ in $(seq 50); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
    cat "$folder/pulseaudio.log" >&2
    return 1
}
private_pulse_recorder=
record_private_pulse() {
    parec -d timbo_bench.monitor --raw --format=s16le --rate=22050 --channels=1 >"$1" &
    private_pulse_recorder=$!
}
stop_recording() {
    [[ -n $private_pulse_recorder ]] || return 0
    kill "$private_pulse_recorder" 2>/dev/null
    wait "$private_pulse_recorder" 2>/dev/null
    private_pulse_recorder=
}
stop_private_pulse() {
    stop_recording
    [[ -n $private_pulse_pid ]] || return 0
    kill "$private_pulse_pid" 2>/dev/null
    wait "$private_pulse_pid" 2>/dev/null
    private_pulse_pid=
}
# Seconds of audible sound (samples above a whisper) in a raw recording of
# mono 16-bit samples at 22050 Hz.
audible_seconds() {
    python3 - "$1" <<'PY'
import array, sys
data = open(sys.argv[1], "rb").read()  # a recording still going may end in half a sample
samples = array.array("h", data[: len(data) // 2 * 2])
print(f"{sum(1 for s in samples if abs(s) > 1000) / 22050:.1f}")
PY
}
# Whether a recording holds more than SECONDS of audible sound (an
# arithmetic expression: "1.5 + 0.5").
more_audible_than() {
    python3 -c "import sys; sys.exit(0 if $(audible_seconds "$1") > $2 else 1)"
}
