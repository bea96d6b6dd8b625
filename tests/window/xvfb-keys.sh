#!/usr/bin/env bash
# The game's keys in a real X window (a virtual X server without a window
# manager), pressed the way a keyboard does (XTEST, through xdotool):
# a tap of Esc does not quit, F11 and Alt+Enter fill the screen, P pauses and goes on,
# and Esc held for two seconds quits with status 0 and saves the store.
#
#   tests/window/xvfb-keys.sh TRAINRIDE_BINARY
#
# Exit status 77 (a skip for CTest) when Xvfb or xdotool is not installed.
set -euo pipefail

binary=$1
command -v Xvfb >/dev/null || { echo "Xvfb is not installed (tools/setup-debian.sh installs it): skipped"; exit 77; }
command -v xdotool >/dev/null || { echo "xdotool is not installed (tools/setup-debian.sh installs it): skipped"; exit 77; }

source "$(dirname "$0")/xvfb-lib.sh"
fail() { echo "$1"; echo "--- the game said:"; cat "$work/output.txt"; exit 1; }
said() { grep -q "$1" "$work/output.txt"; }
wait_for() {  # a line the game says, within about five seconds
  for _ in $(seq 100); do said "$1" && return 0; sleep 0.05; done
  return 1
}

start_xvfb 1600x900

SDL_AUDIODRIVER=dummy ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
  "$binary" --prefs "$work/prefs.json" --size 800x600 --lang en --scene MainScene >"$work/output.txt" 2>&1 &
game=$!
wait_for "^scene: " || fail "the game did not start"
window=""
for _ in $(seq 100); do
  window=$(xdotool search --pid "$game" 2>/dev/null | head -n1 || true)
  [ -z "$window" ] && window=$(xdotool search --name "$(basename "$binary")" 2>/dev/null | head -n1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || fail "no window to press keys in"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5

# A tap of Esc: the game goes on.
xdotool key Escape
sleep 1
kill -0 "$game" 2>/dev/null || fail "a tap of Esc ended the game"

# F11 and Alt+Enter: the window fills the screen, and again goes back.
size() { xdotool getwindowgeometry "$window" | sed -n 's/.*Geometry: //p'; }
xdotool key F11
for _ in $(seq 40); do [ "$(size)" = "1600x900" ] && break; sleep 0.05; done
[ "$(size)" = "1600x900" ] || fail "F11 gave a window of $(size), not the screen's 1600x900"
xdotool key F11
for _ in $(seq 40); do [ "$(size)" = "800x600" ] && break; sleep 0.05; done
[ "$(size)" = "800x600" ] || fail "F11 again gave $(size), not the 800x600 window"
xdotool key alt+Return
for _ in $(seq 40); do [ "$(size)" = "1600x900" ] && break; sleep 0.05; done
[ "$(size)" = "1600x900" ] || fail "Alt+Enter gave a window of $(size), not the screen's 1600x900"
xdotool key alt+Return
for _ in $(seq 40); do [ "$(size)" = "800x600" ] && break; sleep 0.05; done
[ "$(size)" = "800x600" ] || fail "Alt+Enter again gave $(size), not the 800x600 window"

# P pauses; P again goes on.
xdotool key p
wait_for "^note: paused" || fail "P did not pause"
xdotool key p
wait_for "^note: going on" || fail "P did not go on"
kill -0 "$game" 2>/dev/null || fail "the game ended while pausing"

# Esc held for two seconds quits, and saves on the way out.
saved_before=$(stat -c '%.9Y' "$work/prefs.json" 2>/dev/null || echo 0)
xdotool keydown Escape
sleep 2.6
xdotool keyup Escape
status=0
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.05; done
kill -0 "$game" 2>/dev/null && fail "Esc held for two seconds did not quit"
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || fail "exit status $status"
said "^note: Esc held: quitting" || fail "no note of the held Esc"
saved_after=$(stat -c '%.9Y' "$work/prefs.json" 2>/dev/null || echo 0)
[ "$saved_after" != "$saved_before" ] || fail "the store was not saved on quitting"
echo "Esc tapped and held, F11, Alt+Enter and P worked in an X window on $DISPLAY"
