#!/usr/bin/env bash
# Plays the scripted session of the real game (SDL's dummy video driver, input from the shim)
# under a memory checker, through to the game's own shut-down on quit:
#   valgrind   memcheck on an unsanitized build: fails on any memcheck error or memory
#              definitely lost at exit;
#   sanitized  a build with the address and undefined-behaviour sanitizers: fails on any report,
#              leaks at exit included.
# Either fails too on a non-zero exit, anything on standard error, or a session that did not
# reach the engine (too few of its separator lines).
#   scripted_session.sh valgrind|sanitized GOBANG SHIM SCRIPT SOURCE_ROOT
set -euo pipefail
mode=$1 gobang=$2 shim=$3 script=$4 root=$5
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"   # the game reads img/ from its working directory

status=0
case $mode in
  valgrind)
    timeout 600 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$shim" \
      GOBANG_EVENT_SCRIPT="$script" \
      valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
        --show-leak-kinds=definite --errors-for-leak-kinds=definite --track-origins=yes \
        --suppressions="$here/valgrind.supp" --log-file="$work/checker.log" \
        "$gobang" >"$work/stdout" 2>"$work/stderr" || status=$?
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable' \
      "$work/checker.log" | sed 's/^==[0-9]*== *//'
    ;;
  sanitized)
    # The sanitizer runtime must come first in the preload list.
    asan_rt=$(ldd "$gobang" | awk '/libasan\.so/ {print $3}')
    timeout 600 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
      LD_PRELOAD="${asan_rt:+$asan_rt }$shim" GOBANG_EVENT_SCRIPT="$script" \
      LSAN_OPTIONS="suppressions=$here/lsan_session.supp:print_suppressions=0" \
      "$gobang" >"$work/stdout" 2>"$work/stderr" || status=$?
    cp "$work/stderr" "$work/checker.log"
    ;;
  *) echo "usage: $0 valgrind|sanitized GOBANG SHIM SCRIPT SOURCE_ROOT" >&2; exit 2 ;;
esac

# The separator after every engine stone: 34 em dashes.
replies=$(grep -c '^——————————————————————————————————$' "$work/stdout" || true)
echo "$mode session: exit status $status, engine replies $replies"
if [ "$status" -ne 0 ] || [ "$replies" -lt 8 ] || [ -s "$work/stderr" ]; then
  echo "$mode session FAILED" >&2
  head -c 20000 "$work/stderr" >&2
  sed -n '1,200p' "$work/checker.log" >&2
  exit 1
fi
