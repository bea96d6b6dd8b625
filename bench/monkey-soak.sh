#!/usr/bin/env bash
# A long monkey soak: a million random events over every scene of the game,
# best run in the sanitizer build:
#
#   cmake -S . -B build-san -DTRAINRIDE_SANITIZE=ON && cmake --build build-san -j4
#   bench/monkey-soak.sh build-san            # or: BUILD EVENTS SEED
#
# Half the events start at the game's start scene (restarts then land in any
# scene); the other half is shared out among the scenes, each run booting only
# that one. Every run's figures and failing script are kept in the log folder;
# the last lines sum them up: crashes, sanitizer reports, failures, faults, the
# most objects seen and the range of the hearts.
set -uo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build-san}"
events="${2:-1000000}"
seed="${3:-1}"
logs="${SOAK_LOGS:-$build/monkey-soak}"
# Every fault is a failure. SOAK_TOLERATE may name faults (one text a line)
# to count instead, while a mend is on its way.
mapfile -t tolerated < <(printf '%s\n' "${SOAK_TOLERATE-}" | sed '/^$/d')
mkdir -p "$logs"

scenes=$(python3 - "$here/assets" <<'PY'
import json, pathlib, sys
for f in sorted(pathlib.Path(sys.argv[1]).rglob("*.json")):
    doc = json.loads(f.read_text())
    if isinstance(doc, dict) and isinstance(doc.get("scene"), dict):
        print(doc["scene"]["name"])
PY
)
count=$(echo "$scenes" | wc -w)
tolerate_args=()
for t in "${tolerated[@]}"; do tolerate_args+=(--tolerate-fault "$t"); done

run() {  # NAME EVENTS [--scene S]
    local name="$1" n="$2"; shift 2
    echo "== $name: $n events" >&2
    "$build/trainride" --assets "$here/assets" monkey --seed "$seed" --events "$n" \
        --out "$logs/$name-failure.sim" "${tolerate_args[@]}" "$@" >"$logs/$name.out" 2>"$logs/$name.err"
    echo "$?" >"$logs/$name.status"
    cat "$logs/$name.out"
}

run all $((events / 2))
for s in $scenes; do run "$s" $((events / 2 / count)) --scene "$s"; done

crashes=0; failures=0; reports=0; faults=0; objects=0; low=""; high=""
for status in "$logs"/*.status; do
    name=$(basename "$status" .status)
    code=$(cat "$status")
    if [ "$code" -eq 1 ]; then failures=$((failures + 1)); elif [ "$code" -ne 0 ]; then crashes=$((crashes + 1)); fi
    reports=$((reports + $(grep -c -E "ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error:" "$logs/$name.err")))
    read -r f o < <(sed -n 's/.*boots, \([0-9]*\) faults, at most \([0-9]*\) objects/\1 \2/p' "$logs/$name.out")
    faults=$((faults + ${f:-0})); [ "${o:-0}" -gt "$objects" ] && objects=$o
    read -r l h < <(sed -n 's/^monkey: SaveHeart from \(-\?[0-9]*\) to \(-\?[0-9]*\)/\1 \2/p' "$logs/$name.out")
    if [ -n "${l:-}" ]; then
        { [ -z "$low" ] || [ "$l" -lt "$low" ]; } && low=$l
        { [ -z "$high" ] || [ "$h" -gt "$high" ]; } && high=$h
    fi
done
echo "soak: $events events, seed $seed: $crashes crashes, $reports sanitizer reports, $failures failing runs," \
     "$faults faults (tolerated: $([ ${#tolerated[@]} -eq 0 ] && echo none || printf "\"%s\" " "${tolerated[@]}")), at most $objects objects, hearts $low..$high (logs: $logs)"
[ "$crashes" -eq 0 ] && [ "$failures" -eq 0 ] && [ "$reports" -eq 0 ]
