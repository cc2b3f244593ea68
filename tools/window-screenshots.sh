#!/usr/bin/env bash
# Screenshots of the program in its window under a virtual X display (Xvfb):
# the logo, the project list of the login, a cloze text after its first pass
# (right gaps in their colour, wrong ones red), the "Rechnen" menu, the
# times-table drill, and the drill in a larger window. Run by hand after make:
#
#   bash tools/window-screenshots.sh [build/timbo] [output folder]
#
# Needs xvfb, xdotool and imagemagick (tools/check-deps.sh installs them).
# Where openbox is installed, it runs as the window manager: then F11 gives
# a seventh picture, full screen, and the window is closed with Alt+F4 as a
# pupil would; otherwise the program is ended with SIGTERM, as a desktop
# session ends it. The script checks that it ended cleanly.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$here/tools/xvfb.bash"
binary=$(realpath "${1:-$here/build/timbo}")
out=$(realpath -m "${2:-$here/build/screenshots}")
for tool in Xvfb xdotool import; do
    command -v "$tool" >/dev/null || { echo "missing: $tool (bash tools/check-deps.sh)" >&2; exit 1; }
done
mkdir -p "$out"

work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-shots.XXXXXX")
mkdir "$work/data" "$work/tmp"
cp -R "$here/sample-data/." "$work/data/"

start_xvfb
program=
wm=
if command -v openbox >/dev/null; then
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi
cleanup() {
    [[ -n $program ]] && kill "$program" 2>/dev/null
    [[ -n $wm ]] && kill "$wm" 2>/dev/null
    kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

(cd "$work/data" && TMPDIR="$work/tmp" exec "$binary" </dev/null) &
program=$!

window=
for _ in $(seq 50); do
    window=$(xdotool search --name '^TIMBO$' 2>/dev/null | head -1)
    [[ -n $window ]] && break
    sleep 0.2
done
[[ -n $window ]] || { echo "no TIMBO window" >&2; exit 1; }
if [[ -n $wm ]]; then
    xdotool windowactivate --sync "$window"
else
    xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
fi

key() { xdotool key --window "$window" "$@"; sleep "${pause:-0.8}"; }
shot() { import -window "$window" "$out/$1.png" && echo "$out/$1.png"; }

sleep 2.5                      # "Lade TIMBO ..." for a second, then the logo
shot 1-logo
key Return                     # the project list
shot 2-project-list
key Return                     # the pupil list: first pupil
key Return
key Return                     # the greeting of a first login
key Escape                     # the menu bar
key l                          # "Lückentexte"
key 3                          # "3.Klasse": ZIRKUS.LUE is the second text
key Down Return
sleep 2                        # "Bereite Text vor"
key Right Return               # gap 1 from the bar: right
xdotool type --window "$window" bauten; key Return   # gap 2 typed: right
key Return                     # gap 3 from the bar: the first answer, right
xdotool type --window "$window" geht; key Return     # gap 4 typed: wrong
key Escape 1                   # the options, first pass
key x                          # past "Schau noch mal durch! ROT heißt falsch!"
shot 3-cloze-first-pass
key Escape 3 x                 # the end of the text, back in idle
key Escape                     # the menu bar
key r                          # "Rechnen"
shot 4-menu-rechnen
key k                          # "Kleines Einmaleins"
sleep 1
shot 5-times-table
# A larger window: larger cells, the rest a black border. (F11 full screen
# needs a window manager, which Xvfb does not have.)
xdotool windowmove "$window" 0 0 windowsize "$window" 1280 720
sleep 1
shot 6-times-table-1280x720

if [[ -n $wm ]]; then
    key F11
    sleep 1
    import -window root "$out/7-times-table-full-screen.png" && echo "$out/7-times-table-full-screen.png"
    xdotool key --clearmodifiers alt+F4  # the window manager closes the window
    how="closed with Alt+F4"
    expected=0
else
    kill -TERM "$program"
    how="ended with SIGTERM"
    expected=143  # 128 + the signal's number
fi
wait "$program"
status=$?
program=
left=$(ls -A "$work/tmp")
[[ $status == "$expected" ]] || { echo "the program $how: exit code $status, not $expected" >&2; exit 1; }
[[ -z $left ]] || { echo "left behind in the temporary folder: $left" >&2; exit 1; }
echo "OK: $how, exit code $status, no screen images left"
