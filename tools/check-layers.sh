#!/usr/bin/env bash
# Calls go down the layers, never up: every "folder/..." include in src/ must
# name the file's own folder or a folder of a lower rank. A folder without a
# rank fails too, so that a new folder is given its place here (and in the
# README's layout). Usage: tools/check-layers.sh [source folder, default src]
set -u
src=${1:-"$(dirname "$0")/../src"}

# Higher numbers sit higher. The modules share a rank, and so do the shell
# and the teachers' programs; config reads through pupils, menu uses input,
# input uses screen.
declare -A rank=(
    [main.cpp]=10
    [shell]=9 [check]=9 [report]=9
    [arithmetic]=8 [dictation]=8 [cloze]=8
    [config]=7
    [pupils]=6
    [menu]=5
    [input]=4
    [screen]=3
    [state]=2
    [platform]=1
)

failures=0
fail() { echo "check-layers: $*" >&2; failures=$((failures + 1)); }

[ -d "$src" ] || { fail "no source folder $src"; exit 1; }

while IFS= read -r -d '' file; do
    relative=${file#"$src"/}
    own=${relative%%/*}
    if [ -z "${rank[$own]+set}" ]; then
        fail "$relative: folder $own has no layer"
        continue
    fi
    number=0
    while IFS= read -r line; do
        number=$((number + 1))
        [[ $line =~ ^[[:space:]]*#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]] || continue
        included=${BASH_REMATCH[1]}
        [[ $included == */* ]] || continue  # a file beside this one
        folder=${included%%/*}
        if [ -z "${rank[$folder]+set}" ]; then
            fail "$relative:$number: includes $included from folder $folder, which has no layer"
        elif [ "${rank[$folder]}" -gt "${rank[$own]}" ]; then
            fail "$relative:$number: $own includes $included from the higher layer $folder"
        fi
    done < "$file"
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "$failures" -gt 0 ]; then
    echo "check-layers: $failures include(s) against the layers" >&2
    exit 1
fi
echo "check-layers: every include goes down the layers"
