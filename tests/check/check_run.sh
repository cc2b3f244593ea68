#!/bin/bash
# The built timbo-check as a teacher calls it: the sample data pass (exit
# 0), a copy with faults typed in fails at the right lines (exit 1), and a
# wrong call says so (exit 2).
# Usage: check_run.sh TIMBO_CHECK SAMPLE_DATA
set -u
check=$1
samples=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cp -r "$samples" "$work/daten"
cd "$work/daten" || exit 1
# The sample data come without a service number; a teacher sets one first.
sed -i -E 's/^(3 [^|]*\|)[^|]*\|/\1 4711 |/' timbo.cfg

out=$("$check" . 2>&1); rc=$?
[ $rc -eq 0 ] || fail "sample data: exit $rc"
[ "$out" = "timbo-check: 29 Dateien geprüft, keine Fehler, keine Hinweise." ] || fail "sample data: $out"

# A pupils' workstation: a local folder whose settings leave out the
# service number and name the shared folder. Its tree is the one checked,
# and sound (exit 0); the two hints say why.
mkdir -p "$work/platz"
printf '#Arbeitsplatz\r\n1 a | ja |\r\n2 b | ja |\r\n3 Servicenummer | |\r\n4 d | normal |\r\n5 e | 120 |\r\n6 Netzwerkordner | %s |\r\n7 g | nein |\r\n8 h | |\r\n' \
    "$work/daten" > "$work/platz/timbo.cfg"
out=$("$check" "$work/platz" 2>&1); rc=$?
[ $rc -eq 0 ] || fail "workstation: exit $rc: $out"
expect() { grep -qF -- "$1" <<<"$out" || fail "missing: $1"; }
expect "$work/platz/timbo.cfg:4: Hinweis: Keine Servicenummer (Einstellung 3)"
expect "$work/platz/timbo.cfg:7: Hinweis: Die Daten liegen im Netzwerkordner „$work/daten“: geprüft werden die Projekte dort, in $work/daten."
expect "timbo-check: 30 Dateien geprüft, keine Fehler, 2 Hinweise."
mv "$work/daten/projekte/KL2A/KLASSE3" "$work/klasse3"
out=$("$check" "$work/platz" 2>&1); rc=$?
[ $rc -eq 1 ] || fail "workstation, shared tree with a fault: exit $rc: $out"
expect "$work/daten/projekte/projekte.dat:1: Fehler: Im Projekt „KL2A“ fehlt der Ordner KLASSE3"
mv "$work/klasse3" "$work/daten/projekte/KL2A/KLASSE3"

# Faults as a teacher types them: a part without its bar on line 3 of a
# dictation, a gap without its answers in a cloze text, a capital G in
# the colours.
printf '#Mein Diktat\r\nDer Hund bellt.|\r\nEr ist laut\r\n|Ende.|\r\n' > projekte/KL2A/KLASSE2/MEIN.DIK
sed -i 's/@03|@schwer|laut|lustig|/@13|@schwer|laut|lustig|/' projekte/KL2A/KLASSE2/MARKT.LUE
sed -i 's/| normal |/| Grau |/' timbo.cfg
out=$("$check" . 2>&1); rc=$?
[ $rc -eq 1 ] || fail "faults: exit $rc"
expect "./timbo.cfg:5: Fehler: Das Farbschema „Grau“ gibt es nicht"
expect "./projekte/KL2A/KLASSE2/MEIN.DIK:3: Fehler: Der Zeilenumbruch steht vor dem „|“"
expect "./projekte/KL2A/KLASSE2/MARKT.LUE:8: Fehler: Die Lücke @03 hat keine Antwortzeile"
expect "./projekte/KL2A/KLASSE2/MARKT.LUE:14: Hinweis: Die Antwortzeile @13 wird von keiner Lücke im Text benutzt."
expect "timbo-check: 30 Dateien geprüft, 3 Fehler, 1 Hinweis."

# One file, named on its own.
out=$("$check" projekte/KL2A/KLASSE2/KATZE.DIK 2>&1); rc=$?
[ $rc -eq 0 ] || fail "one file: exit $rc: $out"

# Wrong calls.
"$check" >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "no argument: exit $rc"
"$check" --gibt-es-nicht . >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "unknown option: exit $rc"
"$check" fehlt.dik >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "missing file: exit $rc"
touch notiz.txt; "$check" notiz.txt >/dev/null 2>&1; rc=$?
[ $rc -eq 2 ] || fail "unknown kind of file: exit $rc"
help=$("$check" --help); rc=$?
[ $rc -eq 0 ] || fail "--help: exit $rc"
grep -q "Rückgabewert" <<<"$help" || fail "--help: $help"

[ $failed -eq 0 ] && echo "timbo-check: all calls as expected"
exit $failed
