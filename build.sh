#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./build.sh run      install what is missing, build the game, start it
#   ./build.sh test     install what is missing, build everything, run every test (what CI runs)
#   ./build.sh package  install what is missing, build what the package holds, make
#                       build/gobang_<version>_<arch>.deb
#   ./build.sh check    the developers' quick path: the Release build and its CTest suite only,
#                       without the sanitized build, the fuzzing, the memory checks and Wine
#   ./build.sh windows  install what is missing, cross-build the brain for 64-bit Windows:
#                       build-windows/pbrain-gobang64.exe and gobang-brain_<version>_win64.zip
#   ./build.sh node     install what is missing, build the brain as WebAssembly for Node:
#                       build-node/pbrain-gobang.js (run it with node --no-experimental-fetch)
#   ./build.sh web      install what is missing, build the game as a web page in build-web/
#                       (SDL2, SDL2_ttf, SDL2_image and FreeType built once from Debian's source
#                       packages into ~/.cache/gobang-web; see web/build_libraries.sh)
#   ./build.sh web-serve  serve build-web/ on 127.0.0.1 and print its address
# All are idempotent: a second run installs nothing and rebuilds only what changed.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
MODE=${1:-run}

# fonts-wqy-zenhei holds the face that stands in for SimHei (see README).
PKGS=(g++ cmake ninja-build pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libfontconfig-dev libx11-dev fonts-dejavu-core
      fonts-wqy-zenhei libgtest-dev libgmock-dev libbenchmark-dev)
if [ "$MODE" = test ] || [ "$MODE" = check ]; then
  # Window tests run the real binary under Xvfb, drive it with xdotool, find windows with
  # xwininfo (x11-utils) and take screenshots with xwd (x11-apps). clang's fuzzer runtime
  # (libclang-rt-14-dev) is only a recommendation of clang, so it is named.
  PKGS+=(xvfb xauth xdotool x11-apps x11-utils valgrind clang libclang-rt-14-dev)
fi
if [ "$MODE" = test ] || [ "$MODE" = check ] || [ "$MODE" = package ]; then
  # CPack's dependency list comes from dpkg-shlibdeps; CI checks the package with the rest.
  PKGS+=(dpkg-dev lintian desktop-file-utils appstream shared-mime-info)
fi
# The Windows brain: the MinGW-w64 cross-compiler, Wine to test it, zip to hand it out. It
# needs none of the game's libraries.
WINDOWS_PKGS=(g++-mingw-w64-x86-64-posix wine64 zip)
# The web build: Debian's emscripten (which brings Node).
WEB_PKGS=(emscripten)
# The page: the libraries' source packages (dpkg-source), the font face cut by pyftsubset, and
# Python's web server for web-serve.
PAGE_PKGS=(emscripten dpkg-dev fonttools fonts-wqy-zenhei python3)
# The page's tests: Debian's Chromium, driven by playwright-core from npm (which a Node from
# elsewhere may bring along).
PAGE_TEST_PKGS=(chromium)
command -v npm >/dev/null || PAGE_TEST_PKGS+=(npm)
if [ "$MODE" = windows ]; then
  PKGS=(cmake ninja-build "${WINDOWS_PKGS[@]}")
elif [ "$MODE" = node ]; then
  PKGS=(cmake ninja-build "${WEB_PKGS[@]}")
elif [ "$MODE" = web ]; then
  PKGS=(cmake ninja-build "${PAGE_PKGS[@]}")
elif [ "$MODE" = web-serve ]; then
  PKGS=(python3)
elif [ "$MODE" = test ]; then
  PKGS+=("${WINDOWS_PKGS[@]}" "${WEB_PKGS[@]}" "${PAGE_PKGS[@]}" "${PAGE_TEST_PKGS[@]}")
fi

missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=()
  [ "$(id -u)" -eq 0 ] || SUDO=(sudo)
  echo "installing: ${missing[*]}"
  "${SUDO[@]}" apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

