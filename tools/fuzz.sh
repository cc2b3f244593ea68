#!/usr/bin/env bash
# The fuzz targets of fuzz/: built with clang, libFuzzer and the address and
# undefined-behaviour sanitizers in a build folder of their own.
#
#   tools/fuzz.sh build DIR JOBS            make the targets (skipped without clang)
#   tools/fuzz.sh run DIR TARGET SECONDS    run one target on its corpus
#   tools/fuzz.sh all DIR SECONDS [TARGET]  run every target (or one) in turn
#
# A run reads the target's corpus in fuzz/corpus/TARGET; "all" keeps what
# it finds new in DIR/corpus/TARGET, so the repository stays as it is; an input
# that makes a target fail is written to DIR/artifacts/ and belongs, once the
# fault is mended, into fuzz/corpus/TARGET, where every later run tries it.
set -u
source_dir=$(cd "$(dirname "$0")/.." && pwd)
skip=77

have_libfuzzer() {
    command -v clang++ >/dev/null || return 1
    local probe
    probe=$(mktemp -d) || return 1
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" 2>/dev/null
    local ok=$?
    rm -rf "$probe"
    return $ok
}

targets() {
    for f in "$source_dir"/fuzz/*_fuzz.cpp; do basename "$f" .cpp; done
}

# keep: new inputs stay in DIR/corpus/TARGET for the next long run; else
# they go to a folder of this run only, so that the short runs of the tests
# do not grow with every run.
run_one() {
    local dir=$1 target=$2 seconds=$3 keep=${4:-}
    # The targets change their working folder: the artifacts' path is absolute.
    dir=$(cd "$dir" 2>/dev/null && pwd || echo "$dir")
    local binary=$dir/$target
    if [ ! -x "$binary" ]; then
        echo "fuzz target $target skipped: not built (needs clang++ with libFuzzer: the Debian packages clang and libclang-rt-14-dev, which make deps installs)"
        return $skip
    fi
    mkdir -p "$dir/artifacts"
    local new_inputs
    if [ -n "$keep" ]; then
        new_inputs=$dir/corpus/$target
        mkdir -p "$new_inputs"
    else
        new_inputs=$(mktemp -d)
        trap "rm -rf '$new_inputs'" EXIT
    fi
    local corpus=("$new_inputs")
    [ -d "$source_dir/fuzz/corpus/$target" ] && corpus+=("$source_dir/fuzz/corpus/$target")
    # The program writes into its private temporary folders only.
    if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$dir/artifacts/$target-" "${corpus[@]}" >"$dir/$target.out" 2>&1; then
        tail -n 60 "$dir/$target.out"
        echo "fuzz target $target found a fault; the input is in $dir/artifacts/ (after the fix, add it to fuzz/corpus/$target/)"
        return 1
    fi
    grep -a -E '^stat::number_of_executed_units' "$dir/$target.out" | sed "s/^/$target: /"
    return 0
}

case "${1:-}" in
    build)
        dir=$2 jobs=${3:-2}
        if ! have_libfuzzer; then
            echo "fuzz targets not built: clang++ with libFuzzer is missing (Debian packages clang and libclang-rt-14-dev; make deps installs them)"
            exit 0
        fi
        cmake -S "$source_dir" -B "$dir" -DCMAKE_CXX_COMPILER=clang++ -DTIMBO_FUZZ=ON >/dev/null &&
            cmake --build "$dir" -j "$jobs" >"$dir.log" 2>&1 || { cat "$dir.log"; exit 1; }
        ;;
    run)
        run_one "$2" "$3" "$4"
        ;;
    all)
        dir=$2 seconds=$3 only=${4:-}
        failed=0
        for target in $(targets); do
            [ -n "$only" ] && [ "$only" != "$target" ] && continue
            echo "== $target, $seconds s"
            run_one "$dir" "$target" "$seconds" keep
            rc=$?
            [ $rc -eq $skip ] && exit 0
            [ $rc -ne 0 ] && failed=1
        done
        exit $failed
        ;;
    *)
        sed -n '2,13p' "$0"
        exit 2
        ;;
esac
