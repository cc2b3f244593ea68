# Shared by the end-to-end scripts: the real program in tmux at 80 x 25 on a
# copy of the sample data, and the ways to read and wait for its screen.
# The script sets binary (the program) and sample (the data folder) and
# sources this file; it removes the copy and the tmux server at the end.
export LC_ALL=C.UTF-8 LANG=C.UTF-8  # tmux and the ${line:i:n} below count characters
unset TMUX  # our own server, also when the tests run inside tmux

if ! command -v tmux >/dev/null; then
    echo "FAIL: tmux is not installed" >&2
    exit 1
fi
if [[ ! -x $binary ]]; then
    echo "FAIL: no program at $binary" >&2
    exit 1
fi
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

work=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e.XXXXXX")
tm=(tmux -L "timbo-e2e-$$" -f /dev/null)
cleanup() {
    "${tm[@]}" kill-server >/dev/null 2>&1
    rm -rf "$work"
}
trap cleanup EXIT

if [[ -n $sample && -d $sample ]]; then
    cp -R "$sample"/. "$work"/
fi

screen_text() { "${tm[@]}" capture-pane -p -t e2e; }
row() { screen_text | sed -n "${1}p"; }

fail() {
    echo "FAIL: $*" >&2
    echo "----- screen -----" >&2
    screen_text >&2
    echo "------------------" >&2
    exit 1
}

# Polls until the command succeeds; at most $1 seconds.
wait_until() {
    local limit=$1
    shift
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS >= deadline)) && return 1
        sleep 0.2
    done
}

screen_has() { screen_text | grep -qF -- "$1"; }
last_row_has() { row 25 | grep -qF -- "$1"; }

# The clock in row 1, columns 64..79: "│hh:mm:ss│" and the rest of the field.
clock() {
    local line
    line=$(row 1)
    local field=${line:63:16}
    [[ $field =~ ^│([0-9]{2}:[0-9]{2}:[0-9]{2})│ ]] || return 1
    echo "${BASH_REMATCH[1]}"
}
clock_differs_from() { local now; now=$(clock) && [[ $now != "$1" ]]; }

program_pid() {
    local shell_pid
    shell_pid=$("${tm[@]}" display -p -t e2e '#{pane_pid}')
    pgrep -P "$shell_pid" 2>/dev/null || ps -o pid= --ppid "$shell_pid"
}
program_gone() { [[ -z $(program_pid) ]]; }

# A shell in tmux at 80 x 25 that has printed "vor-dem-start", then the
# program started in the copy of the data folder.
start_program() {
    "${tm[@]}" new-session -d -s e2e -x 80 -y 25 \
        "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='e2e\$ ' bash --norc --noprofile" ||
        fail "tmux did not start"
    wait_until 5 screen_has 'e2e$' || fail "no shell prompt in tmux"
    "${tm[@]}" send-keys -t e2e "echo vor-dem-start" Enter
    wait_until 5 screen_has "vor-dem-start" || fail "the shell does not answer"
    "${tm[@]}" send-keys -t e2e "cd '$work' && '$binary'" Enter
}

# The logo, then the login: the first project, its first pupil. A pupil's
# first login ends with the greeting.
log_in() {
    wait_until 10 last_row_has "Beliebige Taste drücken" || fail "no logo hint 'Beliebige Taste drücken' in row 25"
    screen_has "Grundschulen" || fail "no logo text on the start screen"
    "${tm[@]}" send-keys -t e2e Enter
    wait_until 5 screen_has "Projekte.Dat" || fail "no project list"
    screen_has "KL2A" || fail "the sample project KL2A is not listed"
    "${tm[@]}" send-keys -t e2e Enter
    wait_until 5 screen_has "Schüler.Dat" || fail "no pupil list"
    screen_has "GAST" || fail "the guest is not in the pupil list"
    "${tm[@]}" send-keys -t e2e Enter
    if [[ ${1:-} == first ]]; then
        wait_until 5 screen_has "Na dann mal los!" || fail "no greeting on the first login"
        "${tm[@]}" send-keys -t e2e Enter
    fi
    wait_until 10 last_row_has "ESC aktiviert Menü" || fail "no hint line 'ESC aktiviert Menü' in row 25"
}

# The screen stands still for a moment: no animation is running.
screen_still() {
    local before
    before=$(screen_text)
    sleep 0.4
    [[ $(screen_text) == "$before" ]]
}
