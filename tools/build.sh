#!/usr/bin/env bash
# Configures (once) and builds the tree under build/. Extra arguments go to CMake's configure.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${CLUBDECO_BUILD_DIR:-build}
if [[ ! -f "$build_dir/build.ninja" ]]; then
    cmake -S . -B "$build_dir" -G Ninja "$@" >/dev/null
fi
cmake --build "$build_dir"
