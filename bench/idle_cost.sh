#!/usr/bin/env bash
# What the game costs at rest: the processor time of its own process (utime + stime from
# /proc/PID/stat) over a quiet interval, as a share of one core, on the start screen, in a game
# and after it; and its peak memory (VmHWM). The game runs under Xvfb in the environment users
# have (no SDL variables set), from the source tree so that it finds img/.
#   bench/idle_cost.sh [GOBANG] [SECONDS]     (defaults: build/gobang, 15)
# Needs xvfb-run and xdotool. Prints one line per state and exits 1 when a target is missed
# (at most 0.2 % of a core, less than 40 MB).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
gobang=$(realpath "${1:-$root/build/gobang}")
seconds=${2:-15}
if [ -z "${IDLE_COST_IN_XVFB:-}" ]; then
  exec env IDLE_COST_IN_XVFB=1 xvfb-run -a -s "-screen 0 1024x768x24 -noreset" "$0" "$gobang" "$seconds"
fi

work=$(mktemp -d)
cd "$root"
"$gobang" >"$work/stdout" 2>"$work/stderr" &
pid=$!
trap 'kill $pid 2>/dev/null || true; rm -rf "$work"' EXIT
win=$(timeout 20 xdotool search --sync --onlyvisible --pid "$pid" | head -1)
[ -n "$win" ] || { echo "idle_cost: no window appeared" >&2; exit 2; }
sleep 2  # the first frames and the window manager's events

ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
status=0
measure() {  # measure STATE
  sleep 1
  local t0 t1 percent peak
  t0=$(ticks)
  sleep "$seconds"
  t1=$(ticks)
  percent=$(awk -v d=$((t1 - t0)) -v hz="$hz" -v s="$seconds" 'BEGIN {printf "%.2f", 100 * d / hz / s}')
  peak=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status")
  printf '%-12s cpu %5s %% of a core over %s s (%d ticks)   peak memory %d kB   threads %s\n' \
    "$1" "$percent" "$seconds" $((t1 - t0)) "$peak" "$(awk '/^Threads:/ {print $2}' "/proc/$pid/status")"
  awk -v p="$percent" 'BEGIN {exit !(p > 0.2)}' && status=1
  [ "$peak" -lt 40960 ] || status=1
}
separators() { grep -c '^——————————————————————————————————$' "$work/stdout" || true; }

measure "start screen"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key Return
sleep 0.3
xdotool mousemove --window "$win" 40 40 click 1
for _ in $(seq 1 600); do [ "$(separators)" -ge 1 ] && break; sleep 0.1; done
measure "game"
xdotool mousemove --window "$win" 650 170 click 1  # FF
measure "game over"
exit $status
