#!/usr/bin/env bash
# Start-up stops at the failing step with one line on stderr naming the file or facility, and a
# non-zero status. Usage: startup_failures.sh GOBANG IMG_DIR WORK_DIR
set -euo pipefail
BUILT=$1 IMG=$2 WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/bin"
# The game names the folders it reads by their physical paths.
WORK=$(cd "$WORK" && pwd -P)
# A runtime folder without a Wayland compositor's socket.
mkdir -m 700 "$WORK/runtime"
# A lone copy of the game: no data folder beside it or in an install tree around it, so only the
# working folder's img/ can be found.
GOBANG=$WORK/bin/gobang
cp "$BUILT" "$GOBANG"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# expect_failure CASE PATTERN [ENV...]: runs the game in $WORK/CASE, which the caller prepared.
expect_failure() {
  local case=$1 pattern=$2
  shift 2
  local status=0
  (cd "$WORK/$case" && env SDL_VIDEODRIVER=dummy "$@" timeout 20 "$GOBANG" >out.txt 2>err.txt) ||
    status=$?
  [ "$status" -ne 0 ] || fail "$case: exit status 0"
  [ "$status" -ne 124 ] || fail "$case: still running after 20 s"
  local lines
  lines=$(wc -l <"$WORK/$case/err.txt")
  [ "$lines" -eq 1 ] || fail "$case: $lines lines on stderr: $(cat "$WORK/$case/err.txt")"
  grep -q -- "$pattern" "$WORK/$case/err.txt" ||
    fail "$case: stderr '$(cat "$WORK/$case/err.txt")' does not match '$pattern'"
  echo "$case: $(cat "$WORK/$case/err.txt") (status $status)"
}

with_img() {  # with_img CASE: a folder with a copy of the real img/
  mkdir -p "$WORK/$1"
  cp -r "$IMG" "$WORK/$1/img"
}

mkdir -p "$WORK/no_img"
expect_failure no_img \
  "^gobang: img/guess_data.txt: not found in any data folder (tried $WORK/no_img/img/, $WORK/bin/img/, $WORK/share/games/gobang/img/)\$"

with_img bad_key_file
printf '1,2,3\n4,5,6\n' >"$WORK/bad_key_file/img/guess_data.txt"
expect_failure bad_key_file "^gobang: $WORK/bad_key_file/img/guess_data.txt: line 1 has 3 fields"

with_img no_icon
rm "$WORK/no_icon/img/ico.ico"
expect_failure no_icon "^gobang: $WORK/no_icon/img/ico.ico: cannot open: No such file or directory\$"

with_img broken_icon
printf 'not an icon' >"$WORK/broken_icon/img/ico.ico"
expect_failure broken_icon "^gobang: $WORK/broken_icon/img/ico.ico: cannot load icon: ."

for f in WCMan.bmp WCMan15.bmp BCMan.bmp BCMan15.bmp vs.bmp; do
  with_img "no_$f"
  rm "$WORK/no_$f/img/$f"
  expect_failure "no_$f" "^gobang: $WORK/no_$f/img/$f: cannot open: No such file or directory\$"
done

with_img broken_image
head -c 60 "$IMG/BCMan15.bmp" >"$WORK/broken_image/img/BCMan15.bmp"
expect_failure broken_image "^gobang: $WORK/broken_image/img/BCMan15.bmp: cannot load image: ."

# A stone picture copied over another: refused, not painted on the board.
with_img wrong_size
cp "$IMG/vs.bmp" "$WORK/wrong_size/img/WCMan.bmp"
expect_failure wrong_size \
  "^gobang: $WORK/wrong_size/img/WCMan.bmp: picture of 136 x 88 pixels, expected 30 x 30\$"

with_img no_display
expect_failure no_display '^gobang: SDL: cannot initialise video: .' SDL_VIDEODRIVER=x11 DISPLAY=

with_img no_such_driver
expect_failure no_such_driver '^gobang: SDL: cannot initialise video: .' SDL_VIDEODRIVER=nonesuch

