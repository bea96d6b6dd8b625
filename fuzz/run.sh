#!/usr/bin/env bash
# Runs every fuzzer side by side, one process each, for SECONDS (default ten
# minutes), starting from the seed corpus in fuzz/corpus/<target>/. New
# inputs go to a scratch folder, the seed corpus stays as it is; crashes are
# kept (fork mode: a crash is saved and the fuzzer goes on) as
# <out>/<target>/crash-*. Copy a crash into fuzz/corpus/<target>/ once its
# mend is in, and the corpus test replays it from then on.
#
#   fuzz/run.sh build-fuzz 600 [OUT]
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
build="${1:?the fuzz build folder (cmake -DTRAINRIDE_FUZZ=ON)}"
seconds="${2:-600}"
out="${3:-$build/fuzz-runs}"

pids=()
for target in assets save sim; do
    mkdir -p "$out/$target/found"
    "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 -timeout=10 \
        -rss_limit_mb=2048 -max_total_time="$seconds" -artifact_prefix="$out/$target/" \
        "$out/$target/found" "$here/corpus/$target" >"$out/$target/log" 2>&1 &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
for target in assets save sim; do
    crashes=$(find "$out/$target" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'oom-*' -o -maxdepth 1 -name 'timeout-*' | wc -l)
    echo "$target: $(grep -o 'cov: [0-9]*' "$out/$target/log" | tail -1), $(ls "$out/$target/found" | wc -l) inputs kept," \
         "$crashes crashes/ooms/timeouts ($out/$target)"
done
exit $status
