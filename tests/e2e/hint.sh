#!/usr/bin/env bash
# Hints through the real window, as a new user meets them with `gobang --hint`: H on the start
# screen types the name; in a game H and the HINT button each show a marker on an empty cell,
# which goes with the player's next stone. Run inside xvfb-run from the repository root, with
# XDG_CONFIG_HOME set to a scratch folder.
# Usage: hint.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"
case "${XDG_CONFIG_HOME:-}" in
  /*) ;;
  *) fail "XDG_CONFIG_HOME must name a scratch folder" ;;
esac
GAME_ARGS=(--hint)
GREEN=0,160,60
FACE="253 151 87"

markers() {  # markers NAME: the marker's pixels on the board
  count_colour "$1" 15,15,590,590 "$GREEN"
}

start_game
wait_first_frame
keys h
shot named
[ "$(count_colour named 175,230,150,32 0,0,0)" -gt 10 ] || fail "H did not type into the name"

keys Return   # the player black on 19 x 19: the player moves first
shot empty
png empty
expect_colour empty 720 505 "$FACE" "HINT button"
[ "$(colour_at empty 620 505)" != "$FACE" ] || fail "an UNDO button without the undo option"
[ "$(markers empty)" -eq 0 ] || fail "a marker before any hint"

# H on the empty board: the centre (9, 9), at once.
keys h
shot first_hint
png first_hint
expect_colour first_hint 310 310 "0 160 60" "the hint on the centre"
[ "$(markers first_hint)" -gt 50 ] || fail "the marker is too small"

# The player takes the hint; the marker goes with the stone.
click 310 310
wait_separators 1
sleep 0.3
shot took_hint
[ "$(markers took_hint)" -eq 0 ] || fail "the marker stayed after the player's stone"

# The HINT button: a marker somewhere else, on an empty cell; a stone elsewhere takes it away.
click 750 518
shot second_hint
png second_hint
[ "$(markers second_hint)" -gt 50 ] || fail "the HINT button showed no marker"
[ "$(colour_at second_hint 100 580)" != "0 160 60" ] || fail "the hint is on (2, 18) already"
click 100 580  # (2, 18), far from the play
wait_separators 2
sleep 0.3
shot moved_on
png moved_on
[ "$(markers moved_on)" -eq 0 ] || fail "the marker stayed after a stone elsewhere"

# The hint's searches write nothing: standard output holds the game engine's lines only.
[ "$(grep -c . "$SHOTS/stdout.txt")" -gt 2 ] || fail "no engine lines on standard output"
close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
