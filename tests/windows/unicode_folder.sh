#!/usr/bin/env bash
# The exe in a folder named outside every ANSI code page, with a key file beside it: the file is
# found and read there as in any other folder, a faulty one refused and a good one played with.
#   unicode_folder.sh EXE KEY_FILE WORK     (WINEPREFIX and WINEDEBUG=-all set by the caller)
set -euo pipefail
exe=$1 keys=$2 work=$3
fail() { echo "FAIL: $*" >&2; exit 1; }

dir=$work/uni-测试
rm -rf "$work"
mkdir -p "$dir/img" "$work/elsewhere"
cp "$exe" "$dir/"
brain=$dir/$(basename "$exe")
cd "$work/elsewhere"
run() { /usr/lib/wine/wine64 "$brain" "$@" 2>>"$work/stderr.txt"; }

# A faulty key file is refused, by its path.
printf '1,2,3\n' >"$dir/img/guess_data.txt"
answer=$(printf 'START 15\nEND\n' | run)
[[ $answer == "ERROR "*"/uni-测试/img/guess_data.txt: expected exactly 2 lines, found 1" ]] ||
  fail "a faulty key file: START answered: $answer"
echo "faulty key file refused: $answer"

# A good one, with another first key than the built-in set, is read and played with.
sed '1s/^[^,]*/12345/' "$keys" >"$dir/img/guess_data.txt"
help=$(run --help | tail -n 1)
[[ $help == "This copy uses "*"/uni-测试/img/guess_data.txt." ]] || fail "--help ends: $help"
answers=$(printf 'START 15\nBEGIN\nEND\n' | run)
[ "$(echo $answers)" = "OK 7,7" ] || fail "with a good key file: $answers"
echo "good key file used: $help"
[ ! -s "$work/stderr.txt" ] || fail "standard error: $(head -c 300 "$work/stderr.txt")"
