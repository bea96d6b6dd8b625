#!/bin/bash
# Steady-state instructions per ride frame step, by function: runs the ride
# under callgrind for 3600 and 3660 s of ride time and prints the difference
# per frame (3600 frames), inclusive and exclusive, so warm-up costs cancel.
# Usage: bench/steady-profile.sh BUILD_DIR [OUT_DIR]
#   BUILD_DIR: a RelWithDebInfo build with `trainride` built (line tables for
#   the names); OUT_DIR defaults to /tmp/steady. Needs valgrind.
set -e
build=$1; out=${2:-/tmp/steady}; mkdir -p "$out"
for n in 3600 3660; do
  printf 'device language=ja seed=1\nboot MainScene\nframe\ntap tag=mascon_btn\nframe 10\nwait %s\n' $n > "$out/s$n.sim"
  valgrind --tool=callgrind --callgrind-out-file="$out/cg$n.out" --toggle-collect='engine::Engine::step(double)' \
    "$build/trainride" sim "$out/s$n.sim" >/dev/null 2>"$out/cg$n.err" &
done
wait
for n in 3600 3660; do
  for kind in inc exc; do
    flag=; [ $kind = inc ] && flag=--inclusive=yes
    callgrind_annotate $flag --threshold=100 "$out/cg$n.out" 2>/dev/null | grep -v '=>' | grep -E '^ *[0-9,]+ \(' \
      | sed -E 's/^ *([0-9,]+) \([^)]*\) +/\1\t/' | sed 's/ \[\/.*//' > "$out/$kind$n.txt"
  done
done
python3 - "$out" <<'PY'
import sys
out=sys.argv[1]
def load(f):
    d={}
    for l in open(f):
        p=l.rstrip('\n').split('\t',1)
        if len(p)==2: d[p[1]]=d.get(p[1],0)+int(p[0].replace(',',''))
    return d
for kind in ('inc','exc'):
    a=load(f'{out}/{kind}3600.txt'); b=load(f'{out}/{kind}3660.txt')
    rows=sorted(((b.get(k,0)-a.get(k,0))/3600,k) for k in b); rows.reverse()
    print('=====',kind,'(instructions per frame step)')
    for v,k in rows[:50]: print(f"{v:8.0f}  {k[:150]}")
PY
