#!/usr/bin/env bash
# The page's test in the test command: builds the page, installs its browser driver into the build
# folder, and plays the page in Debian's Chromium with touches (web/test/page-test.mjs). Skipped,
# with the reason, where Emscripten or Chromium cannot be had.
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v emcc >/dev/null || missing+=("Emscripten (Debian's emscripten)")
[ -n "${CHROMIUM:-}" ] || command -v chromium >/dev/null || missing+=("Chromium (Debian's chromium)")
command -v npm >/dev/null || missing+=("npm")
if [ ${#missing[@]} -gt 0 ]; then
    echo "Page test skipped: this machine has no ${missing[*]}, and scripts/install-deps.sh --web could not install it."
    exit 0
fi

web/build.sh
web/install-driver.sh
node --test-reporter=tap web/test/page-test.mjs build/web/game build/web/driver
