#!/usr/bin/env bash
# Undo through the real window, as a new user meets it with `gobang --undo`: a mis-click taken
# back with Ctrl+Z, two turns taken back one after the other, and a game lost with FF reopened
# with the UNDO button. Run inside xvfb-run from the repository root.
# Usage: undo.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"
GAME_ARGS=(--undo)

# What stands on the board: the pixels of the board that differ from the empty board's dump.
stones_drawn() {  # stones_drawn NAME
  differ "$1" empty 15,15,590,590
}

start_game
wait_first_frame
keys Return   # the player black on 19 x 19: the player moves first
shot empty
png empty
expect_colour empty 620 505 "253 151 87" "UNDO button"
base=0

click 310 310  # (9, 9)
wait_separators 1
sleep 0.3
shot one_turn
[ "$(stones_drawn one_turn)" -gt "$base" ] || fail "no stones after the first turn"

keys ctrl+z
shot undone
png undone
[ "$(stones_drawn undone)" -eq "$base" ] || fail "Ctrl+Z left stones on the board"

# Two turns, then both taken back, one undo each.
click 340 340  # (10, 10)
wait_separators 2
click 280 400  # (8, 12)
wait_separators 3
sleep 0.3
shot two_turns
keys ctrl+z
shot one_back
keys ctrl+z
shot two_back
[ "$(stones_drawn one_back)" -lt "$(stones_drawn two_turns)" ] || fail "the first undo took nothing"
[ "$(stones_drawn two_back)" -eq "$base" ] || fail "two undos left stones"

# A lost game (FF) is reopened by the button: the result goes, RESTART with it.
click 430 310  # (13, 9)
wait_separators 4
sleep 0.3
click 650 170  # FF
shot lost
png lost
expect_colour lost 651 541 "253 151 87" "RESTART after FF"
click 650 515  # UNDO
shot reopened
png reopened
[ "$(colour_at reopened 651 541)" != "253 151 87" ] || fail "RESTART still shown after the undo"
[ "$(count_colour reopened 670,77,70,35 0,0,0)" -eq 0 ] || fail "the result still shows"
[ "$(stones_drawn reopened)" -gt "$base" ] || fail "the undo of FF took stones"
click 650 515  # and the turn before it
shot back_to_start
[ "$(stones_drawn back_to_start)" -eq "$base" ] || fail "the turn before FF is still there"

close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
