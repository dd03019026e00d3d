#!/usr/bin/env bash
# Game records through the real window, as a user meets them with `gobang --record` and
# `gobang FILE.psq`: a game played, closed and reopened; a record continued where the engine is to
# move and where the player is; another program's record; bad records; an unwritable folder;
# SIGTERM or SIGHUP in the middle of a game. Run inside xvfb-run from the repository root.
# Usage: records.sh GOBANG XWD_TOOL X_CLOSE SHOTS_DIR
set -euo pipefail
GOBANG=$1 XWD_TOOL=$2 X_CLOSE=$3 SHOTS=$4
rm -rf "$SHOTS"
mkdir -p "$SHOTS"
source "$(dirname "$0")/lib.sh"
FIXTURES=$(pwd)/tests/records
export XDG_CONFIG_HOME=$SHOTS/config XDG_DATA_HOME=$SHOTS/data
GAMES=$XDG_DATA_HOME/gobang/games
BACKGROUND=214,132,56
NOTE_BOX=615,205,150,30

# Waits until the window shows a game (not the start screen) and keeps that frame as NAME.
wait_game_frame() {  # wait_game_frame NAME
  local i
  for i in $(seq 1 100); do
    shot "$1"
    [ "$(colour_at "$1" 5 5)" = "214 132 56" ] && return 0
    sleep 0.1
  done
  fail "the game never showed"
}
note_pixels() {  # note_pixels NAME: pixels of the note's box that are not background
  echo $((150 * 30 - $(count_colour "$1" $NOTE_BOX $BACKGROUND)))
}
# Waits until the engine has replayed a record (the note that counts its moves is gone).
wait_replayed() {
  local i
  for i in $(seq 1 300); do
    shot replaying
    [ "$(note_pixels replaying)" -eq 0 ] && return 0
    sleep 0.1
  done
  fail "the replay did not end within 30 s"
}
records() { ls "$GAMES" 2>/dev/null | grep -c '\.psq$' || true; }
only_record() {
  [ "$(ls -A "$GAMES" | wc -l)" -eq 1 ] || fail "expected one file in $GAMES: $(ls -A "$GAMES")"
  echo "$GAMES/$(ls "$GAMES")"
}
moves_of() { sed -n '2,$p' "$1" | grep -E '^[0-9]+,[0-9]+(,[0-9]+)?$' || true; }
at() { echo $((40 + ($1 - 1) * $2)); }  # at N SPACING: the pixel of line N (from 1)

# --- A game played, closed and reopened -----------------------------------------------------
GAME_ARGS=(--record)
start_game
wait_first_frame
keys Return          # the player black on 19 x 19
click 310 310        # (10, 10)
wait_separators 1
click 340 250        # (11, 8)
wait_separators 2
sleep 0.3
shot played
click 650 170        # FF
close_game
file=$(only_record)
case "$(basename "$file")" in
  20[0-9][0-9]-[01][0-9]-[0-3][0-9]_[0-2][0-9]-[0-5][0-9]-[0-5][0-9].psq) ;;
  *) fail "record named $(basename "$file")" ;;
esac
[ "$(head -1 "$file")" = "Piskvorky 19x19, 11:11, 0" ] || fail "header $(head -1 "$file")"
[ "$(moves_of "$file" | wc -l)" -eq 4 ] || fail "not 4 moves: $(cat "$file")"
[ "$(moves_of "$file" | sed -n 1p | cut -d, -f1,2)" = "10,10" ] || fail "first move: $(cat "$file")"
[ "$(tail -4 "$file" | tr '\n' ' ')" = "Player TOLM-MARVENT -1 2,gobang " ] ||
  fail "trailer: $(tail -4 "$file")"
echo "round trip: $(basename "$file") written at the end"

