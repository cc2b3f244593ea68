#!/usr/bin/env bash
# Speech against a sound server of the script's own, run by hand after make:
#
#   bash bench/speech/speech_bench.sh
#
# Starts PulseAudio with a null sink in a temporary folder, then
# build/timbo_speech_bench: the time of the program's first question for
# speech (the module opened, the voice, the stream), the time from speak to
# the first sample written to the server, for a part and for one said
# again while it is said (goal under 50 ms), the time until a part is
# heard, and the processor time of one part. parec records the sink's monitor meanwhile, to show
# that the sound arrives. Last, the processor time of drawing the same part
# letter by letter on the terminal (a pseudo terminal of 80 x 25 by
# script). Needs pulseaudio, pulseaudio-utils (parec, pactl) and python3;
# the sound server is tools/private-pulse.bash.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
bench=$here/build/timbo_speech_bench
[[ -x $bench ]] || { echo "build first: $bench is missing" >&2; exit 1; }
source "$here/tools/private-pulse.bash"
work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-speech-bench.XXXXXX")
cleanup() {
    stop_private_pulse
    rm -rf "$work"
}
trap cleanup EXIT
start_private_pulse "$work" || { echo "the sound server did not start" >&2; exit 1; }

record_private_pulse "$work/heard.raw"
sleep 0.3
"$bench" --start
"$bench" --speak
status=$?
sleep 0.3
stop_recording
echo "recorded at the sink's monitor: $(audible_seconds "$work/heard.raw") s of audible sound"

TERM=xterm-256color script -qec "stty rows 25 cols 80; '$bench' --draw '$work/draw.txt'" /dev/null >/dev/null
cat "$work/draw.txt" 2>/dev/null || echo "the drawing was not measured (no terminal?)" >&2
exit $status
