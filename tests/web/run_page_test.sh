#!/usr/bin/env bash
# Serves the page on a free port of 127.0.0.1 for one case of page_test.js, and stops the server
# after it. The classic case first runs the native game under a virtual X server
# (native_game.sh) for the page to be compared with.
# The thinking case compares the engine's replies with the native brain's beside GOBANG.
# Usage: run_page_test.sh PAGE_DIR NODE_MODULES OUT_DIR CASE [GOBANG XWD_TOOL X_CLOSE]
set -euo pipefail
PAGE=$1 MODULES=$2 OUT=$3 CASE=$4
HERE=$(cd "$(dirname "$0")" && pwd)
[ -f "$PAGE/index.html" ] || { echo "FAIL: no page in $PAGE (./build.sh web)" >&2; exit 1; }
rm -rf "$OUT"
mkdir -p "$OUT"

args=()
if [ "$CASE" = classic ]; then
  xvfb-run -a -s "-screen 0 1024x768x24 -noreset" \
    bash "$HERE/native_game.sh" "$5" "$6" "$7" "$OUT/native"
  args=("$OUT/native")
elif [ "$CASE" = thinking ]; then
  # The native brain, beside the native game.
  args=("$(dirname "$5")/pbrain-gobang")
fi

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$PAGE" >"$OUT/server.log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
port=
for _ in $(seq 1 100); do
  port=$(sed -n 's/.*port \([0-9][0-9]*\).*/\1/p' "$OUT/server.log" | head -n 1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "FAIL: the web server did not start: $(cat "$OUT/server.log")" >&2; exit 1; }
NODE_PATH="$MODULES" node "$HERE/page_test.js" "http://127.0.0.1:$port/" "$CASE" \
  ${args[@]+"${args[@]}"} "$OUT/page"