GAME_ARGS=("$file")
start_game
wait_game_frame reopened
png reopened
[ "$(differ played reopened 15,15,590,590)" -eq 0 ] || fail "the reopened record's board differs"
[ "$(note_pixels reopened)" -gt 0 ] || fail "no note of the move shown"
keys Home
shot home
[ "$(differ played home 15,15,590,590)" -gt 0 ] || fail "Home did not go to the start"
keys End
shot end
[ "$(differ played end 15,15,590,590)" -eq 0 ] || fail "End did not go to the last move"
close_game
[ "$(records)" -eq 1 ] || fail "a replay without --record wrote a file"
echo "round trip: reopened at its last move, Home and End step"
rm -rf "$GAMES"

# --- The game's own record continued where the engine is to move ------------------------------
own=$FIXTURES/own_15x15.psq
GAME_ARGS=(--record "$own")
start_game
wait_game_frame own
keys Left Return     # move 14 shown: black, the engine, is to move
wait_separators 1
sleep 0.3
shot continued
png continued
r=$(colour_at continued "$(at 8 39)" "$(at 10 39)" | cut -d' ' -f1)
[ "$r" -lt 90 ] || fail "the engine's recorded reply (8, 10) is not black (red $r)"
close_game
file=$(only_record)
diff <(moves_of "$own" | head -14) <(moves_of "$file" | head -14) >&2 ||
  fail "the continued game's first 14 moves differ from the record's"
diff <(moves_of "$own" | cut -d, -f1,2) <(moves_of "$file" | cut -d, -f1,2) >&2 ||
  fail "the engine did not give the recorded reply"
[ "$(tail -4 "$file" | tr '\n' ' ')" = "TOLM-MARVENT kem -1 1,gobang " ] ||
  fail "trailer: $(tail -4 "$file")"
echo "continued at move 14: the engine's recorded reply"
rm -rf "$GAMES"

# --- ... and where the player is to move, with the buttons -----------------------------------
GAME_ARGS=(--record "$own")
start_game
wait_game_frame own
click 620 160        # |<
for i in $(seq 1 11); do click 710 160; done   # > eleven times
shot eleven
png eleven
click 700 560        # PLAY
wait_replayed
[ "$(separators)" -eq 0 ] || fail "the engine moved where the player was to move"
click "$(at 7 39)" "$(at 6 39)"   # the recorded move 12
wait_separators 1
close_game
file=$(only_record)
diff <(moves_of "$own" | head -13 | cut -d, -f1,2) <(moves_of "$file" | cut -d, -f1,2) >&2 ||
  fail "continued at move 11, the engine did not give the recorded reply"
echo "continued at move 11: the player's recorded move got the recorded reply"
rm -rf "$GAMES"

# --- Another program's 20 x 20 record ---------------------------------------------------------
GAME_ARGS=(--record "$FIXTURES/other_20x20.psq")
start_game
wait_game_frame other
png other
keys Home
shot empty20
[ "$(differ other empty20 15,15,590,590)" -gt 0 ] || fail "no stones shown at the end"
keys Right Right Right
shot three
[ "$(differ other three 15,15,590,590)" -eq 0 ] || fail "three steps do not reach the end"
keys Return          # white is to move: the player takes white
click "$(at 10 29)" "$(at 10 29)"
wait_separators 1
close_game
file=$(only_record)
[ "$(head -1 "$file")" = "Piskvorky 20x20, 11:11, 0" ] || fail "header $(head -1 "$file")"
diff <(moves_of "$FIXTURES/other_20x20.psq") <(moves_of "$file" | head -3) >&2 ||
  fail "the other program's moves differ"
[ "$(moves_of "$file" | sed -n 4p | cut -d, -f1,2)" = "10,10" ] || fail "the player's move: $(cat "$file")"
[ "$(tail -4 "$file" | head -2 | tr '\n' ' ')" = "TOLM-MARVENT Player " ] ||
  fail "the player did not take white: $(tail -4 "$file")"
echo "another program's record: opened, stepped, continued with the player white"
rm -rf "$GAMES"

