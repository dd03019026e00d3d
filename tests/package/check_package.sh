#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack, checked by lintian, desktop-file-validate,
# appstreamcli and man, its file list against the layout for games, then installed into a scratch
# root (never into this machine's own system), run from another folder, and purged again. The
# same tree from `cmake --install --prefix` must work too. Runs inside xvfb-run.
#   check_package.sh BUILD_DIR SOURCE_DIR XWD_TOOL X_CLOSE WORK_DIR
set -euo pipefail
BUILD=$1 SRC=$2 XWD_TOOL=$3 X_CLOSE=$4 WORK=$5
rm -rf "$WORK"
mkdir -p "$WORK"
SHOTS=$WORK/shots
mkdir -p "$SHOTS"
# shellcheck source=../e2e/lib.sh
source "$SRC/tests/e2e/lib.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli man \
    update-mime-database; do
  command -v "$tool" >/dev/null || fail "$tool is missing (./build.sh test installs it)"
done
VERSION=$(sed -n 's/^project(gobang VERSION \([0-9.]*\) .*/\1/p' "$SRC/CMakeLists.txt")
[ -n "$VERSION" ] || fail "no version in CMakeLists.txt"

# --- Build -----------------------------------------------------------------------------------
cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK/deb" >"$WORK/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$WORK/cpack.log")"
DEB=$(ls "$WORK"/deb/gobang_"$VERSION"_*.deb)
[ "$(basename "$DEB")" = "gobang_${VERSION}_$(dpkg --print-architecture).deb" ] ||
  fail "unexpected package name $(basename "$DEB")"
echo "package: $(basename "$DEB"), $(stat -c %s "$DEB") bytes"

# --- Checkers --------------------------------------------------------------------------------
lintian --fail-on error,warning "$DEB" >"$WORK/lintian.txt" 2>&1 || fail "lintian: $(cat "$WORK/lintian.txt")"
! grep -E '^[EW]: ' "$WORK/lintian.txt" || fail "lintian reports the lines above"
echo "lintian: no error, no warning"

TREE=$WORK/tree
dpkg-deb -x "$DEB" "$TREE"
out=$(desktop-file-validate "$TREE/usr/share/applications/gobang.desktop" 2>&1) ||
  fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate: $out"
grep -qx 'Exec=gobang --error-dialog %f' "$TREE/usr/share/applications/gobang.desktop" ||
  fail "the desktop entry does not start the game with its error dialog and a record"
grep -qx 'MimeType=application/x-gomoku-record;' "$TREE/usr/share/applications/gobang.desktop" ||
  fail "the desktop entry does not open game records"
# The record type is valid shared-mime-info and gives *.psq files that type.
mime=$WORK/mime
mkdir -p "$mime/packages"
cp "$TREE/usr/share/mime/packages/gobang.xml" "$mime/packages/"
out=$(XDG_DATA_DIRS=$WORK update-mime-database "$mime" 2>&1) || fail "update-mime-database: $out"
[ -z "$out" ] || fail "update-mime-database: $out"
grep -q '^application/x-gomoku-record:\*\.psq$' "$mime/globs" || fail "no glob for *.psq: $(cat "$mime/globs")"
grep -qx 'Actions=classic;' "$TREE/usr/share/applications/gobang.desktop" &&
  grep -qx 'Name=Classic game' "$TREE/usr/share/applications/gobang.desktop" &&
  grep -qx 'Exec=gobang --classic --error-dialog' "$TREE/usr/share/applications/gobang.desktop" ||
  fail "the desktop entry has no action \"Classic game\" that plays the plain game"
metainfo=$TREE/usr/share/metainfo/invalid.gobang.gobang.metainfo.xml
appstreamcli validate --no-net "$metainfo" >"$WORK/appstream.txt" 2>&1 ||
  fail "appstreamcli: $(cat "$WORK/appstream.txt")"
! grep -E '^[EW]: ' "$WORK/appstream.txt" || fail "appstreamcli reports the lines above"
grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "the metainfo's release is not $VERSION"
for page in gobang pbrain-gobang; do
  err=$(man --warnings -l "$TREE/usr/share/man/man6/$page.6.gz" 2>&1 >/dev/null)
  [ -z "$err" ] || fail "man $page: $err"
done
# gzip -9n: no file name and no time stamp in the header.
for gz in usr/share/doc/gobang/changelog.gz usr/share/man/man6/gobang.6.gz; do
  [ "$(od -An -tx1 -j3 -N5 "$TREE/$gz" | tr -d ' ')" = 0000000000 ] || fail "$gz has a name or time stamp"
done
echo "desktop entry, metainfo and manual pages pass their checkers"

