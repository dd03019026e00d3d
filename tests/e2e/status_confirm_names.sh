#!/usr/bin/env bash
# The status, confirm and text_input options through the real window, as a new user meets them:
# whose move it is, a question before resigning or offering a draw (a press dragged off FF asks
# nothing), a draw declined while the engine is ahead and accepted while the game is level, the
# engine's five marked with the result in words and FF and PEACE faded; and a name typed with
# capitals, punctuation and accents, cut where its panel line ends, started with Keypad Enter.
# Run inside xvfb-run from the repository root.
# Usage: status_confirm_names.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"

at() { echo $((40 + 30 * $1)); }  # the window position of line k on the 19 x 19 board
play() {  # play ROW COL N: the player's stone, then the engine's N-th answer
  click "$(at "$2")" "$(at "$1")"
  wait_separators "$3"
  sleep 0.2
}
ink() {  # ink NAME X,Y,W,H: how many black text pixels the box holds
  count_colour "$1" "$2" 0,0,0
}
dark() {  # dark NAME X Y: true when the pixel is dark (a black stone's centre)
  [ "$(colour_at "$1" "$2" "$3" | cut -d' ' -f1)" -lt 120 ]
}
FF_X=655 FF_Y=175 PEACE_X=750 PEACE_Y=175 YES_X=240 YES_Y=337
STONE_X=639 STONE_Y=94          # the middle of the status line's stone
WORDS=665,77,135,38             # the status line's and the result's words
DECLINED=615,118,185,30
QUESTION_EDGE_X=161 QUESTION_EDGE_Y=310

# ---- status and confirm: a level game drawn, then a game the engine wins -------------------
GAME_ARGS=(--status --confirm)
start_game
wait_first_frame
keys Return   # the player black on 19 x 19
shot your_move
png your_move
dark your_move $STONE_X $STONE_Y || fail "the status line shows no black stone for the player"
[ "$(ink your_move $WORDS)" -gt 0 ] || fail "no words on the status line"

# A press on FF dragged off before the release asks nothing and ends nothing.
xdotool mousemove --window "$WIN" $FF_X $FF_Y mousedown 1 mousemove --window "$WIN" 400 450 mouseup 1
sleep 0.2
shot dragged_off
expect_colour dragged_off $QUESTION_EDGE_X $QUESTION_EDGE_Y "$(colour_at your_move $QUESTION_EDGE_X $QUESTION_EDGE_Y)" "the board after a press dragged off FF"
expect_colour dragged_off 651 541 "214 132 56" "no RESTART after a press dragged off FF"

# FF asks; Escape answers No and the game goes on.
click $FF_X $FF_Y
shot ask_resign
png ask_resign
expect_colour ask_resign $QUESTION_EDGE_X $QUESTION_EDGE_Y "128 0 128" "the question's box"
keys Escape
shot not_resigned
[ "$(differ not_resigned your_move 0,0,800,620)" -eq 0 ] || fail "Escape left the frame changed"

# Level after the first turn: the offer is taken and the game ends drawn.
play 0 0 1
click $PEACE_X $PEACE_Y
shot ask_draw
png ask_draw
expect_colour ask_draw $QUESTION_EDGE_X $QUESTION_EDGE_Y "128 0 128" "the question's box"
[ "$(differ ask_draw ask_resign 170,255,280,50)" -gt 0 ] || fail "both questions read the same"
keys Return
shot drawn
png drawn
expect_colour drawn 651 541 "253 151 87" "RESTART after the accepted draw"
expect_colour drawn 616 151 "222 196 178" "FF faded after the game"
expect_colour drawn 711 151 "222 196 178" "PEACE faded after the game"
[ "$(ink drawn 700,77,100,38)" -gt 0 ] || fail "no words for the draw"

click 700 565   # RESTART
keys Return
# Three corners: the engine is ahead and declines, and the game goes on.
play 0 0 2
play 0 18 3
play 18 0 4
click $PEACE_X $PEACE_Y
click $YES_X $YES_Y
shot declined
png declined
[ "$(ink declined $DECLINED)" -gt 0 ] || fail "a declined offer is not said"
expect_colour declined 651 541 "214 132 56" "no RESTART: the declined game goes on"
expect_colour declined 616 151 "253 151 87" "FF still active"
play 18 18 5
shot goes_on
[ "$(ink goes_on $DECLINED)" -eq 0 ] || fail "the declined offer is still said after the next move"
play 0 2 6
play 2 0 7
click "$(at 16)" "$(at 0)"   # the engine's five follows
wait_separators 8
sleep 0.3
shot lost
png lost
# The stone is the side the words speak of: "You lose" beside the player's black stone.
dark lost $STONE_X $STONE_Y || fail "the result shows no black stone for the player, who lost"
[ "$(ink lost $WORDS)" -gt 0 ] || fail "no words for the result"
[ "$(differ lost drawn $WORDS)" -gt 0 ] || fail "the loss reads like the draw"
red=$(count_colour lost 15,15,590,590 230,0,0)
[ "$red" -gt 100 ] || fail "the five is not marked ($red red pixels)"
expect_colour lost 616 151 "222 196 178" "FF faded after the game"
# A press on a faded button asks nothing.
click $FF_X $FF_Y
shot after_game_ff
[ "$(differ after_game_ff lost 0,0,800,620)" -eq 0 ] || fail "FF still acts after the game"
close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"

# ---- names --------------------------------------------------------------------------------
GAME_ARGS=(--text-input)
NAME=170,230,132,34  # the typed name on the start screen, short of its caret
start_game
wait_first_frame
# xdotool types a letter that has no key by mapping one for it; a pause lets the game read the
# new mapping before the next.
xdotool type --delay 150 --window "$WIN" "José A@#"
sleep 0.3
shot typed
png typed
keys BackSpace BackSpace BackSpace BackSpace BackSpace
shot backspaced
xdotool type --delay 150 --window "$WIN" "é A@#"
sleep 0.3
shot typed_again
[ "$(differ typed backspaced $NAME)" -gt 0 ] || fail "Backspace took nothing"
[ "$(differ typed typed_again $NAME)" -eq 0 ] || fail "five Backspaces took other than \"é A@#\""
# A name far too long for the panel stops where the panel's line ends.
xdotool type --delay 20 --window "$WIN" "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"
sleep 0.3
keys KP_Enter
shot started
png started
[ "$(colour_at started 5 5)" = "214 132 56" ] || fail "Keypad Enter did not start the game"
[ "$(ink started 615,280,175,40)" -gt 0 ] || fail "no name in the panel"
[ "$(ink started 790,280,10,40)" -eq 0 ] || fail "the name runs past its panel line"
close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
echo "status, confirm and names: all passed"
