#!/usr/bin/env bash
# make test: builds the program, its tests and the fuzz targets, runs every
# test but the Debian package's (ctest runs each test in a process of its own), each GoogleTest
# binary once more whole in a shuffled order, so that a test that leans on
# what another left behind is found, then the unit and scenario tests under
# the address and undefined-behaviour sanitizers where the machine has the
# cores for it, and prints how long it all took. TIMBO_TEST_SEED sets the
# seed of the shuffled order; the run prints the one it took.
#
#   tools/run-tests.sh MAKE BUILD_DIR JOBS
set -u
make_command=$1 build=$2 jobs=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
took() { echo "make test: $((SECONDS - started)) s with $jobs jobs"; }

$make_command --no-print-directory build fuzz-build || { took; exit 1; }
seed=${TIMBO_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "Shuffled runs with seed $seed (TIMBO_TEST_SEED=$seed repeats them)"
shuffled=()
for binary in timbo_tests timbo_report_tests timbo_terminal_tests timbo_window_tests; do
    [ -x "$build/$binary" ] || continue
    shuffled+=("$binary")
    (cd "$build" && SDL_VIDEODRIVER=offscreen "./$binary" --gtest_shuffle --gtest_random_seed="$seed" \
        >"shuffled-$binary.log" 2>&1; echo $? >"shuffled-$binary.status") &
done

# The Debian package test installs the package on this machine: it has a
# label of its own and runs with make deb-test only.
(cd "$build" && ctest --output-on-failure -j "$jobs" -LE deb)
status=$?
echo "Left out: the Debian package test (ctest label deb; it installs the package on this machine). As root: make deb-test"

wait
for binary in "${shuffled[@]}"; do
    if [ "$(cat "$build/shuffled-$binary.status")" = 0 ]; then
        echo "Shuffled $binary (seed $seed): passed"
    else
        grep -E '^\[  FAILED  \]|Failure' -A6 "$build/shuffled-$binary.log" | head -60
        echo "Shuffled $binary (seed $seed): FAILED, the whole output is in $build/shuffled-$binary.log"
        status=1
    fi
done

# The sanitized build doubles the work: on fewer than 4 cores it would make
# the run too long, so there it is left out, and that is said.
cores=$(nproc 2>/dev/null || echo 1)
if [ "$cores" -lt 4 ]; then
    echo "Sanitizer run left out: this machine has $cores cores, it needs 4 or more."
else
    sanitize=$build/sanitize
    cmake -S "$source_dir" -B "$sanitize" -DTIMBO_SANITIZE=ON >/dev/null &&
        cmake --build "$sanitize" -j "$jobs" --target timbo_tests &&
        (cd "$sanitize" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
            ctest --output-on-failure -j "$jobs")
    [ $? -eq 0 ] || status=1
fi
took
exit $status
