#!/usr/bin/env bash
# The window at other scales than 1, through the real window: the size `auto` picks from the
# screen, presses on cells and buttons at the places drawn at scales 1.5 and 2 and after a
# resize, the plain window's size hints, and a scale too large for the screen. Run inside xvfb-run
# from the repository root, on a screen of 3840 x 2160 ("large") or 1280 x 800 ("small").
# Usage: scale.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR large|small
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4 SCREEN=$5
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"

# Window pixels of the frame at scale S placed at ORIGIN_X, ORIGIN_Y: a length of the 800 x 620
# window rounded as the layout rounds it, and an intersection of the board of spacing SP.
S=1 ORIGIN_X=0 ORIGIN_Y=0
px() { awk -v s="$S" -v v="$1" 'BEGIN { x = v * s; printf "%d", int(x + 0.5) }'; }
wx() { echo $((ORIGIN_X + $(px "$1"))); }
wy() { echo $((ORIGIN_Y + $(px "$1"))); }
line() {  # line SP K: the window's x of line K (0-based) on the board of spacing SP, origin aside
  local sp
  sp=$(awk -v s="$S" -v v="$1" 'BEGIN { printf "%d", int(v * s) }')
  echo $(($(px 15) + $(px 25) + $2 * sp))
}
press() { click "$(wx "$1")" "$(wy "$2")"; }  # press X Y: at (X, Y) of the 800 x 620 window
press_cell() {  # press_cell SP COL ROW
  click $((ORIGIN_X + $(line "$1" "$2"))) $((ORIGIN_Y + $(line "$1" "$3")))
}
red_at_cell() {  # red_at_cell NAME SP COL ROW: the red of a stone a little off its intersection
  local d
  d=$(px 4)
  colour_at "$1" $((ORIGIN_X + $(line "$2" "$3") + d)) $((ORIGIN_Y + $(line "$2" "$4") + d)) |
    cut -d' ' -f1
}

window_size() { xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
hints() { xprop -id "$WIN" WM_NORMAL_HINTS; }
expect_resizable() {
  hints | grep -q 'program specified minimum size: 800 by 620' || fail "no minimum size 800 x 620: $(hints)"
  ! hints | grep -q 'maximum size' || fail "a resizable window has a maximum size: $(hints)"
}

# Through the start screen to a game: the player WHITE (the engine opens), the standard's option
# at X Y, Enter; then a stone on the cell (COL, ROW), answered.
play_a_stone() {  # play_a_stone NAME OPTION_X OPTION_Y SP COL ROW SEPARATORS_BEFORE
  press 460 335
  press "$2" "$3"
  keys Return
  press_cell "$4" "$5" "$6"
  wait_separators $(($7 + 1))
  sleep 0.3
  shot "$1"
  png "$1"
  local r
  r=$(red_at_cell "$1" "$4" "$5" "$6")
  [ "$r" -gt 150 ] || fail "$1: no white stone at ($5, $6) (red $r)"
  [ "$(count_colour "$1" "$ORIGIN_X,$ORIGIN_Y,$(px 605),$(px 605)" 128,0,128)" -gt 20 ] ||
    fail "$1: no last-move marker"
}

# FF at its drawn place ends the game: RESTART shows.
press_ff() {  # press_ff NAME
  press 655 175
  shot "$1"
  expect_colour "$1" "$(wx 700)" "$(wy 545)" "253 151 87" "RESTART button after FF"
}

if [ "$SCREEN" = small ]; then
  # The plain window keeps its one size.
  start_game
  wait_first_frame
  [ "$(window_size)" = 800x620 ] || fail "plain window is $(window_size)"
  hints | grep -q 'program specified maximum size: 800 by 620' || fail "plain window resizable: $(hints)"
  shot plain
  close_game
  # auto on 1280 x 800: 1 (1000 x 775 would pass 85 % of 800), but resizable, and the same frame.
  GAME_ARGS=(--scale=auto)
  start_game
  wait_first_frame
  [ "$(window_size)" = 800x620 ] || fail "auto on 1280 x 800 chose $(window_size)"
  expect_resizable
  shot auto
  # The name's caret blinks, and the two shots may catch it in either phase: every other pixel
  # must be the same.
  [ "$(differ plain auto 0,0,800,620)" -eq "$(differ plain auto 176,228,14,44)" ] ||
    fail "auto at scale 1 draws another frame"
  close_game
  # --scale=1.5 on 1280 x 800: 1200 x 930 would leave the screen, so 1.25 opens, and says so.
  GAME_ARGS=(--scale=1.5)
  start_game
  wait_first_frame
  [ "$(window_size)" = 1000x775 ] || fail "--scale=1.5 on 1280 x 800 gave $(window_size)"
  close_game
  [ "$(cat "$SHOTS/stderr.txt")" = "gobang: scale 1.5: its 1200 x 930 window does not fit the display's usable area of 1280 x 800; scale 1.25 is used" ] ||
    fail "stderr: $(cat "$SHOTS/stderr.txt")"
  exit 0
fi

# auto on 3840 x 2160: 2 (3 would pass 85 % of 2160).
GAME_ARGS=(--scale=auto)
start_game
wait_first_frame
[ "$(window_size)" = 1600x1240 ] || fail "auto on 3840 x 2160 chose $(window_size)"
expect_resizable
S=2
shot start2
png start2
expect_colour start2 "$(wx 291)" "$(wy 335)" "128 0 128" "outline round BLACK"
play_a_stone game2 240 435 39 10 7 0
press_ff over2

# Resized to a wide window: the frame fills its height, centred between bars of the panel colour.
xdotool windowsize "$WIN" 2000 1000
sleep 1
[ "$(window_size)" = 2000x1000 ] || fail "resize gave $(window_size)"
S=$(awk 'BEGIN { printf "%.17g", 1000 / 620 }')
ORIGIN_X=$(((2000 - $(px 800)) / 2)) ORIGIN_Y=0
shot resized
png resized
expect_colour resized 5 500 "214 132 56" "left bar"
expect_colour resized 1995 500 "214 132 56" "right bar"
expect_colour resized "$(wx 700)" "$(wy 545)" "253 151 87" "RESTART button after the resize"
# RESTART, then a game on the 20 x 20 board.
press 700 565
shot restarted
expect_colour restarted "$(wx 5)" "$(wy 5)" "140 109 81" "dimmed start screen"
play_a_stone game_resized 560 435 29 12 5 1
close_game

# --scale=1.5: 1200 x 930, the 19 x 19 board.
GAME_ARGS=(--scale=1.5)
S=1.5 ORIGIN_X=0 ORIGIN_Y=0
start_game
wait_first_frame
[ "$(window_size)" = 1200x930 ] || fail "--scale=1.5 gave $(window_size)"
expect_resizable
play_a_stone game15 400 435 30 3 14 0
press_ff over15
close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
