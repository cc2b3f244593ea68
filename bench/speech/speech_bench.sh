#!/usr/bin/env bash
# Speech against a sound server of the script's own, run by hand after make:
#
#   bash bench/speech/speech_bench.sh
#
# Starts PulseAudio with a null sink in a temporary folder (its socket,
# runtime and state files there; as root too, without the system-wide
# mode), then build/timbo_speech_bench --speak: the time from speak to the
# first sample written to the server (goal under 50 ms) and the processor
# time of one part. parec records the sink's monitor meanwhile, to show
# that the sound arrives. Last, the processor time of drawing the same part
# letter by letter on the terminal (a pseudo terminal of 80 x 25 by
# script). Needs pulseaudio, pulseaudio-utils (parec, pactl) and python3.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench=$here/build/timbo_speech_bench
[[ -x $bench ]] || { echo "build first: $bench is missing" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-speech-bench.XXXXXX")
pa= recorder=
cleanup() {
    [[ -n $recorder ]] && kill "$recorder" 2>/dev/null
    [[ -n $pa ]] && { kill "$pa" 2>/dev/null; wait "$pa" 2>/dev/null; }
    rm -rf "$work"
}
trap cleanup EXIT

export HOME=$work XDG_RUNTIME_DIR=$work XDG_CONFIG_HOME=$work/config
export PULSE_RUNTIME_PATH=$work/pulse PULSE_STATE_PATH=$work/state
pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --log-target=file:"$work/pulseaudio.log" \
    --load="module-null-sink sink_name=timbo_bench" \
    --load="module-native-protocol-unix socket=$work/native auth-anonymous=1" &
pa=$!
export PULSE_SERVER=unix:$work/native PULSE_SINK=timbo_bench
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "the sound server did not start:" >&2; cat "$work/pulseaudio.log" >&2; exit 1; }

parec -d timbo_bench.monitor --raw --format=s16le --rate=22050 --channels=1 >"$work/heard.raw" &
recorder=$!
sleep 0.3
"$bench" --speak
status=$?
sleep 0.3
kill "$recorder" 2>/dev/null
wait "$recorder" 2>/dev/null
recorder=
python3 - "$work/heard.raw" <<'PY'
import array, sys
samples = array.array("h", open(sys.argv[1], "rb").read())
loud = sum(1 for s in samples if abs(s) > 1000)
print(f"recorded at the sink's monitor: {len(samples) / 22050:.1f} s, of it {loud / 22050:.1f} s of audible samples")
PY

TERM=xterm-256color script -qec "stty rows 25 cols 80; '$bench' --draw '$work/draw.txt'" /dev/null >/dev/null
cat "$work/draw.txt" 2>/dev/null || echo "the drawing was not measured (no terminal?)" >&2
exit $status
