#!/usr/bin/env bash
# make test: builds the program, its tests and the fuzz targets, runs every
# test, then the unit and scenario tests once more under the address and
# undefined-behaviour sanitizers where the machine has the cores for it,
# and prints how long it all took.
#
#   tools/run-tests.sh MAKE BUILD_DIR JOBS
set -u
make_command=$1 build=$2 jobs=$3
source_dir=$(cd "$(dirname "$0")/.." && pwd)
started=$SECONDS
took() { echo "make test: $((SECONDS - started)) s with $jobs jobs"; }

$make_command --no-print-directory build fuzz-build || { took; exit 1; }
(cd "$build" && ctest --output-on-failure -j "$jobs")
status=$?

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
