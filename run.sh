#!/usr/bin/env bash
# Builds the game and starts it. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")"
# --web builds the page instead and serves it, printing the address to open on a phone; its
# other arguments go to the server (--port N, --host ADDRESS).
if [ "${1:-}" = "--web" ]; then
    shift
    scripts/install-deps.sh --web
    web/build.sh
    exec node web/server.mjs build/web/game "$@"
fi
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target winter-sandbox
exec build/release/winter-sandbox "$@"
