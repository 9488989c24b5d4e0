#!/usr/bin/env bash
# Cross-builds the Qt-free parts for 64-bit Windows under build-windows/ (MinGW-w64, the
# toolchain in cmake/mingw-w64.cmake) and runs their tests under Wine, in a private Wine prefix
# under build-windows/: the core's and the platform layer's, and the command line's, compared
# byte for byte with the same command line built for this machine (build-core/).
# ./test --windows calls it after installing the packages it needs.
# Usage: tools/test-windows.sh [CTEST ARGS...]
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=build-windows

# The command line built for this machine from the same sources, without Qt: the tree that
# ./test builds in build-core/ (nothing to do after ./test). The Windows build's output is
# compared with it byte for byte.
CLUBDECO_BUILD_DIR=build-core tools/build.sh -DCLUBDECO_WITH_QT=OFF
# Debian has no Qt for Windows: the Qt-free parts only (CMakePresets.json, windows-cross).
if [[ ! -f "$build_dir/build.ninja" ]]; then
    launcher=()
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake --preset windows-cross "${launcher[@]}" \
        -DCLUBDECO_REFERENCE_EXECUTABLE="$PWD/build-core/clubdeco" >/dev/null
fi
CCACHE_BASEDIR="$PWD" cmake --build "$build_dir"

# A prefix of our own, so that the user's ~/.wine is neither used nor changed. Wine's debug
# channels are silenced, and it is told not to offer to install Mono and Gecko, which nothing
# here uses.
export WINEPREFIX="$PWD/$build_dir/wineprefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
# Debian's wine64 keeps its loader and server off PATH, under /usr/lib/wine.
PATH="$PATH:/usr/lib/wine"
wine=$(command -v wine64 || command -v wine)
# One Wine server for the whole run instead of one per test, stopped by its own command at the
# end. wineboot makes or updates the prefix and starts Wine's background services now, with
# their output here: started by the first test, they would hold its output pipes open and ctest
# would wait for them until the test timed out.
stop_wineserver() { wineserver -k 2>/dev/null || true; }
trap stop_wineserver EXIT
wineserver -p
"$wine" wineboot --init >/dev/null 2>&1

echo "== Windows build under Wine"
cd "$build_dir"
ctest --output-on-failure --timeout 300 -j2 "$@"
