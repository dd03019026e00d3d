#!/usr/bin/env bash
# The installed game as the desktop menu starts it, on a 3840 x 2160 screen, with the system
# settings of the package (XDG_CONFIG_DIRS at the scratch root's etc/xdg): the window's size and
# status words, the options screen setting undo off and level 2, which survives quitting and
# starting again with the player's own comments kept in the file; nothing on standard output;
# a record of a player named 12,7 continued exactly; and --classic giving the plain game's
# frames. Run inside xvfb-run by check_package.sh.
#   desktop_session.sh ROOT XWD_TOOL X_CLOSE WORK_DIR SOURCE_DIR
set -euo pipefail
ROOT=$1 XWD_TOOL=$2 X_CLOSE=$3 WORK=$4 SRC=$5
SHOTS=$WORK/shots
rm -rf "$WORK"
mkdir -p "$SHOTS" "$WORK/elsewhere" "$WORK/config/gobang" "$WORK/nothing"
source "$SRC/tests/e2e/lib.sh"
GOBANG=$ROOT/usr/games/gobang
export XDG_CONFIG_DIRS=$ROOT/etc/xdg XDG_CONFIG_HOME=$WORK/config XDG_DATA_HOME=$WORK/data
CONF=$XDG_CONFIG_HOME/gobang/gobang.conf
printf '# my own settings, kept by hand\nconfirm = yes  # ask me first\n' >"$CONF"
cd "$WORK/elsewhere"

# Lengths of the 800 x 620 window at scale 2, and the 19 x 19 board's lines.
S=2
px() { awk -v s="$S" -v v="$1" 'BEGIN { printf "%d", int(v * s + 0.5) }'; }
at() { echo $(($(px 40) + $1 * $(awk -v s="$S" 'BEGIN { printf "%d", int(30 * s) }'))); }
press() { click "$(px "$1")" "$(px "$2")"; }
# The options screen's choice INDEX of row ROW (rows from 0: level, undo, hint, status,
# confirm, typed names, records, scale).
choice() { press $((290 + 66 * $2 + 30)) $((95 + 52 * $1 + 20)); }
window_size() { xwininfo -id "$WIN" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }'; }
ink() { count_colour "$1" "$2" 0,0,0; }
# The engine answers without a word on standard output, at level 2 within a moment.
play() {  # play COL ROW: the player's stone, then the engine's answer
  shot before
  click "$(at "$1")" "$(at "$2")"
  sleep 1.5
  shot after
  [ "$(differ after before "$(px 15),$(px 15),$(px 590),$(px 590)")" -gt 0 ] || fail "no stone played at ($1, $2)"
}

# --- As the menu starts it: Exec=gobang --error-dialog %f -----------------------------------
GAME_ARGS=(--error-dialog)
start_game
wait_first_frame
[ "$(window_size)" = 1600x1240 ] || fail "the window is $(window_size), expected 1600 x 1240 on 3840 x 2160"
shot start_screen
png start_screen
# OPTIONS under the start screen's panel, on the buttons' face.
expect_colour start_screen "$(px 345)" "$(px 524)" "253 151 87" "OPTIONS on the start screen"
keys Return
sleep 0.3
shot status
png status
[ "$(ink status "$(px 665),$(px 77),$(px 135),$(px 38)")" -gt 0 ] || fail "no status words"
keys ctrl+n   # no stone yet: straight back to the start screen
sleep 0.3

# --- The options screen: undo off, level 2 --------------------------------------------------
keys F2
sleep 0.3
shot options_2
png options_2
choice 1 1   # undo: OFF
choice 0 1   # level: 2
shot options_set
png options_set
[ "$(differ options_set options_2 0,0,1600,1240)" -gt 0 ] || fail "the choices changed nothing on the screen"
press 630 554   # DONE
keys ctrl+q
status=0
wait "$GAME_PID" || status=$?
[ "$status" -eq 0 ] || fail "Ctrl+Q: exit status $status: $(cat "$SHOTS/stderr.txt")"
[ ! -s "$SHOTS/stdout.txt" ] || fail "quiet, yet standard output holds: $(head -3 "$SHOTS/stdout.txt")"
grep -qx '# my own settings, kept by hand' "$CONF" && grep -qx 'confirm = yes  # ask me first' "$CONF" ||
  fail "the player's own lines did not survive: $(cat "$CONF")"
