#!/usr/bin/env bash
# With --error-dialog a start-up failure also shows in a message box titled "gobang": the box
# holds the game until it is closed, then the game exits with status 1. Without the flag no box
# shows. Run inside xvfb-run. Usage: error_dialog.sh GOBANG XWD_TOOL X_CLOSE DIR
set -euo pipefail
XWD_TOOL=$(realpath "$2") X_CLOSE=$(realpath "$3") SHOTS=$4
rm -rf "$SHOTS"
mkdir -p "$SHOTS/bin"
# A lone copy of the game, run where there is no img/ either: no data folder can be found.
GOBANG=$(realpath "$SHOTS")/bin/gobang
cp "$1" "$GOBANG"
source "$(dirname "$0")/lib.sh"
cd "$SHOTS"
here=$(pwd)

expected="gobang: img/guess_data.txt: not found in any data folder (tried img/, $here/bin/img/, $here/share/games/gobang/img/)"

# Without the flag: stderr only, at once.
status=0
timeout 20 "$GOBANG" >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "without --error-dialog: exit status $status"
[ "$(cat err.txt)" = "$expected" ] || fail "without --error-dialog: stderr '$(cat err.txt)'"

"$GOBANG" --error-dialog >out.txt 2>err.txt &
GAME_PID=$!
# The box's WM_NAME is of type UTF8_STRING, which xdotool's search by name does not read; the
# window tree lists it by its title.
box=
for i in $(seq 1 100); do
  box=$(xwininfo -root -tree | awk '$2 == "\"gobang\":" {print $1; exit}')
  [ -n "$box" ] && break
  sleep 0.2
done
[ -n "$box" ] || fail "no message box appeared: $(cat err.txt)"
[ "$(xdotool getwindowname "$box")" = gobang ] || fail "box titled '$(xdotool getwindowname "$box")'"
# The box holds the game; the line is on stderr already.
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with the box still open"
[ "$(cat err.txt)" = "$expected" ] || fail "with --error-dialog: stderr '$(cat err.txt)'"
WIN=$box
shot box
png box
# The box is no blank window: its text shows, in SDL's light text colour on dark grey.
# A long message makes the box wider than the screen; only what the screen shows is dumped.
screen_w=$(xwininfo -root | awk '/Width:/ {print $2}')
size=$(xwininfo -id "$box" | awk -v sw="$screen_w" '/Absolute upper-left X:/ {x=$4}
  /Width:/ {w=$2} /Height:/ {h=$2}
  END {if (x < 0) {w += x}; if (w > sw) {w = sw}; print w "," h}')
[ "$(count_colour box "0,0,$size" 209,207,205)" -gt 200 ] || fail "the box shows no text"
"$X_CLOSE" "$box" || fail "could not ask the box to close"
status=0
timeout 20 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not end after its box closed"
wait "$GAME_PID" || status=$?
[ "$status" -eq 1 ] || fail "after the box: exit status $status"
echo "message box '$(cat err.txt)' shown, closed, exit status 1"