JOBS=$(nproc)
# The brain alone, cross-built with the toolchain file: static, so that it needs no DLL.
build_windows() {
  cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64-x86_64.cmake" -DGOBANG_BRAIN_ONLY=ON >/dev/null
  cmake --build build-windows -j "$JOBS"
}
# The brain alone as WebAssembly for Node. Debian's emscripten needs its own acorn when another
# node comes first on the PATH.
build_node() {
  export NODE_PATH=/usr/share/nodejs
  emcmake cmake -S . -B build-node -G Ninja -DCMAKE_BUILD_TYPE=Release -DGOBANG_BRAIN_ONLY=ON >/dev/null
  cmake --build build-node -j "$JOBS"
}
# The game as a web page in build-web/. The libraries come from the cache (built there first
# when it has none for these versions); build-emscripten/ holds the build itself.
build_web() {
  export NODE_PATH=/usr/share/nodejs
  local prefix
  prefix=$(nice -n 10 web/build_libraries.sh | tail -n 1)
  # Libraries of other versions (another folder of the cache): CMake would keep the old ones.
  if [ -f build-emscripten/CMakeCache.txt ] &&
     ! grep -qxF "CMAKE_PREFIX_PATH:UNINITIALIZED=$prefix" build-emscripten/CMakeCache.txt; then
    rm -rf build-emscripten
  fi
  emcmake cmake -S . -B build-emscripten -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DGOBANG_WEB_OUTPUT="$ROOT/build-web" >/dev/null
  cmake --build build-emscripten -j "$JOBS" --target page
}
if [ "$MODE" != windows ] && [ "$MODE" != node ] && [ "$MODE" != web ] && [ "$MODE" != web-serve ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  # The game alone, or what the package holds; the tests and benchmarks only for the checks.
  case "$MODE" in
    run) TARGETS=(--target gobang) ;;
    package) TARGETS=(--target package_files) ;;
    *) TARGETS=() ;;
  esac
  cmake --build build -j "$JOBS" "${TARGETS[@]}"
fi

case "$MODE" in
  run)
    exec "$ROOT/build/gobang"
    ;;
  package)
    cpack --config build/CPackConfig.cmake -B build
    ;;
  check)
    ctest --test-dir build --output-on-failure -j "$JOBS"
    ;;
  test)
    ctest --test-dir build --output-on-failure -j "$JOBS"
    # >>> hardening (tests/hardening): sanitizers, fuzzing, hostile files, memory checks >>>
    # The whole suite again, built with the address and undefined-behaviour sanitizers.
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Release -DGOBANG_SANITIZE=ON >/dev/null
    cmake --build build-asan -j "$JOBS"
    GOBANG_SANITIZED=1 \
      LSAN_OPTIONS="suppressions=$ROOT/tests/hardening/lsan.supp:print_suppressions=0" \
      ctest --test-dir build-asan --output-on-failure -j "$JOBS"
    # Fuzz targets (corpus replay, then a bounded run each), hostile start-up files against both
    # builds' binaries, and a scripted game session under valgrind and under the sanitizers.
    cmake -S tests/hardening -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
      "-DGOBANG_BUILDS=$ROOT/build;$ROOT/build-asan" >/dev/null
    cmake --build build-fuzz -j "$JOBS"
    ctest --test-dir build-fuzz --output-on-failure -j "$JOBS"
    # <<< hardening <<<
    # The Windows brain under Wine: the brain's process tests against the exe, and its zip.
    build_windows
    cmake -S tests/windows -B build-wine -G Ninja -DGOBANG_BUILD="$ROOT/build" \
      -DGOBANG_WINDOWS_BUILD="$ROOT/build-windows" >/dev/null
    ctest --test-dir build-wine --output-on-failure
    # The brain compiled to WebAssembly, under Node: the same process tests and signature. The
    # game as a web page in Debian's Chromium, driven by playwright-core from npm (which downloads
    # no browser): the plain game's frames and console equal the native game's, and the page's own
    # parts work (label `page`).
    build_node
    build_web
    mkdir -p build-web-tests/npm
    cp tests/web/package.json tests/web/package-lock.json build-web-tests/npm/
    (cd build-web-tests/npm && npm ci --no-audit --no-fund --silent)
    cmake -S tests/web -B build-web-tests -G Ninja -DGOBANG_BUILD="$ROOT/build" \
      -DGOBANG_NODE_BUILD="$ROOT/build-node" -DGOBANG_PAGE="$ROOT/build-web" \
      -DGOBANG_PAGE_MODULES="$ROOT/build-web-tests/npm/node_modules" >/dev/null
    ctest --test-dir build-web-tests --output-on-failure
    ;;
  node)
    build_node
    ls build-node/pbrain-gobang.js
    ;;
  web)
    build_web
    ls build-web
    ;;
  web-serve)
    [ -f build-web/index.html ] || { echo "$0: no page yet: run $0 web first" >&2; exit 1; }
    PORT=${PORT:-8000}
    echo "serving build-web/ at http://127.0.0.1:$PORT/ (?classic for the plain game; Ctrl+C stops)"
    exec python3 -m http.server "$PORT" --bind 127.0.0.1 --directory build-web
    ;;
  windows)
    build_windows
    ls build-windows/gobang-brain_*_win64.zip
    ;;
  *)
    echo "usage: $0 [run|test|package|check|windows|node|web|web-serve]" >&2
    exit 2
    ;;
esac
