#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test twice: a warnings-as-errors build
# (then clang-tidy's checks over its sources), then the same suite under AddressSanitizer and
# UndefinedBehaviorSanitizer; then runs each libFuzzer target (clang) for a bounded number of
# inputs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh

jobs=$(nproc)
passed=0  # tests run in every build, and fuzz targets, for the closing line
build() {  # build DIR CMAKE-OPTIONS...
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DWARNINGS_AS_ERRORS=ON "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" | tee "$dir/ctest.log"
    passed=$((passed + $(sed -n 's/.* tests failed out of \([0-9]*\)$/\1/p' "$dir/ctest.log")))
}

# Each fuzz target runs this many inputs, from a fixed seed, grown from its seed corpus: a million
# where an input takes microseconds, fewer where it plays seconds of the room or writes a file,
# so that all of them take a few minutes on two cores. FUZZ_RUNS sets one count for every target.
declare -A fuzz_runs=([scenario]=10000 [settings]=20000)
fuzz_default_runs=1000000
fuzz() {
    local dir=build/fuzz
    CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_FUZZERS=ON \
        -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF >/dev/null
    cmake --build "$dir" --target fuzzers -j "$jobs"
    for source in tests/fuzz/*.cpp; do
        local name
        name=$(basename "$source" .cpp)
        local found=$dir/found/$name failures=$dir/failures/$name
        rm -rf "$found" && mkdir -p "$found" "$failures"
        local runs=${FUZZ_RUNS:-${fuzz_runs[$name]:-$fuzz_default_runs}}
        echo "fuzz_$name: $runs inputs"
        # New inputs go to the first folder, so the seed corpus stays as it is.
        if ! "$dir/fuzz_$name" -runs="$runs" -seed=1 -max_total_time=150 -print_final_stats=1 \
            -artifact_prefix="$failures/" "$found" "tests/fuzz/corpus/$name" 2>"$dir/fuzz_$name.log"; then
            tail -n 30 "$dir/fuzz_$name.log" >&2
            echo "fuzz_$name failed; the input is in $failures/. Once it is mended, copy it to" \
                "tests/fuzz/regressions/$name/ so that it stays a test." >&2
            exit 1
        fi
        grep -E "DONE|stat::number_of_executed_units" "$dir/fuzz_$name.log" || true
        passed=$((passed + 1))
    done
}

# The page in Chromium (web/test.sh), or why it was skipped.
page_test() {
    mkdir -p build/web
    web/test.sh | tee build/web/page-test.log
    local count
    count=$(sed -n 's/^# pass \([0-9]*\)$/\1/p' build/web/page-test.log)
    passed=$((passed + ${count:-0}))
}

# The sources as .clang-format writes them: a failure names the files to format.
check_format() {
    local unformatted
    unformatted=$(find engine platform game content app tests bench -name '*.h' -o -name '*.cpp' |
        sort | xargs clang-format --dry-run 2>&1 | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning:.*/\1/p' | sort -u)
    if [ -n "$unformatted" ]; then
        echo "Not formatted (run clang-format -i on them):" $unformatted >&2
        exit 1
    fi
    echo "Formatting: every source as .clang-format writes it."
}

check_format
build build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo
page_test
scripts/tidy.sh build/release
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    build build/sanitize -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCHMARKS=OFF
fuzz
echo "All tests passed (release and sanitizer builds, fuzz targets, the page)."
echo "Tests: $passed passed, 0 failed"
