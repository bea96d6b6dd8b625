#!/usr/bin/env bash
# Plays the game in a real X window for a few seconds (a virtual X server,
# with Mesa's OpenGL behind SDL's accelerated renderer), then ends it with
# SIGTERM the way a desktop session does. It must keep drawing without a
# crash, save its store and exit with status 0.
#
#   tests/window/xvfb-smoke.sh TRAINRIDE_BINARY [SCENE]
#
# Exit status 77 (a skip for CTest) when Xvfb is not installed.
set -euo pipefail

binary=$1
scene=${2:-}
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (tools/setup-debian.sh installs it): skipped"; exit 77; }

source "$(dirname "$0")/xvfb-lib.sh"
start_xvfb 1280x720
display=$DISPLAY

args=(--prefs "$work/prefs.json")
[ -n "$scene" ] && args+=(--scene "$scene")
# The system's OpenGL keeps some memory to the end; in a sanitizer build that
# is not the game's leak to report.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$binary" "${args[@]}" >"$work/output.txt" 2>&1 &
game=$!

for _ in $(seq 200); do grep -q "^scene: " "$work/output.txt" && break; sleep 0.05; done
grep -q "^scene: " "$work/output.txt" || { echo "the game did not start:"; cat "$work/output.txt"; exit 1; }
sleep 2  # a couple of seconds of frames
kill -0 "$game" 2>/dev/null || { echo "the game ended by itself:"; cat "$work/output.txt"; exit 1; }
# The game may save on its own; the save on quit must come after this.
saved_before=$(stat -c '%.9Y' "$work/prefs.json" 2>/dev/null || echo 0)
sleep 0.05

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { echo "exit status $status:"; cat "$work/output.txt"; exit 1; }
saved_after=$(stat -c '%.9Y' "$work/prefs.json" 2>/dev/null || echo 0)
[ "$saved_after" != "$saved_before" ] || { echo "the store was not saved on SIGTERM:"; cat "$work/output.txt"; exit 1; }
echo "played in an X window on $display and quit cleanly on SIGTERM"
