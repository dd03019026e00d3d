#!/usr/bin/env bash
# Hostile start-up files against the real binaries of one build. Each case runs in a fresh
# folder holding a copy of img/ with one file damaged:
# - gobang (SDL's dummy video driver) must stop with exactly one line on standard error that
#   names the file, a non-zero exit status, no crash and no hang, at the right step of start-up:
#   a key-file fault before SDL is initialised, an icon fault before the window opens, an image
#   fault after the window opened and before the first frame;
# - pbrain-gobang, for the key-file cases, must answer START with one ERROR line naming the file
#   (a missing key file: OK, it plays with its built-in keys), write nothing to standard error and
#   still end cleanly on END.
# A table of the results is printed; any wrong row fails the test.
#   hostile_files.sh BUILD_DIR SHIM IMG_DIR
set -uo pipefail
build=$1 shim=$2 img=$3
brain=$build/pbrain-gobang
# By its physical path, as the game names the folders it reads.
work=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$work"' EXIT
# A lone copy of the game, so that a damaged key file in the case's img/ is never passed over for
# the build's own img/ beside the executable.
mkdir "$work/bin"
cp "$build/gobang" "$work/bin/gobang"
gobang=$work/bin/gobang
failures=0
passed=0
# A sanitized build needs its runtime ahead of the shim in the preload list.
asan_rt=$(ldd "$gobang" | awk '/libasan\.so/ {print $3}')
preload="${asan_rt:+$asan_rt }$shim"
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/lsan.supp:print_suppressions=0"
quit_script=$work/quit.script
echo "frames 2" >"$quit_script"

# Key files made from the good one.
good_keys=$img/guess_data.txt
line2=$(sed -n 2p "$good_keys")

make_case() {  # make_case NAME: writes the damaged file into $dir/img
  local d=$dir/img
  case $1 in
    key_binary_garbage)   head -c 65536 "$gobang" >"$d/guess_data.txt" ;;
    key_nul_bytes)        tr '7' '\000' <"$good_keys" >"$d/guess_data.txt" ;;
    key_10mb_line)        { head -c 10485760 /dev/zero | tr '\000' 'x'; printf '\n%s\n' "$line2"; } >"$d/guess_data.txt" ;;
    key_million_fields)   { sed -n 1p "$good_keys" | tr -d '\n'
                            head -c 1000000 /dev/zero | tr '\000' ',' | sed 's/,/,0/g' | tr -d '\n'
                            printf ',x\n%s\n' "$line2"; } >"$d/guess_data.txt" ;;
    key_million_fields_ok) { sed -n 1p "$good_keys" | tr -d '\n'
                            head -c 1000000 /dev/zero | tr '\000' ',' | sed 's/,/,0/g' | tr -d '\n'
                            printf '\n%s\n' "$line2"; } >"$d/guess_data.txt" ;;
    key_beyond_64_bits)   { printf '%s' 123456789012345678901234567890123456789012345678901234567890
                            sed -n 1p "$good_keys" | sed 's/^[^,]*//'; printf '%s\n' "$line2"; } >"$d/guess_data.txt" ;;
    key_blanks_only)      printf '   \t  \n \t\n' >"$d/guess_data.txt" ;;
    key_empty)            : >"$d/guess_data.txt" ;;
    key_missing)          rm "$d/guess_data.txt" ;;
    key_is_a_folder)      rm "$d/guess_data.txt"; mkdir "$d/guess_data.txt" ;;
    icon_missing)         rm "$d/ico.ico" ;;
    icon_garbage)         head -c 4096 "$gobang" >"$d/ico.ico" ;;
    icon_truncated)       head -c 100 "$img/ico.ico" >"$d/ico.ico" ;;
    stone_missing)        rm "$d/WCMan.bmp" ;;
    stone_truncated)      head -c $(( $(stat -c %s "$img/BCMan15.bmp") / 2 )) "$img/BCMan15.bmp" >"$d/BCMan15.bmp" ;;
    stone_header_only)    head -c 30 "$img/BCMan.bmp" >"$d/BCMan.bmp" ;;
    stone_not_an_image)   printf 'not a picture\n' >"$d/WCMan15.bmp" ;;
    stone_empty)          : >"$d/BCMan.bmp" ;;
    # A header claiming 30000 x 30000 pixels and no pixels at all.
    stone_huge_header)    { head -c 18 "$img/WCMan.bmp"; printf '\x30\x75\x00\x00\x30\x75\x00\x00'; \
                            tail -c +27 "$img/WCMan.bmp" | head -c 28; } >"$d/WCMan.bmp" ;;
    vs_missing)           rm "$d/vs.bmp" ;;
    # A stone picture copied over another.
    stone_wrong_size)     cp "$img/vs.bmp" "$d/WCMan.bmp" ;;
    # Some other program's img/ in the working folder: a key file and nothing else.
    folder_decoy)         find "$d" -type f ! -name guess_data.txt -delete ;;
    *) echo "unknown case $1" >&2; exit 2 ;;
  esac
}

