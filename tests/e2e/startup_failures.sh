#!/usr/bin/env bash
# Start-up stops at the failing step with one line on stderr naming the file or facility, and a
# non-zero status. Usage: startup_failures.sh GOBANG IMG_DIR WORK_DIR
set -euo pipefail
GOBANG=$1 IMG=$2 WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK"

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
expect_failure no_img '^gobang: img/guess_data.txt: .*No such file'

with_img bad_key_file
printf '1,2,3\n4,5,6\n' >"$WORK/bad_key_file/img/guess_data.txt"
expect_failure bad_key_file '^gobang: img/guess_data.txt: line 1 has 3 fields'

with_img no_icon
rm "$WORK/no_icon/img/ico.ico"
expect_failure no_icon '^gobang: img/ico.ico: cannot open: No such file or directory$'

with_img broken_icon
printf 'not an icon' >"$WORK/broken_icon/img/ico.ico"
expect_failure broken_icon '^gobang: img/ico.ico: cannot load icon: .'

for f in WCMan.bmp WCMan15.bmp BCMan.bmp BCMan15.bmp vs.bmp; do
  with_img "no_$f"
  rm "$WORK/no_$f/img/$f"
  expect_failure "no_$f" "^gobang: img/$f: cannot open: No such file or directory$"
done

with_img broken_image
head -c 60 "$IMG/BCMan15.bmp" >"$WORK/broken_image/img/BCMan15.bmp"
expect_failure broken_image '^gobang: img/BCMan15.bmp: cannot load image: .'

with_img no_display
expect_failure no_display '^gobang: SDL: cannot initialise video: .' SDL_VIDEODRIVER=x11 DISPLAY=

with_img no_such_driver
expect_failure no_such_driver '^gobang: SDL: cannot initialise video: .' SDL_VIDEODRIVER=nonesuch
