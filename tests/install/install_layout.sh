#!/usr/bin/env bash
# Installs the build into a fresh temporary prefix and checks what a teacher
# gets: the programs in bin, the sample data in share/timbo, the guide in
# share/doc/timbo, a manual page for every program in share/man/man1. Then a
# new data folder is made from the installed sample data with the command
# the guide gives, the installed timbo starts on it in a real terminal
# (tmux, 80 x 25), a pupil logs in, stops a drill and ends the program, and
# the installed timbo-report shows that drill. Every installed program
# prints the project's version with --version. The prefix has a blank in
# its name, as a folder a teacher picks may have: the menu entry's Exec,
# read as a desktop reads it, starts the installed launcher, which starts
# the window (on SDL's offscreen driver).
#
# Usage: bash install_layout.sh <cmake> <build folder> <version>
set -u
cmake=${1:?usage: install_layout.sh <cmake> <build folder> <version>}
build=${2:?usage: install_layout.sh <cmake> <build folder> <version>}
version=${3:?usage: install_layout.sh <cmake> <build folder> <version>}

prefix=$(mktemp -d "${TMPDIR:-/tmp}/timbo install.XXXXXX")
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log" >&2; echo "FAIL: cmake --install" >&2; exit 1; }
[[ -x $prefix/bin/timbo ]] || { echo "FAIL: bin/timbo is not installed as a program" >&2; exit 1; }

# The terminal session of the end-to-end scripts, on the installed program;
# it copies no sample: the data folder is made below as a teacher would.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/tmux_session.bash" "$prefix/bin/timbo" ""
trap 'cleanup; rm -rf "$prefix"' EXIT

expect_file() { [[ -f $prefix/$1 ]] || { echo "FAIL: $1 is not installed" >&2; exit 1; }; }
expect_program() { [[ -x $prefix/bin/$1 ]] || { echo "FAIL: bin/$1 is not installed as a program" >&2; exit 1; }; }
expect_program timbo
expect_program timbo-report
programs=(timbo timbo-report)
if [[ -x $build/timbo-check ]]; then
    expect_program timbo-check
    programs+=(timbo-check)
fi
for p in "${programs[@]}"; do
    said=$("$prefix/bin/$p" --version </dev/null 2>&1)
    [[ $said == "$p $version" ]] || { echo "FAIL: $p --version says \"$said\", not \"$p $version\"" >&2; exit 1; }
done
[[ -f $prefix/bin/timbo-window ]] && programs+=(timbo-window)
# The window is a module in the library folder, opened only for the window.
if [[ -f $prefix/bin/timbo-window ]]; then
    compgen -G "$prefix/lib*/timbo/timbo-window-backend.so" >/dev/null ||
        { echo "FAIL: the window's module is not installed in lib/.../timbo" >&2; exit 1; }
fi
# Speech too, where the build has it; the terminal program links neither
# module's libraries.
if [[ -f $build/timbo-speech.so ]]; then
    compgen -G "$prefix/lib*/timbo/timbo-speech.so" >/dev/null ||
        { echo "FAIL: the speech module is not installed in lib/.../timbo" >&2; exit 1; }
fi
linked=$(ldd "$prefix/bin/timbo" | grep -Ei 'espeak|pulse|SDL')
[[ -z $linked ]] || { echo "FAIL: bin/timbo links the modules' libraries: $linked" >&2; exit 1; }
for p in "${programs[@]}"; do expect_file "share/man/man1/$p.1"; done
for page in "$prefix"/share/man/man1/*.1; do
    if command -v groff >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || { echo "FAIL: $(basename "$page"): $warnings" >&2; exit 1; }
    fi
done
expect_file share/doc/timbo/lehrer.md
expect_file share/doc/timbo/README.md
expect_file share/timbo/sample-data/timbo.cfg
expect_file share/timbo/sample-data/projekte/projekte.dat
expect_file share/timbo/sample-data/projekte/KL2A/schueler.dat
[[ -d $prefix/share/timbo/sample-data/projekte/KL2A/SCHUELER ]] || { echo "FAIL: no pupil folder in the sample data" >&2; exit 1; }
ls "$prefix"/share/timbo/sample-data/projekte/KL2A/KLASSE2/*.DIK >/dev/null 2>&1 || { echo "FAIL: no dictations in the sample data" >&2; exit 1; }
# The menu entry runs this prefix's launcher, and the launcher this prefix's
# program on a data folder made from this prefix's sample data.
if [[ -f $prefix/bin/timbo-window ]]; then
    entry=$prefix/share/applications/timbo.desktop
    exec_line=$(sed -n 's/^Exec=//p' "$entry")
    # The Exec value as a desktop reads it: the string's escapes, then the
    # words with their double quotes.
    mapfile -t command < <(python3 - "$exec_line" <<'PY'
import sys
value = sys.argv[1]
text, i = "", 0
while i < len(value):
    if value[i] == "\\" and i + 1 < len(value):
        text += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "\\" + value[i + 1])
        i += 2
    else:
        text += value[i]
        i += 1
words, word, quoted, i = [], "", False, 0
while i < len(text):
    c = text[i]
    if quoted and c == "\\" and i + 1 < len(text):
        word += text[i + 1]
        i += 1
    elif c == '"':
        quoted = not quoted
    elif c == " " and not quoted:
        if word:
            words.append(word)
        word = ""
    else:
        word += c
    i += 1
words.append(word)
print("\n".join(w.replace("%%", "%") for w in words))
PY
)
    [[ ${#command[@]} == 1 && ${command[0]} == "$prefix/bin/timbo-window" ]] ||
        { echo "FAIL: the menu entry runs [${command[*]}], not $prefix/bin/timbo-window" >&2; exit 1; }
    home=$(mktemp -d "${TMPDIR:-/tmp}/timbo home.XXXXXX")
    mkdir "$home/tmp"
    HOME=$home TMPDIR=$home/tmp SDL_VIDEODRIVER=offscreen "${command[@]}" </dev/null >"$home/out" 2>&1 &
    launched=$!
    for _ in $(seq 100); do
        compgen -G "$home/tmp/timbo-*/SCREEN01.IMG" >/dev/null && break
        sleep 0.1
    done
    kill -TERM "$launched"
    wait "$launched"
    status=$?
    started=no
    cmp -s "$home/TIMBO/timbo.cfg" "$prefix/share/timbo/sample-data/timbo.cfg" && started=yes
    left=$(ls -A "$home/tmp")
    out=$(cat "$home/out")
    rm -rf "$home"
    [[ $started == yes && $status == 143 && -z $left ]] ||
        { echo "FAIL: the menu entry's launcher: data folder made $started, status $status, left [$left]: $out" >&2; exit 1; }