# --- Bad records: one line, status 1, no window, nothing written ---------------------------------
bad() {  # bad NAME EXPECTED_AFTER_PATH: the file $SHOTS/NAME must be refused
  local status=0
  timeout 20 "$GOBANG" --record "$SHOTS/$1" >"$SHOTS/bad_out.txt" 2>"$SHOTS/bad_err.txt" ||
    status=$?
  [ "$status" -eq 1 ] || fail "$1: exit status $status"
  [ "$(cat "$SHOTS/bad_err.txt")" = "gobang: $SHOTS/$1: $2" ] ||
    fail "$1: stderr '$(cat "$SHOTS/bad_err.txt")'"
  [ ! -s "$SHOTS/bad_out.txt" ] || fail "$1: something on stdout"
  [ ! -e "$GAMES" ] || fail "$1: something was written"
  echo "bad record $1: $(cat "$SHOTS/bad_err.txt")"
}
printf 'Renju 15x15\n8,8,0\n' >"$SHOTS/unknown_header.psq"
bad unknown_header.psq 'line 1: unknown header "Renju 15x15"'
printf 'Piskvorky 25x25, 0:0, 0\n8,8,0\n' >"$SHOTS/size_25.psq"
bad size_25.psq 'line 1: board 25 x 25: only 15 x 15, 19 x 19 and 20 x 20 boards are played'
printf 'Piskvorky 15x15, 0:0, 0\n8,8,0\n16,2,0\n' >"$SHOTS/off_board.psq"
bad off_board.psq 'line 3: move 16,2 is off the 15 x 15 board'
printf 'Piskvorky 19x19, 0:0, 0\n8,8,0\n9,9,0\n8,8,0\n' >"$SHOTS/taken.psq"
bad taken.psq 'line 4: move 8,8 is on a taken cell (move 1)'
# The start of a program: sanitizer builds are far past the size cap, so take a slice.
head -c 4096 "$GOBANG" >"$SHOTS/program.psq"
bad program.psq 'line 1: binary data (byte 0x7f), not a game record'
head -c 1100000 /dev/zero | tr '\0' '\n' >"$SHOTS/huge.psq"
bad huge.psq 'larger than 1 MiB, not a game record'
bad missing.psq 'cannot open: No such file or directory'

# --- An unwritable folder: one line on stderr, a note in the window, the game goes on ----------
printf 'not a folder' >"$SHOTS/file"
GAME_ARGS=(--record="$SHOTS/file")
start_game
wait_first_frame
keys Return
click 310 310
wait_separators 1
click 650 170        # FF
shot unwritable
png unwritable
[ "$(note_pixels unwritable)" -gt 0 ] || fail "no note of the record not written"
[ "$(wc -l <"$SHOTS/stderr.txt")" -eq 1 ] || fail "stderr: $(cat "$SHOTS/stderr.txt")"
grep -qx "gobang: $SHOTS/file: cannot make the folder for the game records: Not a directory" \
  "$SHOTS/stderr.txt" || fail "stderr: $(cat "$SHOTS/stderr.txt")"
click 700 560        # RESTART: the game goes on
shot restarted
expect_colour restarted 5 5 "140 109 81" "the start screen after RESTART"
close_game
echo "unwritable folder: $(cat "$SHOTS/stderr.txt")"

# --- SIGTERM in the middle of a game, or SIGHUP from the closed terminal that started it, -----
# --- leaves one complete record ----------------------------------------------------------------
for signal in TERM HUP; do
  rm -rf "$GAMES"
  GAME_ARGS=(--record)
  start_game
  wait_first_frame
  keys Return
  click 310 310
  wait_separators 1
  click 370 370
  wait_separators 2
  kill -"$signal" "$GAME_PID"
  status=0
  wait "$GAME_PID" || status=$?
  [ "$status" -eq 0 ] || fail "the game exited with status $status after SIG$signal"
  file=$(only_record)
  [ "$(moves_of "$file" | wc -l)" -eq 4 ] || fail "not 4 moves after SIG$signal: $(cat "$file")"
  [ "$(tail -4 "$file" | tr '\n' ' ')" = "Player TOLM-MARVENT -1 0,gobang " ] ||
    fail "trailer after SIG$signal: $(tail -4 "$file")"
  echo "SIG$signal: $(basename "$file") holds the 4 moves, unfinished"
done