# --- File list -------------------------------------------------------------------------------
expected_files() {
  printf '%s\n' usr/games/gobang usr/bin/pbrain-gobang \
    usr/share/applications/gobang.desktop usr/share/mime/packages/gobang.xml \
    usr/share/metainfo/invalid.gobang.gobang.metainfo.xml \
    usr/share/man/man6/gobang.6.gz usr/share/man/man6/pbrain-gobang.6.gz \
    usr/share/doc/gobang/copyright usr/share/doc/gobang/changelog.gz \
    usr/share/lintian/overrides/gobang etc/xdg/gobang/gobang.conf
  for size in 48 64 128 256; do echo "usr/share/icons/hicolor/${size}x$size/apps/gobang.png"; done
  for f in "$SRC"/img/*; do echo "usr/share/games/gobang/img/$(basename "$f")"; done
}
expected_files | sort >"$WORK/expected.txt"
dpkg-deb --fsys-tarfile "$DEB" | tar -t | grep -v '/$' | sed 's|^\./||' | sort >"$WORK/files.txt"
diff "$WORK/expected.txt" "$WORK/files.txt" >&2 || fail "the package's files differ from the layout (< expected, > packaged)"
for exe in usr/games/gobang usr/bin/pbrain-gobang; do
  file "$TREE/$exe" | grep -q ', stripped' || fail "$exe is not stripped"
done
echo "file list: $(wc -l <"$WORK/files.txt") files in the layout for games"
# The system settings are the administrator's: dpkg keeps an edited copy.
conffiles=$(dpkg-deb -I "$DEB" conffiles) || fail "the package has no conffiles"
[ "$conffiles" = /etc/xdg/gobang/gobang.conf ] || fail "conffiles: $conffiles"
echo "conffiles: $conffiles"

# --- The installed programs, from another folder ---------------------------------------------
ELSEWHERE=$WORK/elsewhere
mkdir -p "$ELSEWHERE"
cd "$ELSEWHERE"

check_brain() {  # check_brain BRAIN: the first reply and the version
  local replies
  replies=$(printf 'START 15\nBEGIN\nTURN 10,7\nEND\n' | timeout 60 "$1" | grep -v '^MESSAGE ')
  [ "$replies" = "$(printf 'OK\n7,7\n6,6')" ] || fail "$1 answered: $replies"
  [ "$("$1" --version)" = "pbrain-gobang $VERSION" ] || fail "$1 --version: $("$1" --version)"
}

check_game() {  # check_game GOBANG: opens its window and closes on request; its version
  GOBANG=$1
  start_game
  wait_first_frame
  shot "$2"
  png "$2"
  close_game
  # The game's --version, where this build has it: a game without options would start instead.
  local help
  help=$(SDL_VIDEODRIVER=dummy timeout 5 "$GOBANG" --help 2>&1 || true)
  if [[ $help == *--version* ]]; then
    [[ "$("$GOBANG" --version)" == *"$VERSION"* ]] || fail "$GOBANG --version: $("$GOBANG" --version)"
  else
    echo "note: $GOBANG has no --version yet; its version is not checked"
  fi
}

ROOT=$WORK/root
mkdir -p "$ROOT/var/lib/dpkg/info" "$ROOT/var/lib/dpkg/updates"
touch "$ROOT/var/lib/dpkg/status" "$ROOT/var/lib/dpkg/available"
dpkg --root="$ROOT" --log=/dev/null --force-depends -i "$DEB" >"$WORK/dpkg-install.log" 2>&1 ||
  fail "dpkg -i: $(cat "$WORK/dpkg-install.log")"
check_brain "$ROOT/usr/bin/pbrain-gobang"
check_game "$ROOT/usr/games/gobang" installed
echo "installed package: the brain answers 6,6 and the game opens its window from $ELSEWHERE"

# As the desktop menu starts it on a 4K screen, with the package's system settings.
xvfb-run -a -s "-screen 0 3840x2160x24 -noreset" bash "$SRC/tests/package/desktop_session.sh" \
  "$ROOT" "$XWD_TOOL" "$X_CLOSE" "$WORK/desktop" "$SRC" || fail "the desktop session failed"

# An edited system file survives a reinstall (and an upgrade) with the old copy kept.
CONF=$ROOT/etc/xdg/gobang/gobang.conf
grep -qx 'undo = yes' "$CONF" || fail "the installed settings do not turn undo on"
sed -i 's/^undo = yes$/undo = no  # edited by the administrator/' "$CONF"
dpkg --root="$ROOT" --log=/dev/null --force-depends --force-confold -i "$DEB" \
  >"$WORK/dpkg-reinstall.log" 2>&1 || fail "dpkg -i again: $(cat "$WORK/dpkg-reinstall.log")"
grep -qx 'undo = no  # edited by the administrator' "$CONF" ||
  fail "a reinstall with --force-confold lost the edited settings: $(grep undo "$CONF")"
echo "reinstall with --force-confold: the edited $CONF is kept"

dpkg --root="$ROOT" --log=/dev/null --purge gobang >"$WORK/dpkg-purge.log" 2>&1 ||
  fail "dpkg --purge: $(cat "$WORK/dpkg-purge.log")"
left=$(cd "$ROOT" && find . -path ./var -prune -o ! -type d -print)
[ -z "$left" ] || fail "files left after purge: $left"
left=$(cd "$ROOT" && find . -mindepth 1 -path ./var -prune -o -type d -print)
[ -z "$left" ] || fail "folders left after purge: $left"
echo "purge: no file of the package remains"

# --- cmake --install under any prefix ---------------------------------------------------------
PREFIX=$WORK/prefix
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  fail "cmake --install: $(cat "$WORK/install.log")"
# The prefix's etc/ is the package's /etc.
(cd "$PREFIX" && find . ! -type d | sed -e 's|^\./etc/|etc/|' -e 's|^\./|usr/|' | sort) \
  >"$WORK/prefix-files.txt"
diff "$WORK/expected.txt" "$WORK/prefix-files.txt" >&2 ||
  fail "cmake --install gives another layout (< expected, > installed)"
check_brain "$PREFIX/bin/pbrain-gobang"
check_game "$PREFIX/games/gobang" prefix
echo "cmake --install --prefix: same layout, and both programs work there"
