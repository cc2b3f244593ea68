# Sourced by the scripts that run the window under a virtual X display.
# start_xvfb: Xvfb on a free display (Xvfb names the one it took); sets
# xvfb to its process and exports DISPLAY.
start_xvfb() {
    local fd number
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 10 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$number"
}
