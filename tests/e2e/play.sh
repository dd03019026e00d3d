#!/usr/bin/env bash
# A whole game through the real window: name, side, standard, Enter, stones until the engine has
# answered, "FF", "RESTART", closing the window. Run inside xvfb-run from the repository root.
# Usage: play.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"

PURPLE=128,0,128
start_game
wait_first_frame
expect_software_present

name=$(xdotool getwindowname "$WIN")
[ "$name" = "TOLM·MARVENT - 5.7 By Kem Dorvel-Velsa" ] || fail "caption is '$name'"

# The start screen: white panel, the player black and 19 x 19 chosen.
shot start
png start
expect_colour start 160 200 "255 255 255" "white panel"
expect_colour start 290 335 "128 0 128" "outline round BLACK"
expect_colour start 340 435 "128 0 128" "outline round 19 x 19"

# A press inside the drawn 20 x 20 outline, left of its click area, chooses it.
click 505 435
shot outline20
expect_colour outline20 500 435 "128 0 128" "outline round 20 x 20"
[ "$(colour_at outline20 340 435)" != "128 0 128" ] || fail "19 x 19 still outlined"

# A name, the engine black (WHITE for the player), the 15 x 15 board.
keys k e m space 4 2
click 460 345
click 240 435
shot chosen
png chosen
expect_colour chosen 420 335 "128 0 128" "outline round WHITE"
expect_colour chosen 180 435 "128 0 128" "outline round 15 x 15"
[ "$(colour_at chosen 290 335)" != "128 0 128" ] || fail "BLACK still outlined"
[ "$(count_colour chosen 175,230,150,32 0,0,0)" -gt 20 ] || fail "typed name not shown"

# Enter: the engine opens at the centre (7, 7), with no separator.
keys Return
shot opened
expect_colour opened 5 5 "214 132 56" "background without the overlay"
r=$(colour_at opened 321 321 | cut -d' ' -f1)
[ "$r" -lt 90 ] || fail "no black stone at the centre (red $r)"
[ "$(separators)" -eq 0 ] || fail "a separator before any player stone"

# Two stones of the player, each answered by the engine.
click 430 313   # (10, 7)
wait_separators 1
click 118 118   # (2, 2)
wait_separators 2
expect_software_present
sleep 0.3
shot game15
png game15
r=$(colour_at game15 438 321 | cut -d' ' -f1)
[ "$r" -gt 150 ] || fail "no white stone of the player at (10, 7) (red $r)"
[ "$(count_colour game15 15,15,590,590 $PURPLE)" -gt 100 ] || fail "no last-move marker"
[ "$(count_colour game15 615,280,100,30 0,0,0)" -gt 20 ] || fail "no player name in the panel"

# FF: the engine, black, wins; RESTART appears.
click 650 170
shot over
png over
r=$(colour_at over 645 100 | cut -d' ' -f1)
[ "$r" -lt 90 ] || fail "no black stone in the result (red $r)"
[ "$(count_colour over 670,77,70,35 0,0,0)" -gt 20 ] || fail "no WIN"
expect_colour over 651 541 "253 151 87" "RESTART button"

# RESTART: the start screen again with the side and standard kept and the name cleared.
click 700 560
shot restarted
png restarted
expect_colour restarted 5 5 "140 109 81" "dimmed background"
expect_colour restarted 420 335 "128 0 128" "side kept"
expect_colour restarted 180 435 "128 0 128" "standard kept"
[ "$(count_colour restarted 195,230,150,32 0,0,0)" -eq 0 ] || fail "name not cleared"

close_game

# Exactly two separators: 34 em dashes, then four empty lines, at the very end.
[ "$(separators)" -eq 2 ] || fail "$(separators) separators, expected 2"
{ printf '\xe2\x80\x94%.0s' $(seq 34); printf '\n\n\n\n\n'; } >"$SHOTS/separator.txt"
tail -c "$(stat -c %s "$SHOTS/separator.txt")" "$SHOTS/stdout.txt" | cmp -s - "$SHOTS/separator.txt" ||
  fail "stdout does not end with the separator and four empty lines"
# The engine's own lines come before the separator of its first searched answer.
first=$(head -1 "$SHOTS/stdout.txt")
[[ "$first" =~ ^-?[0-9]+\ [0-9]+\ [0-9]+\ 0$ ]] || fail "stdout starts with '$first', not an engine line"
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
