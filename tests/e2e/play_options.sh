#!/usr/bin/env bash
# The settings file and the command line reach the real game: a bad line is named on stderr and
# the game starts anyway, and with drop_early_clicks (from the file) a click made before the
# engine's reply showed is dropped, while without it (--classic) it is played blind. Run inside
# xvfb-run from the repository root, with XDG_CONFIG_HOME set to a scratch folder.
# Usage: play_options.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"
case "${XDG_CONFIG_HOME:-}" in
  /*) ;;
  *) fail "XDG_CONFIG_HOME must name a scratch folder" ;;
esac

CONF=$XDG_CONFIG_HOME/gobang/gobang.conf
mkdir -p "$(dirname "$CONF")"
printf '# from the e2e test\ndrop_early_clicks = yes\nlevel = 7\n' >"$CONF"

at() { echo $((40 + 30 * $1)); }  # the window position of line k on the 19 x 19 board
# stone_at NAME COL ROW: true when the dump shows a black stone on that cell
stone_at() {
  local r
  r=$(colour_at "$1" $(($(at "$2") + 8)) $(($(at "$3") + 8)) | cut -d' ' -f1)
  [ "$r" -lt 90 ]
}

# The player (black) clicks the centre and, before the engine's reply can show, (2, 2). The game
# is stopped while both clicks are made, so both wait for it whatever the machine's speed.
two_quick_clicks() {
  keys Return
  kill -STOP "$GAME_PID"
  xdotool mousemove --window "$WIN" "$(at 9)" "$(at 9)" click 1
  xdotool mousemove --window "$WIN" "$(at 2)" "$(at 2)" click 1
  kill -CONT "$GAME_PID"
}

# With the option from the file: the early click is dropped, the next one is played.
GAME_ARGS=()
start_game
wait_first_frame
expected="gobang: $CONF: line 3: level must be 1 to 5, not '7'"
[ "$(cat "$SHOTS/stderr.txt")" = "$expected" ] || fail "stderr '$(cat "$SHOTS/stderr.txt")', expected '$expected'"
two_quick_clicks
wait_separators 1
click "$(at 16)" "$(at 16)"
wait_separators 2
sleep 0.3
shot dropped
png dropped
stone_at dropped 9 9 || fail "no stone of the player at the centre"
stone_at dropped 16 16 || fail "the click after the reply was not played"
! stone_at dropped 2 2 || fail "the early click at (2, 2) was played"
close_game
[ "$(separators)" -eq 2 ] || fail "$(separators) engine replies, expected 2"
echo "drop_early_clicks from the settings file: the early click was dropped"

# --classic: the file is not read (nothing on stderr), and the early click is played blind.
GAME_ARGS=(--classic)
start_game
wait_first_frame
two_quick_clicks
wait_separators 2
sleep 0.3
shot blind
png blind
stone_at blind 2 2 || fail "without the option the early click at (2, 2) was not played"
close_game
[ ! -s "$SHOTS/stderr.txt" ] || fail "with --classic, stderr: $(cat "$SHOTS/stderr.txt")"
echo "--classic: the file was not read and the early click was played"
