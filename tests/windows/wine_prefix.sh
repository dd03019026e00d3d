#!/usr/bin/env bash
# The scratch Wine prefix the Windows brain's tests run in.
#   wine_prefix.sh setup PREFIX EXE   a fresh prefix, and a server that outlives each brain
#   wine_prefix.sh cleanup PREFIX     the server stopped and the prefix removed
# Building a prefix takes seconds and prints a line about rundll32.exe, so it is done once here,
# not by the first test's brain. A server kept running between the tests' brains, with Wine's
# services, makes each start cost about 0.2 s instead of 2; it ends by itself 30 s after its last
# client, should the cleanup never run.
set -euo pipefail
# The server itself: its wrapper script in /usr/lib/wine always adds -p0.
WINESERVER=/usr/lib/wine/wineserver64
export WINEPREFIX=$2 WINEDEBUG=-all
case $1 in
  setup)
    rm -rf "$WINEPREFIX"
    mkdir -p "$WINEPREFIX"
    # The server and Wine's own services started by its first client stay for every later one.
    # Its streams are not the test's: CTest would wait for the server's end to close them.
    "$WINESERVER" --persistent=30 </dev/null >/dev/null 2>&1
    version=$(/usr/lib/wine/wine64 "$3" --version 2>"$WINEPREFIX.log") || true
    [[ $version == "pbrain-gobang "* ]] || { cat "$WINEPREFIX.log" >&2; exit 1; }
    echo "prefix $WINEPREFIX ready: $version"
    ;;
  cleanup)
    "$WINESERVER" --kill 2>/dev/null || true
    "$WINESERVER" --wait 2>/dev/null || true
    rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
    ;;
  *)
    echo "usage: $0 setup PREFIX EXE | cleanup PREFIX" >&2
    exit 2
    ;;
esac