# A driver the user names is tried as named, Wayland too.
with_img user_wayland
expect_failure user_wayland '^gobang: SDL: cannot initialise video: .*wayland' SDL_VIDEODRIVER=wayland \
  DISPLAY= XDG_RUNTIME_DIR="$WORK/runtime"

# No display at all, or one that is not there: SDL would settle on its offscreen driver and the
# game would run unseen. Standard error holds the game's own lines and nothing else: where nothing
# says a Wayland compositor may be listening, SDL's probe for one would have the Wayland library
# complain first ("error: XDG_RUNTIME_DIR is invalid or not set in the environment.").
expect_no_display() {  # expect_no_display CASE DISPLAY_TEXT OPTION ENV...
  local case=$1 shown=$2 option=$3
  shift 3
  mkdir -p "$WORK/$case"
  cp -r "$IMG" "$WORK/$case/img"
  local status=0
  (cd "$WORK/$case" && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY -u WAYLAND_SOCKET "$@" \
     timeout 20 "$GOBANG" $option >out.txt 2>err.txt) || status=$?
  [ "$status" -eq 1 ] || fail "$case: exit status $status: $(cat "$WORK/$case/err.txt")"
  local expected="gobang: cannot open a display (DISPLAY=$shown)"
  # The box cannot show either, and says so.
  [ -z "$option" ] ||
    expected+=$'\n'"gobang: cannot show the error in a message box: cannot open a display (DISPLAY=$shown)"
  [ "$(cat "$WORK/$case/err.txt")" = "$expected" ] ||
    fail "$case: stderr is '$(cat "$WORK/$case/err.txt")'"
  echo "$case: $(head -n 1 "$WORK/$case/err.txt") (status $status)"
}
if compgen -G '/dev/dri/card*' >/dev/null; then
  # A console display (KMSDRM) counts as a display, so the game would open there.
  echo "no_display: skipped, this machine has a console display"
else
  expect_no_display display_unset unset "" -u DISPLAY
  expect_no_display display_not_there :97 "" DISPLAY=:97
  expect_no_display no_runtime_folder unset "" -u DISPLAY -u XDG_RUNTIME_DIR
  expect_no_display empty_runtime_folder :97 "" DISPLAY=:97 XDG_RUNTIME_DIR="$WORK/runtime"
  expect_no_display error_dialog unset --error-dialog -u DISPLAY -u XDG_RUNTIME_DIR
fi

# The command line.
expect_output() {  # expect_output STATUS EXPECTED_STDOUT EXPECTED_STDERR ARGS...
  local want=$1 out=$2 err=$3
  shift 3
  local status=0
  "$GOBANG" "$@" >"$WORK/args_out.txt" 2>"$WORK/args_err.txt" </dev/null || status=$?
  [ "$status" -eq "$want" ] || fail "gobang $*: exit status $status, expected $want"
  [ "$(cat "$WORK/args_out.txt")" = "$out" ] || fail "gobang $*: stdout '$(cat "$WORK/args_out.txt")'"
  [ "$(cat "$WORK/args_err.txt")" = "$err" ] || fail "gobang $*: stderr '$(cat "$WORK/args_err.txt")'"
  echo "gobang $*: status $status"
}
expect_output 0 "gobang 5.7.0" "" --version
expect_output 2 "" "gobang: unknown option '--colour' (see gobang --help)" --colour
expect_output 2 "" "gobang: unexpected argument 'b.psq' (see gobang --help)" a.psq b.psq
# An argument is a game record to open; a folder is not one, and stops the game before a window.
mkdir -p "$WORK/record_arg/img"
(cd "$WORK/record_arg" && expect_output 1 "" "gobang: img: cannot read: Is a directory" img)
expect_output 2 "" "gobang: unknown option '-x' (see gobang --help)" --error-dialog -x
expect_output 2 "" "gobang: --level must be 1 to 5, not '9' (see gobang --help)" --undo --level=9
expect_output 2 "" "gobang: --scale must be 1, 1.25, 1.5, 2, 3 or auto, not 'big' (see gobang --help)" --scale big
expect_output 2 "" "gobang: option '--level' needs a value (see gobang --help)" --level
"$GOBANG" --help >"$WORK/help.txt" || fail "gobang --help: exit status $?"
grep -q -- '^usage: gobang \[--error-dialog\] \[--assist | --classic\] \[PLAY OPTION...\] \[FILE.psq\]$' "$WORK/help.txt" || fail "gobang --help: no usage line"
for option in --error-dialog --assist --classic --undo --hint --level=N '--record\[=DIR\]' --scale=S \
              --status --confirm --text-input --drop-early-clicks; do
  grep -q -- "^  $option " "$WORK/help.txt" || fail "gobang --help does not name $option"
