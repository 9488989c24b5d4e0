#!/usr/bin/env bash
# Configures (once) and builds the tree under build/. Extra arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CLUBDECO_BUILD_DIR:-build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
    launcher=()
    # Rebuilds of the same sources (several work trees, both builds) come from ccache when a
    # developer has it; CI builds without it.
    if command -v ccache >/dev/null; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
        export CCACHE_BASEDIR="$PWD"
    fi
    cmake -S . -B "$build_dir" -G Ninja "${launcher[@]}" "$@" >/dev/null
fi
CCACHE_BASEDIR="$PWD" cmake --build "$build_dir"
