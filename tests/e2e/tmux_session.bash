# Shared by the end-to-end scripts: the real program in tmux at 80 x 25 on a
# copy of the sample data, the ways to read and wait for its screen, and the
# steps every script takes (start, logo, login, menu, idle). A script is run
# as "bash SCRIPT <timbo binary> [<sample-data folder>]" and sources this
# file, which takes both from the script's arguments; it removes the copy
# and the tmux server at the end.
set -u
binary=${1:?usage: $(basename "$0") <timbo binary> [<sample-data folder>]}
sample=${2:-}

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
# What the program keeps for the user (the count of wrong service codes)
# belongs to this run, not to the home folder of whoever runs the tests.
state=$(mktemp -d "${TMPDIR:-/tmp}/timbo-e2e-state.XXXXXX")
tm=(tmux -L "timbo-e2e-$$" -f /dev/null)
cleanup() {
    "${tm[@]}" kill-server >/dev/null 2>&1
    rm -rf "$work" "$state"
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
# program started in the copy of the data folder (after the commands in
# program_prefix, when a script sets it: another user's ids, a umask).
start_program() {
    "${tm[@]}" new-session -d -s e2e -x 80 -y 25 \
        "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_STATE_HOME='$state' PS1='e2e\$ ' bash --norc --noprofile" ||
        fail "tmux did not start"
    wait_until 5 screen_has 'e2e$' || fail "no shell prompt in tmux"
    "${tm[@]}" send-keys -t e2e "echo vor-dem-start" Enter
    wait_until 5 screen_has "vor-dem-start" || fail "the shell does not answer"
    "${tm[@]}" send-keys -t e2e "cd '$work' && ${program_prefix:-}'$binary'" Enter
}

keys() { "${tm[@]}" send-keys -t e2e "$@"; }

wait_idle() { wait_until 10 last_row_has "ESC aktiviert Menü" || fail "no hint line 'ESC aktiviert Menü' after $1"; }

# The logo screen with its hint; the key that leaves it is the caller's.
wait_for_logo() {
    wait_until 10 last_row_has "Beliebige Taste drücken" || fail "no logo hint 'Beliebige Taste drücken' in row 25"
    screen_has "Grundschulen" || fail "no logo text on the start screen"
}

# In the selection list on the screen: the entry NAME (the list starts on
# row 5 and does not scroll for the sample lists) taken with Enter.
choose_entry() {
    local name=$1 r moves=()
    for ((r = 5; r <= 20; r++)); do
        if [[ $(row $r) =~ ^\ {4}│\ $name\ +│ ]]; then
            keys "${moves[@]}" Enter
            return
        fi
        moves+=(Down)
    done
    fail "no entry $name in the list"
}

pupil_list_or_past() {
    screen_has "\\$1\\Schüler.Dat" || screen_has "Hallo $2!" || last_row_has "ESC aktiviert Menü"
}

# From the logo (or from the project list, when a script has looked at it
# already): the project, then the pupil; "first" for a pupil's first login,
# which ends with the greeting; "declining" for a pupil with an unfinished
# dictation, whose offer to go on is declined. Idle afterwards.
log_in_as() {
    local project=$1 pupil=$2
    if ! screen_has "Projekte.Dat"; then
        wait_for_logo
        keys Enter
        wait_until 5 screen_has "Projekte.Dat" || fail "no project list"
    fi
    choose_entry "$project"
    # A pupil list with a single entry is taken without being shown.
    wait_until 5 pupil_list_or_past "$project" "$pupil" || fail "no pupil list of $project"
    screen_has "\\$project\\Schüler.Dat" && choose_entry "$pupil"
    if [[ ${3:-} == declining ]]; then
        wait_until 5 screen_has "Sollen wir das jetzt machen?" || fail "no offer to go on with the dictation"
        keys n
    fi
    if [[ ${3:-} == first ]]; then
        wait_until 5 screen_has "Hallo $pupil!" || fail "no greeting of $pupil on the first login"
        screen_has "Na dann mal los!" || fail "the greeting does not end with 'Na dann mal los!'"
        keys Enter
    fi
    wait_idle "the login of $pupil in $project"
}

# The sample project's first pupil.
log_in() { log_in_as KL2A ANNA "$@"; }

# ESC opens the menu bar, the letter a pull-down, which shows its text.
open_menu() {
    keys Escape
    wait_until 5 last_row_has "ESC beendet" || fail "ESC does not open the menu bar"
    keys "$1"
    wait_until 5 screen_has "$2" || fail "$1 does not open the pull-down with '$2'"
}

# ESC in a drill asks the question $1; J ends it with the score window $2,
# and a key leaves that window.
end_drill() {
    keys Escape
    wait_until 5 screen_has "$1" || fail "ESC does not ask '$1'"
    keys j
    wait_until 5 screen_has "$2" || fail "no score window '$2'"
    keys x
    wait_idle "the score window"
}

# "Beenden": the title window once more, then the program ends.
quit_with_beenden() {
    open_menu P "Beenden"
    keys B
    wait_until 5 screen_has "TIMBO v0.9" || fail "Beenden shows no title window"
    keys x
    wait_until 5 program_gone || fail "the program still runs after Beenden"
}

# The screen stands still for a moment: no animation is running.
screen_still() {
    local before
    before=$(screen_text)
    sleep 0.4
    [[ $(screen_text) == "$before" ]]
}

# --- dictations -----------------------------------------------------------

typed() { "${tm[@]}" send-keys -t e2e -l "$1"; }
open_diktat_item() {
    open_menu D "Weitermachen"
    keys "$1"
}
# The part appears letter by letter in row 23, then the countdown runs.
read_part() {
    wait_until 5 last_row_has "Bitte lesen!" || fail "no 'Bitte lesen!' for '$1'"
    wait_until 20 last_row_has "[Leertaste] verkürzt die Wartezeit" || fail "no countdown after '$1'"
    row 23 | grep -qF "$1" || fail "the reading box does not show '$1'"
    [[ $(row 22) == *▒▒ ]] || fail "no countdown bar in columns 79-80"
    keys Space
    wait_until 3 last_row_has "[ENTER] für weiter - [ESC] bricht Diktat ab" || fail "the space bar does not end the countdown"
    row 23 | grep -qF "$1" && fail "the part stays in the reading box while it is typed"
}
entry() {
    typed "$1"
    keys Enter
}
any_key_after() {
    wait_until 5 screen_has "$1" || fail "no '$1'"
    keys x
}
# ESC on the entry, J to the stop question, the score window, then idle.
stop_with_j() {
    keys Escape
    wait_until 5 screen_has "Willst du wirklich beenden ?" || fail "ESC does not ask to stop"
    keys j
    any_key_after "$1"
    wait_idle "'$1'"
}
