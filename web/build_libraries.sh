#!/usr/bin/env bash
# SDL2, SDL2_ttf, SDL2_image and FreeType for the web build, made with Debian's emscripten from
# Debian's own source packages: emscripten's ports would download them, and Debian's machines
# reach only Debian's archive. They go into a cache folder outside the clone, keyed by the
# packages' and the compiler's versions and by this recipe, so a second build, or another clone,
# reuses them.
# Two patches make WebAssembly draw what Debian's x86-64 libraries draw, to the pixel: SDL blends
# a pixel's alpha with its MMX blitter there, and FreeType flattens curves by DDA.
#   web/build_libraries.sh     prints the install prefix (lib/, include/, lib/cmake/) on its last line
# Needs: emscripten, dpkg-dev (dpkg-source, patch), cmake, ninja. apt is given a sources list and state
# folder of the cache's own, so the machine's apt configuration is left as it is.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
CACHE=${GOBANG_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/gobang-web}
PACKAGES=(libsdl2 libsdl2-ttf libsdl2-image freetype)
JOBS=$(nproc)
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten runs its own acorn

APT="$CACHE/apt"
mkdir -p "$APT/lists/partial" "$APT/parts" "$APT/archives/partial"
suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $suite main" \
  > "$APT/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$APT/sources.list" -o "Dir::Etc::SourceParts=$APT/parts"
          -o "Dir::State::Lists=$APT/lists" -o "Dir::Cache=$APT" -o "APT::Sandbox::User=root")
[ -n "$(ls "$APT/lists" 2>/dev/null | grep -v partial)" ] || apt-get "${apt_opts[@]}" update -qq

key="emcc-$(emcc -dumpversion)"
for p in "${PACKAGES[@]}"; do
  v=$(apt-cache "${apt_opts[@]}" showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
  [ -n "$v" ] || { echo "build_libraries.sh: no source package $p in $suite" >&2; exit 1; }
  key+="_$p-$v"
done
key+="_recipe-$(cat "$HERE/build_libraries.sh" "$HERE"/*.patch | sha256sum | cut -c 1-12)"
PREFIX="$CACHE/$key"
if [ -f "$PREFIX/done" ]; then echo "$PREFIX"; exit 0; fi

WORK="$CACHE/work"
rm -rf "$WORK" "$PREFIX"
mkdir -p "$WORK/src"
(cd "$WORK/src" && apt-get "${apt_opts[@]}" source -qq "${PACKAGES[@]}" >/dev/null)
src() { find "$WORK/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n 1; }
patch -s -d "$(src libsdl2)" -p1 <"$HERE/sdl2-pixel-alpha-as-x86.patch"
patch -s -d "$(src freetype)" -p1 <"$HERE/freetype-curves-as-x86.patch"

# Each library as a static archive, installed with its CMake package files into the prefix.
build() {
  local name=$1 dir=$2; shift 2
  echo "building $name for the web"
  emcmake cmake -S "$dir" -B "$WORK/build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DCMAKE_PREFIX_PATH="$PREFIX" \
    -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    "$@" >"$WORK/$name.log" 2>&1 || { tail -n 30 "$WORK/$name.log" >&2; exit 1; }
  cmake --build "$WORK/build/$name" -j "$JOBS" >>"$WORK/$name.log" 2>&1 ||
    { tail -n 30 "$WORK/$name.log" >&2; exit 1; }
  cmake --install "$WORK/build/$name" >>"$WORK/$name.log" 2>&1
}
# FreeType as Debian configures it (no HarfBuzz, no bzip2); PNG and Brotli only serve colour
# emoji and web fonts, which the game's font has none of.
build freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build sdl2_ttf "$(src libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF
# The game's pictures are BMP and ICO files, which SDL2_image reads with code of its own.
build sdl2_image "$(src libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_PNG=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF
rm -rf "$WORK"
touch "$PREFIX/done"
echo "$PREFIX"
