#!/usr/bin/env bash
# The Windows brain's zip as a tournament user meets it: exactly the exe, the README and the
# licence; unpacked into an empty folder, the exe answers the protocol's example as the native
# brain does, with lines ending in LF however the input's lines end.
#   zip_check.sh ZIP NATIVE_BRAIN WORK     (WINEPREFIX and WINEDEBUG=-all set by the caller)
set -euo pipefail
zip=$1 native=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

files=$(zip -sf "$zip" | sed -n 's/^  //p' | sort)
expected=$(printf '%s\n' LICENSE.txt README.txt pbrain-gobang5-64.exe pbrain-gobang64.exe)
[ "$files" = "$expected" ] || fail "$zip holds: $(echo $files), not $(echo $expected)"
echo "zip: $(echo $files)"

rm -rf "$work"
mkdir -p "$work/unpacked" "$work/elsewhere"
(cd "$work/unpacked" && cmake -E tar xf "$zip")
cd "$work/elsewhere"

# The search's time line differs from run to run; every other line must be the same.
without_time() { grep -v -E '^MESSAGE [0-9.e+-]+$' || true; }
printf 'START 15\r\nBEGIN\r\nTURN 10,7\r\nEND\r\n' |
  /usr/lib/wine/wine64 "$work/unpacked/pbrain-gobang64.exe" >"$work/exe.out" 2>"$work/exe.err"
printf 'START 15\nBEGIN\nTURN 10,7\nEND\n' | "$native" >"$work/native.out"
[ ! -s "$work/exe.err" ] || fail "standard error: $(head -c 300 "$work/exe.err")"
! grep -q $'\r' "$work/exe.out" || fail "answers end in CR LF"
diff <(without_time <"$work/native.out") <(without_time <"$work/exe.out") >&2 ||
  fail "the unpacked exe answers otherwise than $native (< native, > exe)"
[ "$(tail -n 1 "$work/exe.out")" = "6,6" ] || fail "last answer: $(tail -n 1 "$work/exe.out")"
echo "unpacked exe: the example answered as the native brain does, ending in 6,6"
