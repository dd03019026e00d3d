#!/usr/bin/env bash
# The plain game's side of the page's comparison: the native game with --classic in a real
# window, the start screen and a game in progress dumped to PNG, and its standard output, for
# page_test.js to compare the page with. Run inside xvfb-run from the repository root.
# Usage: native_game.sh GOBANG XWD_TOOL X_CLOSE OUT_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
source "$(dirname "$0")/../e2e/lib.sh"

GAME_ARGS=(--classic)
start_game
wait_first_frame
# The caret blinks: one dump in each of its phases, half a second apart.
shot start-a
sleep 0.5
shot start-b
png start-a
png start-b
# The moves of page_test.js's classic case: a name, WHITE, 15 x 15, Enter, two stones.
keys k e m space 4 2
click 460 345
click 240 435
keys Return
click 430 313
wait_separators 1
click 118 118
wait_separators 2
sleep 0.3
shot game
png game
close_game
