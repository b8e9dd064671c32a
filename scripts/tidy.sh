#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the game's own sources (engine, platform,
# game, content, app) and fails on any finding.
#
#   scripts/tidy.sh [BUILD_DIR]
#
# BUILD_DIR is a configured build with compile_commands.json, build/release by default; every
# source of ours that it compiles is checked, $(nproc) at a time. CLANG_TIDY picks another
# clang-tidy binary.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd -P)
build=${1:-$root/build/release}
clang_tidy=${CLANG_TIDY:-clang-tidy}

if [ ! -f "$build/compile_commands.json" ]; then
    echo "tidy: no $build/compile_commands.json; configure that build first" >&2
    exit 2
fi
build=$(cd "$build" && pwd -P)
command -v "$clang_tidy" >/dev/null || { echo "tidy: $clang_tidy not found" >&2; exit 2; }

# The database lists the tests and benchmarks too; only our own sources are checked. CMake writes
# one absolute "file" entry a line.
mapfile -t sources < <(grep -o '"file": *"[^"]*"' "$build/compile_commands.json" |
    sed 's/^"file": *"\(.*\)"$/\1/' |
    awk -v root="$root/" 'index($0, root) == 1 &&
        substr($0, length(root) + 1) ~ /^(engine|platform|game|content|app)\//' | sort -u)
if [ ${#sources[@]} -eq 0 ]; then
    echo "tidy: $build/compile_commands.json compiles none of $root's sources" >&2
    exit 2
fi

# A database older than the tree names sources that were moved or removed since.
gone=0
for source in "${sources[@]}"; do
    [ -f "$source" ] || { echo "tidy: $source is gone" >&2; gone=$(( gone + 1 )); }
done
if [ "$gone" -gt 0 ]; then
    echo "tidy: $build is older than the tree; re-run cmake there first" >&2
    exit 2
fi

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# One log per source, so that parallel runs never interleave their output; a source whose run
# fails (findings are errors through WarningsAsErrors) gets a .failed mark beside its log.
# The database holds g++'s commands, with -Werror in a WARNINGS_AS_ERRORS build: -Wno-error keeps
# clang's own compiler warnings, which differ from g++'s and are not among the checks, from
# turning into errors here.
tidy_one() {
    local log
    log="$logs/$(printf '%s' "${1#"$root"/}" | tr / _).log"
    "$clang_tidy" -p "$build" --quiet --extra-arg=-Wno-error "$1" >"$log" 2>&1 ||
        : >"$log.failed"
}
export -f tidy_one
export root build clang_tidy logs

start=$SECONDS
printf '%s\0' "${sources[@]}" | xargs -0 -n 1 -P "$(nproc)" bash -c 'tidy_one "$1"' _
elapsed=$(( SECONDS - start ))

# A finding in a header shows up once for every source that includes it: print each one once,
# with its notes and code lines, and leave out clang's tallies of warnings.
report=$logs/report.txt
for log in "$logs"/*.log; do
    cat "$log"
done | awk '
    /^[^ ]+:[0-9]+:[0-9]+: (warning|error): / { shown = !seen[$0]++ }
    /^[0-9]+ (warning|error)s? .*generated\.$|treated as errors$|^Error while processing / { next }
    shown' >"$report"
cat "$report"
findings=$(grep -cE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "$report" || true)
failed=$(find "$logs" -name '*.failed' | wc -l)

# A run that failed without a finding (a crash, a flag clang does not know) is shown whole.
for mark in "$logs"/*.failed; do
    [ -e "$mark" ] || continue
    grep -qE '^[^ ]+:[0-9]+:[0-9]+: (warning|error): ' "${mark%.failed}" || cat "${mark%.failed}"
done

echo "tidy: $findings findings, $failed of ${#sources[@]} sources failed, ${elapsed}s on $(nproc) jobs"
[ "$findings" -eq 0 ] && [ "$failed" -eq 0 ]
