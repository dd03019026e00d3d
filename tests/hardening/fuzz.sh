#!/usr/bin/env bash
# Runs one fuzz target for a bounded time on a working corpus that starts from the committed
# seeds; fails when the target crashes, leaks, breaks a check or exceeds the per-input timeout,
# and otherwise prints how much it ran.
#   fuzz.sh TARGET SEEDS WORKDIR SECONDS TIMEOUT
set -euo pipefail
target=$1 seeds=$2 work=$3 seconds=$4 timeout=$5
name=$(basename "$target")
mkdir -p "$work/corpus" "$work/artifacts"
log=$work/fuzz.log
if ! "$target" -max_total_time="$seconds" -timeout="$timeout" -rss_limit_mb=2048 \
     -print_final_stats=1 -artifact_prefix="$work/artifacts/" "$work/corpus" "$seeds" \
     >"$log" 2>&1; then
  tail -n 80 "$log"
  echo "$name: FAILED; the input that broke it is in $work/artifacts/" >&2
  exit 1
fi
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "$name: $runs executions in ${seconds} s, no failure; corpus $(ls "$work/corpus" | wc -l) inputs"
grep -E '^#[0-9]+[[:space:]]+DONE' "$log" || true