# The file each case damages, as the game names it, and the start-up step it must stop at.
file_of() {
  case $1 in
    key_missing) echo "img/guess_data.txt: not found in any data folder (tried $work/key_missing/img/, $work/bin/img/, $work/share/games/gobang/img/)" ;;
    key_*) echo "img/guess_data.txt" ;;
    icon_*) echo "img/ico.ico" ;;
    stone_missing|stone_huge_header) echo "img/WCMan.bmp" ;;
    stone_truncated) echo "img/BCMan15.bmp" ;;
    stone_header_only|stone_empty) echo "img/BCMan.bmp" ;;
    stone_not_an_image) echo "img/WCMan15.bmp" ;;
    vs_*) echo "img/vs.bmp" ;;
    stone_wrong_size) echo "img/WCMan.bmp: picture of 136 x 88 pixels, expected 30 x 30" ;;
    # The working folder's img/ by its full path, so that the decoy shows as the cause.
    folder_decoy) echo "gobang: $work/folder_decoy/img/ico.ico: cannot open" ;;
  esac
}

# Where start-up stopped, from the shim's trace.
stage_of() {
  local t=$1
  if grep -q '^present$' "$t" 2>/dev/null; then echo "first frame"
  elif grep -q '^SDL_CreateWindow$' "$t" 2>/dev/null; then echo "after the window"
  elif grep -q '^SDL_Init$' "$t" 2>/dev/null; then echo "before the window"
  else echo "before SDL"; fi
}

expected_stage() {
  case $1 in
    key_million_fields_ok) echo "first frame" ;;
    key_*) echo "before SDL" ;;
    icon_*|folder_*) echo "before the window" ;;
    *) echo "after the window" ;;
  esac
}

row() {  # row OK|FAIL PROGRAM CASE RESULT
  printf '%-4s %-13s %-22s %s\n' "$1" "$2" "$3" "$4"
  if [ "$1" = OK ]; then passed=$((passed + 1)); else failures=$((failures + 1)); fi
}

one_line() {  # the file's only line, or nothing when it has not exactly one
  [ "$(wc -l <"$1")" -eq 1 ] && head -c 300 "$1"
}

run_game() {
  local name=$1 file stage want status err ok=OK
  file=$(file_of "$name")
  want=$(expected_stage "$name")
  # The preload goes to the game alone, not to timeout.
  ( cd "$dir" && timeout 60 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" \
      GOBANG_SDL_TRACE="$dir/trace" GOBANG_EVENT_SCRIPT="$quit_script" \
      "$gobang" >"$dir/out" 2>"$dir/err" )
  status=$?
  stage=$(stage_of "$dir/trace")
  err=$(one_line "$dir/err")
  if [ "$name" = key_million_fields_ok ]; then
    # Fields after the 400th are ignored: the game starts, and quits cleanly.
    [ "$status" -eq 0 ] && [ ! -s "$dir/err" ] || ok=FAIL
    err="(starts; exit 0 on quit)"
  else
    [ "$status" -ge 1 ] && [ "$status" -le 123 ] || ok=FAIL
    [ -n "$err" ] && [[ "$err" == *"$file"* ]] || ok=FAIL
    grep -q -i 'sanitizer\|runtime error' "$dir/err" && ok=FAIL
  fi
  [ "$stage" = "$want" ] || ok=FAIL
  row "$ok" gobang "$name" "exit $status, stopped $stage: ${err:-$(head -c 300 "$dir/err")}"
}

run_brain() {
  local name=$1 status answer ok=OK
  mkdir -p "$dir/brain/img"
  cp "$brain" "$dir/brain/"
  [ -e "$dir/img/guess_data.txt" ] && cp -r "$dir/img/guess_data.txt" "$dir/brain/img/"
  printf 'START 15\r\nEND\r\n' | timeout 60 "$dir/brain/pbrain-gobang" >"$dir/bout" 2>"$dir/berr"
  status=$?
  answer=$(one_line "$dir/bout")
  if [ "$name" = key_million_fields_ok ] || [ "$name" = key_missing ]; then
    [ "$answer" = OK ] || ok=FAIL
  else
    [[ "$answer" == "ERROR "*guess_data.txt* ]] || ok=FAIL
  fi
  [ "$status" -eq 0 ] && [ ! -s "$dir/berr" ] || ok=FAIL
  row "$ok" pbrain-gobang "$name" "exit $status, START answered: ${answer:-$(head -c 300 "$dir/bout")}"
}

cases=(key_binary_garbage key_nul_bytes key_10mb_line key_million_fields key_million_fields_ok
       key_beyond_64_bits key_blanks_only key_empty key_missing key_is_a_folder
       icon_missing icon_garbage icon_truncated
       stone_missing stone_truncated stone_header_only stone_not_an_image stone_empty
       stone_huge_header stone_wrong_size vs_missing folder_decoy)
echo "hostile start-up files, $(basename "$build") build"
for name in "${cases[@]}"; do
  dir=$work/$name
  mkdir -p "$dir"
  cp -r "$img" "$dir/img"
  make_case "$name"
  run_game "$name"
  [[ $name == key_* ]] && run_brain "$name"
  rm -rf "$dir"
done
echo "hostile files: $passed passed, $failures failed"
[ "$failures" -eq 0 ]
