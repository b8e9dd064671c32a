#!/usr/bin/env bash
# The page's benchmark beside the desktop's (web/bench.mjs): builds the page and the desktop's
# window benchmark, then measures both in one run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --web
web/build.sh >/dev/null
web/install-driver.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target window_bench >/dev/null
node web/bench.mjs build/web/game build/web/driver build/release/window_bench
