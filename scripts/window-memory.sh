#!/usr/bin/env bash
# Resident memory of the game in a real window: the start menu, the empty room, and the room
# with 200 figures. Each case plays a scenario and reads the process's memory twice a second;
# the last reading before the scenario ends is printed, whole and for the malloc heap.
#
#   scripts/window-memory.sh [GAME] [extra game options]
#
# GAME defaults to build/release/winter-sandbox. Without a DISPLAY it starts Xvfb on :99
# (WINDOW_MEMORY_DISPLAY changes the number). SDL_RENDER_DRIVER=software measures the software
# renderer in the window; --headless measures without one.
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/release/winter-sandbox}
shift $(( $# > 0 ? 1 : 0 ))
work=$(mktemp -d)
xvfb=""
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    export DISPLAY=:${WINDOW_MEMORY_DISPLAY:-99}
    Xvfb "$DISPLAY" -screen 0 1280x720x24 >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
fi

printf 'wait 20\n' >"$work/menu.txt"
printf 'press PlayButton\nwait 20\n' >"$work/room.txt"
{
    printf 'press PlayButton\nwait 1\n'
    looks=(Stick Stick2 Stick3)
    for i in $(seq 0 199); do printf 'press card:%s\nwait 0.15\n' "${looks[i % 3]}"; done
    printf 'wait 20\n'
} >"$work/figures200.txt"

# Resident kB of the process, and of its [heap] mapping.
resident() { awk '/^VmRSS/ {print $2}' "/proc/$1/status"; }
heap() { awk '/\[heap\]/ {h = 1; next} /^[0-9a-f]+-/ {h = 0} h && /^Rss:/ {print $2}' "/proc/$1/smaps"; }

for case in menu room figures200; do
    "$game" "$@" --seed 1 --settings-dir "$work/settings" --script "$work/$case.txt" \
        >"$work/$case.log" 2>&1 &
    pid=$!
    last=0 lastHeap=0
    while kill -0 "$pid" 2>/dev/null; do
        now=$(resident "$pid" 2>/dev/null || true)
        nowHeap=$(heap "$pid" 2>/dev/null || true)
        if [ -n "$now" ]; then last=$now lastHeap=${nowHeap:-0}; fi
        sleep 0.5
    done
    printf '%-10s %4d MiB resident, %4d MiB heap\n' "$case" $((last / 1024)) $((lastHeap / 1024))
done
