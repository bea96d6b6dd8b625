#!/usr/bin/env bash
# The window backend is a module of its own that only a window run opens:
# a headless run and the asset check load no SDL library, and a program whose
# module is missing says so on one line.
#
#   tests/window/window-module.sh TRAINRIDE_BINARY MODULE_FILE ASSETS
set -euo pipefail

binary=$1
module=$2
assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

[ -f "$module" ] || fail "no window module at $module"
if readelf -d "$binary" 2>/dev/null | grep -q 'NEEDED.*SDL'; then fail "the program itself needs SDL"; fi

# The dynamic loader lists every library it loads.
printf 'boot MainScene\nframe\nquit\n' >"$work/start.sim"
LD_DEBUG=libs "$binary" --assets "$assets" sim "$work/start.sim" >"$work/sim.out" 2>"$work/sim.libs" ||
  { tail -n 5 "$work/sim.out" "$work/sim.libs"; fail "the headless run"; }
LD_DEBUG=libs "$binary" --assets "$assets" check-assets >"$work/check.out" 2>"$work/check.libs" ||
  { cat "$work/check.out"; fail "check-assets"; }
for run in sim check; do
  grep -q 'calling init:' "$work/$run.libs" || fail "LD_DEBUG gave no list of libraries"
  if grep -i 'calling init:.*sdl\|trainride-window' "$work/$run.libs"; then fail "the $run run loads SDL"; fi
done

# Without its module, a window run stops with one line that names it.
mkdir "$work/alone"
cp "$binary" "$work/alone/"
status=0
"$work/alone/$(basename "$binary")" --assets "$assets" >"$work/alone.out" 2>"$work/alone.err" || status=$?
[ "$status" -eq 1 ] || fail "a missing window module exits with $status, not 1"
[ "$(wc -l <"$work/alone.err")" -eq 1 ] || fail "a missing window module is not one line: $(cat "$work/alone.err")"
grep -qF "$(basename "$module")" "$work/alone.err" || fail "the message names not the module: $(cat "$work/alone.err")"
echo "headless runs load no SDL; without the module: $(cat "$work/alone.err")"
