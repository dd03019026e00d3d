# Helpers for the window tests; sourced by the scripts, which run inside xvfb-run.
# Needs: GOBANG, XWD_TOOL, X_CLOSE, SHOTS (a folder for screenshots).

# A name typed with a play option on is saved in the player's settings, and would begin the next
# run's start screen: each run starts from no settings of the player's in its scratch folder.
case "${XDG_CONFIG_HOME:-}" in
  */tests/xdg/*) rm -f "$XDG_CONFIG_HOME/gobang/gobang.conf" ;;
esac

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the game from the current folder, with the arguments in GAME_ARGS if set; sets
# GAME_PID and WIN.
start_game() {
  "$GOBANG" ${GAME_ARGS[@]+"${GAME_ARGS[@]}"} >"$SHOTS/stdout.txt" 2>"$SHOTS/stderr.txt" &
  GAME_PID=$!
  WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$GAME_PID" | head -1) ||
    fail "no window appeared"
  [ -n "$WIN" ] || fail "no window appeared"
}

shot() {  # shot NAME: dumps the window to $SHOTS/NAME.xwd
  xwd -id "$WIN" -silent >"$SHOTS/$1.xwd" || fail "xwd could not dump the window"
}

colour_at() {  # colour_at NAME X Y: prints "R G B"
  "$XWD_TOOL" probe "$SHOTS/$1.xwd" "$2,$3" | cut -d' ' -f2-
}

expect_colour() {  # expect_colour NAME X Y "R G B" WHAT
  local got
  got=$(colour_at "$1" "$2" "$3")
  [ "$got" = "$4" ] || fail "$5: ($2, $3) is ($got), expected ($4) in $1"
}

count_colour() {  # count_colour NAME X,Y,W,H R,G,B
  "$XWD_TOOL" count "$SHOTS/$1.xwd" "$2" "$3"
}

# Input sent before the first frame is up can be lost: wait until the window shows the start
# screen's dimmed background.
wait_first_frame() {
  local i
  for i in $(seq 1 100); do
    shot first
    [ "$(colour_at first 5 5)" = "140 109 81" ] && return 0
    sleep 0.1
  done
  fail "the first frame never showed"
}

# The window surface is presented by a plain image copy, not through OpenGL: no GL driver is
# mapped into the game, and it runs on its one thread.
expect_software_present() {
  local maps threads
  maps=$(grep -E '/lib(GL|GLX|EGL|OpenGL)[_.a-z]*\.so|_dri\.so|/dri/|llvmpipe|swrast|gallium' "/proc/$GAME_PID/maps" |
         awk '{print $6}' | sort -u || true)
  [ -z "$maps" ] || fail "GL driver mapped into the game: $(echo $maps)"
  threads=$(awk '/^Threads:/ {print $2}' "/proc/$GAME_PID/status")
  [ "$threads" -eq 1 ] || fail "the game runs $threads threads, expected 1"
}

click() {  # click X Y (window coordinates)
  xdotool mousemove --window "$WIN" "$1" "$2" click 1
  sleep 0.15
}

keys() {  # keys KEY...: real key presses into the focused window
  timeout 5 xdotool windowfocus --sync "$WIN" 2>/dev/null || true
  xdotool key --delay 30 "$@"
  sleep 0.15
}

separators() {  # how many separator lines the game has written
  grep -c '^——————————————————————————————————$' "$SHOTS/stdout.txt" || true
}

wait_separators() {  # wait_separators N: waits (up to 60 s) for N separators on stdout
  local i
  for i in $(seq 1 600); do
    [ "$(separators)" -ge "$1" ] && return 0
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended while the engine was to answer"
    sleep 0.1
  done
  fail "the engine did not answer within 60 s"
}

close_game() {  # close_game: closes the window and expects exit status 0
  "$X_CLOSE" "$WIN" || fail "could not ask the window to close"
  local status=0
  wait "$GAME_PID" || status=$?
  [ "$status" -eq 0 ] || fail "the game exited with status $status after its window was closed: $(cat "$SHOTS/stderr.txt")"
}

differ() {  # differ NAME OTHER X,Y,W,H: how many pixels of the box differ between two dumps
  "$XWD_TOOL" differ "$SHOTS/$1.xwd" "$SHOTS/$2.xwd" "$3"
}

png() {  # png NAME: keeps a PNG of the dump to look at
  "$XWD_TOOL" png "$SHOTS/$1.xwd" "$SHOTS/$1.png"
}
