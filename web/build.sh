#!/usr/bin/env bash
# Builds the page: the game compiled by Emscripten into build/web/game (index.html,
# winter-sandbox.js, .wasm and .data), after the libraries it needs (built once, then kept).
set -euo pipefail
cd "$(dirname "$0")/.."
source web/emscripten-env.sh
if ! command -v emcc >/dev/null; then
    echo "web/build.sh: no Emscripten here; scripts/install-deps.sh --web installs Debian's." >&2
    exit 1
fi
jobs=${JOBS:-$(nproc)}
libraries=$PWD/build/web/libraries
web/build-libraries.sh "$libraries"
mkdir -p build/web
emcmake cmake -S . -B build/web/game -G Ninja -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON \
    -DCMAKE_PREFIX_PATH="$libraries" -DCMAKE_FIND_ROOT_PATH="$libraries" >build/web/configure.log 2>&1 ||
    { cat build/web/configure.log >&2; exit 1; }
cmake --build build/web/game -j "$jobs" --target winter-sandbox
