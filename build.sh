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
if [ "$MODE" = windows ]; then
  PKGS=(cmake ninja-build "${WINDOWS_PKGS[@]}")
elif [ "$MODE" = node ]; then
  PKGS=(cmake ninja-build "${WEB_PKGS[@]}")
elif [ "$MODE" = test ]; then
  PKGS+=("${WINDOWS_PKGS[@]}" "${WEB_PKGS[@]}")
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
if [ "$MODE" != windows ] && [ "$MODE" != node ]; then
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
    # The brain compiled to WebAssembly, under Node: the same process tests and signature.
    build_node
    cmake -S tests/web -B build-web-tests -G Ninja -DGOBANG_BUILD="$ROOT/build" \
      -DGOBANG_NODE_BUILD="$ROOT/build-node" >/dev/null
    ctest --test-dir build-web-tests --output-on-failure
    ;;
  node)
    build_node
    ls build-node/pbrain-gobang.js
    ;;
  windows)
    build_windows
    ls build-windows/gobang-brain_*_win64.zip
    ;;
  *)
    echo "usage: $0 [run|test|package|check|windows|node]" >&2
    exit 2
    ;;
esac