done
echo "gobang --help: status 0"

# A bad settings line is named on stderr before the game goes on to start (here, to fail for
# want of its data folder); --classic leaves the file unread.
case "${XDG_CONFIG_HOME:-}" in
  /*) ;;
  *) fail "XDG_CONFIG_HOME must name a scratch folder" ;;
esac
mkdir -p "$XDG_CONFIG_HOME/gobang" "$WORK/settings"
printf 'undo = yes\nscale = huge\n' >"$XDG_CONFIG_HOME/gobang/gobang.conf"
status=0
(cd "$WORK/settings" && SDL_VIDEODRIVER=dummy timeout 20 "$GOBANG" >out.txt 2>err.txt) || status=$?
[ "$status" -eq 1 ] || fail "bad settings line: exit status $status"
[ "$(head -1 "$WORK/settings/err.txt")" = "gobang: $XDG_CONFIG_HOME/gobang/gobang.conf: line 2: scale must be 1, 1.25, 1.5, 2, 3 or auto, not 'huge'" ] ||
  fail "bad settings line: stderr '$(cat "$WORK/settings/err.txt")'"
[ "$(wc -l <"$WORK/settings/err.txt")" -eq 2 ] || fail "bad settings line: stderr '$(cat "$WORK/settings/err.txt")'"
grep -q '^gobang: img/guess_data.txt: not found' "$WORK/settings/err.txt" || fail "bad settings line: the start did not go on"
(cd "$WORK/settings" && SDL_VIDEODRIVER=dummy timeout 20 "$GOBANG" --classic >out.txt 2>err.txt) || true
[ "$(wc -l <"$WORK/settings/err.txt")" -eq 1 ] || fail "--classic read the settings file: $(cat "$WORK/settings/err.txt")"
rm "$XDG_CONFIG_HOME/gobang/gobang.conf"
echo "bad settings line: named, and the start went on"

# Without img/ in the working folder the game takes the one beside it, then the installed one; a
# fault there is named by its full path. The damaged icon proves which folder was read.
mkdir -p "$WORK/beside/bin" "$WORK/beside/run"
cp "$BUILT" "$WORK/beside/bin/gobang"
cp -r "$IMG" "$WORK/beside/bin/img"
rm "$WORK/beside/bin/img/ico.ico"
GOBANG=$WORK/beside/bin/gobang
expect_failure beside/run \
  "^gobang: $WORK/beside/bin/img/ico.ico: cannot open: No such file or directory\$"

mkdir -p "$WORK/installed/usr/games" "$WORK/installed/usr/share/games/gobang" "$WORK/installed/run"
cp "$BUILT" "$WORK/installed/usr/games/gobang"
cp -r "$IMG" "$WORK/installed/usr/share/games/gobang/img"
rm "$WORK/installed/usr/share/games/gobang/img/ico.ico"
GOBANG=$WORK/installed/usr/games/gobang
expect_failure installed/run \
  "^gobang: $WORK/installed/usr/share/games/gobang/img/ico.ico: cannot open: No such file or directory\$"

# Some other program's img/ in the working folder, a key file and nothing else, is taken for the
# data folder before the good one beside the game. The message names it by its full path, so that
# it shows as the cause.
mkdir -p "$WORK/decoy/bin" "$WORK/decoy/run/img"
cp "$BUILT" "$WORK/decoy/bin/gobang"
cp -r "$IMG" "$WORK/decoy/bin/img"
cp "$IMG/guess_data.txt" "$WORK/decoy/run/img/"
GOBANG=$WORK/decoy/bin/gobang
expect_failure decoy/run \
  "^gobang: $WORK/decoy/run/img/ico.ico: cannot open: No such file or directory\$"