grep -qx 'undo = no' "$CONF" && grep -qx 'level = 2' "$CONF" || fail "not saved: $(cat "$CONF")"
echo "options screen: undo off and level 2 saved, the player's lines kept"

# --- Started again: the choices hold; a game of a player named 12,7 -------------------------
start_game
wait_first_frame
keys F2
sleep 0.3
shot options_again
[ "$(differ options_again options_set "$(px 100),$(px 25),$(px 600),$(px 570)")" -eq 0 ] ||
  fail "the options screen differs after starting again"
keys Escape
xdotool type --delay 60 '12,7'
keys Return
sleep 0.3
shot game
png game
# No UNDO (the button's face where it stands with undo on), and the level named.
[ "$(count_colour game "$(px 615),$(px 500),$(px 80),$(px 36)" 253,151,87)" -lt 50 ] || fail "UNDO shows with undo off"
[ "$(ink game "$(px 722),$(px 428),$(px 75),$(px 24)")" -gt 0 ] || fail "the level is not named"
play 9 9
play 10 10
play 8 10
keys ctrl+q
wait "$GAME_PID" || fail "the game did not quit on Ctrl+Q"
RECORD=$(ls "$XDG_DATA_HOME"/gobang/games/*.psq)
[ "$(echo "$RECORD" | wc -l)" -eq 1 ] || fail "expected one record: $RECORD"
echo "record of 12,7: $(basename "$RECORD")"

# --- The record opened and continued exactly --------------------------------------------------
GAME_ARGS=(--error-dialog "$RECORD")
start_game
sleep 1
shot opened
png opened
keys Return
sleep 3
shot continued
png continued
[ "$(differ continued opened "$(px 15),$(px 15),$(px 590),$(px 590)")" -eq 0 ] ||
  fail "the board continued differs from the record's"
[ "$(ink continued "$(px 615),$(px 205),$(px 175),$(px 34)")" -eq 0 ] ||
  fail "a note after continuing: the engine did not play the record again exactly"
[ "$(differ continued game "$(px 615),$(px 280),$(px 175),$(px 32)")" -eq 0 ] ||
  fail "the player's name 12,7 does not show as it did in the game"
close_game
echo "the record of 12,7 continues exactly"

# --- --classic: the plain game's frames -------------------------------------------------------
# The first frames, but for the name's line, where the caret blinks on its own clock.
same_start() {  # same_start A B: the start screens match outside the name's band
  [ "$(differ "$1" "$2" 0,0,800,228)" -eq 0 ] && [ "$(differ "$1" "$2" 0,312,800,308)" -eq 0 ]
}
GAME_ARGS=(--classic --error-dialog)
start_game
wait_first_frame
cp "$SHOTS/first.xwd" "$SHOTS/classic.xwd"
png classic
close_game
GAME_ARGS=()
XDG_CONFIG_DIRS=$WORK/nothing XDG_CONFIG_HOME=$WORK/nothing
start_game
wait_first_frame
cp "$SHOTS/first.xwd" "$SHOTS/plain.xwd"
close_game
export XDG_CONFIG_DIRS=$ROOT/etc/xdg XDG_CONFIG_HOME=$WORK/config
same_start classic plain || fail "--classic differs from the plain game"
echo "--classic: the plain game's frame"

# --- The options screen at scale 1, to look at ------------------------------------------------
GAME_ARGS=(--scale=1)
start_game
wait_first_frame
keys F2
sleep 0.3
shot options_1
png options_1
close_game
echo "screenshots: $SHOTS/options_1.png $SHOTS/options_2.png"
