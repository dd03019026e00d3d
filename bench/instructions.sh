#!/usr/bin/env bash
# The engine's cost in instructions, which repeat where times do not: callgrind on the example
# reply (15 x 15, the engine opens, the player answers 10,7) and on `bench 8`.
#   bench/instructions.sh [PBRAIN]     (default: build/pbrain-gobang)
# Prints one line each, in millions of instructions. Needs valgrind. Run one at a time: a
# second callgrind on a shared machine changes nothing but the waiting.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
brain=$(realpath "${1:-$root/build/pbrain-gobang}")
command -v valgrind >/dev/null || { echo "instructions: valgrind is not installed" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

count() {  # count LABEL ARGS...: the instructions callgrind collected running the brain
  local label=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$work/out" "$brain" "$@" \
    >"$work/stdout" 2>"$work/stderr" <"$work/stdin" || {
    echo "instructions: $brain $* failed under callgrind" >&2
    cat "$work/stderr" >&2
    exit 1
  }
  awk -v label="$label" '/Collected :/ {printf "%-8s %8.1f M instructions\n", label, $NF / 1e6}' \
    "$work/stderr"
}

printf 'START 15\nBEGIN\nTURN 10,7\nEND\n' >"$work/stdin"
count example
: >"$work/stdin"
count "bench 8" bench 8
grep '^bench:' "$work/stdout"
