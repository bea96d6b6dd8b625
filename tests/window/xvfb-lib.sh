# Sourced by the window tests: a virtual X server of its own for the test,
# and the clean-up of it and of the game when the test ends, however it ends.
#
#   start_xvfb WxH    sets DISPLAY and $work (a scratch folder); the caller sets $game to the game's pid

work=$(mktemp -d)
# The game keeps painted pictures in the user's cache folder: a test keeps its own.
export XDG_CACHE_HOME="$work/cache"
xvfb=""
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

start_xvfb() {
  # Xvfb picks a free display itself and says which.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  [ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
