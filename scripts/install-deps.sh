#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, if any are missing. Safe to re-run.
# With --web it also tries the page's (Emscripten, Chromium and what their scripts use); a machine
# that cannot have them still builds and tests the desktop game, and the page test says why it
# was skipped.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    libbox2d-dev libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
    libcurl4-openssl-dev libssl-dev libjpeg-dev nlohmann-json3-dev fonts-dejavu-core
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    clang libclang-rt-14-dev clang-format clang-tidy
)
# The page: the compiler, the browser its test drives, the font subsetter, the source unpacker
# that builds its libraries from Debian's sources, and node with npm for the server and the test
# driver (a node of the machine's own stays).
web_packages=(emscripten chromium fonttools dpkg-dev)
command -v npm >/dev/null || web_packages+=(nodejs npm)

missing_of() {
    for p in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            echo "$p"
        fi
    done
}

# Installs the packages; false when that fails.
install_packages() {
    echo "Installing missing packages: $*"
    if [ "$(id -u)" -eq 0 ]; then
        as_root=()
    elif command -v sudo >/dev/null; then
        as_root=(sudo)
    else
        echo "Missing packages ($*); run this script as root or install sudo." >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    # Without --no-install-recommends Chromium and Emscripten bring a hundred packages more.
    "${as_root[@]}" apt-get install -y --no-install-recommends "$@" ||
        { "${as_root[@]}" apt-get update && "${as_root[@]}" apt-get install -y --no-install-recommends "$@"; }
}

mapfile -t missing < <(missing_of "${packages[@]}")
if [ ${#missing[@]} -gt 0 ]; then
    install_packages "${missing[@]}"
fi
if [ "${1:-}" = "--web" ]; then
    mapfile -t missing < <(missing_of "${web_packages[@]}")
    if [ ${#missing[@]} -gt 0 ] && ! install_packages "${missing[@]}"; then
        echo "The page's packages (${missing[*]}) could not be installed." >&2
    fi
fi
exit 0
