#!/usr/bin/env bash
# Configures (once) and builds into build/: the given targets, or everything (the program,
# the tools, the tests and the benchmarks) when none is named.
#   scripts/build.sh [TARGET...]     e.g. scripts/build.sh kvxsetup kvx-sim
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build build -j "$(nproc)" "${targets[@]}"
