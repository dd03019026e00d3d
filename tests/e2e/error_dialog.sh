#!/usr/bin/env bash
# With --error-dialog a start-up failure also shows in a message box titled "gobang": the box
# holds the game until it is closed (window close button, OK, Return), then the game exits with
# status 1. Without the flag no box shows. A bad settings line shows in the box as well, and once
# the box is closed the game starts. Run inside xvfb-run, with XDG_CONFIG_HOME set to a scratch
# folder.
# Usage: error_dialog.sh GOBANG XWD_TOOL X_CLOSE DIR IMG_DIR
set -euo pipefail
XWD_TOOL=$(realpath "$2") X_CLOSE=$(realpath "$3") SHOTS=$4 IMG=$(realpath "$5")
rm -rf "$SHOTS"
mkdir -p "$SHOTS/bin"
# A lone copy of the game, run where there is no img/ either: no data folder can be found.
GOBANG=$(realpath "$SHOTS")/bin/gobang
cp "$1" "$GOBANG"
source "$(dirname "$0")/lib.sh"
cd "$SHOTS"
here=$(pwd -P)

expected="gobang: img/guess_data.txt: not found in any data folder (tried $here/img/, $here/bin/img/, $here/share/games/gobang/img/)"

# Without the flag: stderr only, at once.
status=0
timeout 20 "$GOBANG" >out.txt 2>err.txt || status=$?
[ "$status" -eq 1 ] || fail "without --error-dialog: exit status $status"
[ "$(cat err.txt)" = "$expected" ] || fail "without --error-dialog: stderr '$(cat err.txt)'"

# Starts the game with the flag; sets GAME_PID and WIN to the box.
open_box() {
  "$GOBANG" --error-dialog "$@" >out.txt 2>err.txt &
  GAME_PID=$!
  # The box's WM_NAME is of type UTF8_STRING, which xdotool's search by name does not read; the
  # window tree lists it by its title.
  WIN=
  for i in $(seq 1 100); do
    WIN=$(xwininfo -root -tree | awk '$2 == "\"gobang\":" {print $1; exit}')
    [ -n "$WIN" ] && break
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended without a box: $(cat err.txt)"
    sleep 0.2
  done
  [ -n "$WIN" ] || fail "no message box appeared: $(cat err.txt)"
  # Listed is not yet shown: clicks and keys reach it once it is mapped.
  for i in $(seq 1 100); do
    xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' && break
    sleep 0.1
  done
  xwininfo -id "$WIN" | grep -q 'Map State: IsViewable' || fail "the box was never shown"
  [ "$(xdotool getwindowname "$WIN")" = gobang ] || fail "box titled '$(xdotool getwindowname "$WIN")'"
}

# Sets w and h to the box's size.
box_size() {
  local size
  size=$(xwininfo -id "$WIN" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w "," h}')
  w=${size%,*} h=${size#*,}
}

# expect_closed HOW: the game ends with status 1 once its box is gone.
expect_closed() {
  local status=0
  timeout 20 tail --pid="$GAME_PID" -f /dev/null || fail "the game did not end after its box was closed by $1"
  wait "$GAME_PID" || status=$?
  [ "$status" -eq 1 ] || fail "after the box was closed by $1: exit status $status"
}

open_box
# The box holds the game; the line is on stderr already.
sleep 0.3
kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended with the box still open"
[ "$(cat err.txt)" = "$expected" ] || fail "with --error-dialog: stderr '$(cat err.txt)'"
shot box
png box
# The box is no blank window: the message shows in light text on dark grey, broken into lines
# that fit on the screen, and so does the OK button's outline.
box_size
screen_w=$(xwininfo -root | awk '/Width:/ {print $2}')
[ "$w" -le "$screen_w" ] || fail "the box is $w pixels wide, wider than the screen"
[ "$(count_colour box "0,0,$w,$h" 235,235,235)" -gt 500 ] || fail "the box shows no text"
[ "$(count_colour box "0,0,$w,$h" 48,48,48)" -gt $((w * h / 2)) ] || fail "the box has no dark ground"
"$X_CLOSE" "$WIN" || fail "could not ask the box to close"
expect_closed "its close button"

# The keyboard and the OK button close it too.
open_box
keys Return
expect_closed "Return"
open_box
# OK sits in the bottom right corner, 20 pixels in from both edges.
box_size
click $((w - 60)) $((h - 35))
expect_closed "a click on OK"
echo "message box '$(cat err.txt)' shown, closed three ways, exit status 1"

# A bad line in the settings file: the box names it, and closing the box lets the game start.
case "${XDG_CONFIG_HOME:-}" in
  /*) ;;
  *) fail "XDG_CONFIG_HOME must name a scratch folder" ;;
esac
mkdir -p "$XDG_CONFIG_HOME/gobang" "$SHOTS/play"
printf 'hint = perhaps\n' >"$XDG_CONFIG_HOME/gobang/gobang.conf"
cp -r "$IMG" "$SHOTS/play/img"
cd "$SHOTS/play"
open_box
expected="gobang: $XDG_CONFIG_HOME/gobang/gobang.conf: line 1: hint must be yes or no, not 'perhaps'"
[ "$(cat err.txt)" = "$expected" ] || fail "bad settings line: stderr '$(cat err.txt)'"
sleep 0.3
shot settings_box
png settings_box
box_size
[ "$(count_colour settings_box "0,0,$w,$h" 235,235,235)" -gt 500 ] || fail "the settings box shows no text"
keys Return
WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" | head -1) ||
  fail "no game window after the settings box"
wait_first_frame
close_game
rm "$XDG_CONFIG_HOME/gobang/gobang.conf"
echo "bad settings line shown in the box, then the game started and closed with status 0"
