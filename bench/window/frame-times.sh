#!/bin/sh
# The game's frame time at 1280x720 as a player gets it, the median and the
# 99th percentile of 600 frames (a steady clock around each frame: events,
# step, drawing, presenting), in a real window under a virtual X server of
# its own and on the offscreen software renderer:
#   bench/window/frame-times.sh BUILD [FRAMES]
# BUILD is a build folder with bench/window_bench_child (a Release build for
# figures worth quoting). Needs Xvfb for the window.
set -eu
build=${1:?usage: frame-times.sh BUILD [FRAMES]}
frames=${2:-600}
child="$build/bench/window_bench_child"
assets="$(cd "$(dirname "$0")/../.." && pwd)/assets"
[ -x "$child" ] || { echo "no $child: build the target window_bench_child" >&2; exit 1; }

work=$(mktemp -d)
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT INT TERM

echo "load: $(uptime)"
"$child" frame-times "$assets" "$work/prefs-offscreen.json" "$frames" offscreen

if command -v Xvfb >/dev/null 2>&1; then
  Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  # No sound card is needed to time frames.
  DISPLAY=":$(head -n1 "$work/display")" SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} "$child" frame-times "$assets" "$work/prefs-window.json" "$frames" window
else
  echo "no Xvfb: the window's figures are left out" >&2
fi
