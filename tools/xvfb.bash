# Sourced by the scripts that run the window under a virtual X display.
# start_xvfb [WIDTHxHEIGHTxDEPTH]: Xvfb on a free display (Xvfb names the
# one it took), 1280x800x24 unless given; sets xvfb to its process and
# exports DISPLAY. The server does not reset when its last client goes
# (a client that comes during a reset loses its connection).
start_xvfb() {
    local fd number
    exec {fd}<> <(:)
    Xvfb -displayfd "$fd" -screen 0 "${1:-1280x800x24}" -nolisten tcp -noreset >/dev/null 2>&1 &
    xvfb=$!
    read -r -t 10 number <&"$fd" || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$number"
}
