#!/usr/bin/env bash
# Closing the window ends the game with status 0 on the start screen, during a game and after it.
# Run inside xvfb-run from the repository root. Usage: close_states.sh GOBANG XWD_TOOL X_CLOSE DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"

for state in start playing over; do
  start_game
  wait_first_frame
  if [ "$state" != start ]; then
    keys Return
    click 40 40
    wait_separators 1
  fi
  [ "$state" = over ] && click 750 170   # PEACE
  close_game
  echo "closed in state $state: status 0"
done
