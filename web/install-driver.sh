#!/usr/bin/env bash
# Installs the page's browser driver (puppeteer-core, as web/test/package-lock.json pins it) into
# build/web/driver, once; it drives Debian's Chromium, never a browser of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
driver=build/web/driver
if ! cmp -s web/test/package-lock.json "$driver/package-lock.json"; then
    rm -rf "$driver" && mkdir -p "$driver"
    cp web/test/package.json web/test/package-lock.json "$driver/"
    npm ci --prefix "$driver" --no-audit --no-fund --loglevel=error
fi