fi
# The guide gives the command that makes a new data folder from this
# prefix's sample data, and the manual pages name this prefix's guide.
grep -qF "cp -r $prefix/share/timbo/sample-data ~/TIMBO" "$prefix/share/doc/timbo/lehrer.md" ||
    { echo "FAIL: the guide does not give the command for a new data folder under $prefix" >&2; exit 1; }
grep -qF "$prefix/share/doc/timbo/lehrer.md" "$prefix/share/man/man1/timbo-report.1" ||
    { echo "FAIL: the manual page of timbo-report names another prefix's guide" >&2; exit 1; }
if grep -lF "/usr/share/timbo" "$prefix/share/doc/timbo/lehrer.md" "$prefix"/share/man/man1/*.1; then
    echo "FAIL: these pages name /usr/share, not $prefix" >&2; exit 1
fi
# The guide as a page, where the build has cmark-gfm: made from the same
# text, opened in the browser, its table of contents leading to its headings.
if [[ -f $build/lehrer.html ]]; then
    expect_file share/doc/timbo/lehrer.html
    grep -qF "cp -r $prefix/share/timbo/sample-data ~/TIMBO" "$prefix/share/doc/timbo/lehrer.html" ||
        { echo "FAIL: the guide's page does not name this prefix's sample data" >&2; exit 1; }
    grep -q "<table>" "$prefix/share/doc/timbo/lehrer.html" || { echo "FAIL: the guide's tables are not tables on its page" >&2; exit 1; }
    bash "$(dirname "${BASH_SOURCE[0]}")/../../tools/guide-screenshot.sh" "$prefix/share/doc/timbo/lehrer.html" "$prefix/guide.png"
    case $? in
        0 | 77) ;;
        *) echo "FAIL: the installed guide's page in the browser" >&2; exit 1 ;;
    esac
fi

# The new data folder, with that command (the prefix in place of /usr).
data=$work/TIMBO
cp -r "$prefix/share/timbo/sample-data" "$data" || { echo "FAIL: cannot copy the sample data" >&2; exit 1; }
before=$(cd "$prefix/share/timbo" && find . -type f -exec md5sum {} + | sort)

"${tm[@]}" new-session -d -s e2e -x 80 -y 25 \
    "env TERM=xterm-256color LANG=C.UTF-8 LC_ALL=C.UTF-8 PS1='e2e\$ ' bash --norc --noprofile" || fail "tmux did not start"
wait_until 5 screen_has 'e2e$' || fail "no shell prompt in tmux"
keys "cd '$data' && '$prefix/bin/timbo'" Enter
log_in first
open_menu R "Kleines Einmaleins"
keys K
wait_until 5 last_row_has "[ENTER] beendet Eingabe" || fail "the installed program shows no multiplication task"
end_drill "wirklich beenden" "du hast noch nichts fertig gemacht."
quit_with_beenden

report=$("$prefix/bin/timbo-report" "$data" KL2A 2>&1) || { echo "FAIL: timbo-report: $report" >&2; exit 1; }
grep -qE "Einmaleins +.*Abbruch bei [0-9]+ von 81 Aufgaben" <<<"$report" ||
    { echo "FAIL: the report does not show the stopped drill:" >&2; echo "$report" >&2; exit 1; }
after=$(cd "$prefix/share/timbo" && find . -type f -exec md5sum {} + | sort)
[[ $before == "$after" ]] || { echo "FAIL: the installed sample data changed" >&2; exit 1; }

echo "OK: ${programs[*]}, manual pages, guide and sample data installed; timbo ran on a copy of the sample data, timbo-report showed its drill"
exit 0
