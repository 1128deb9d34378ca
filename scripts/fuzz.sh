#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) into build-fuzz/ and runs each for
# the given number of seconds (default 60). Fails on the first crash; the crashing
# input is left in build-fuzz/fuzz/artifacts/.
set -euo pipefail
seconds="${1:-60}"
cd "$(dirname "$0")/.."
root="$PWD"
build="$root/build-fuzz"

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DKVX_FUZZ=ON -DKVX_BUILD_APP=OFF -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j 8

mkdir -p "$build/fuzz/artifacts"
while read -r name; do
  [ -n "$name" ] || continue
  # New inputs go to a working corpus in the build tree; the seeds stay as committed.
  work="$build/fuzz/corpus/$name"
  mkdir -p "$work"
  seeds=()
  [ -d "$root/fuzz/corpus/$name" ] && seeds=("$root/fuzz/corpus/$name")
  echo "== $name: ${seconds}s"
  "$build/fuzz/$name" -max_total_time="$seconds" -max_len="${FUZZ_MAX_LEN:-512}" \
    -print_final_stats=1 -artifact_prefix="$build/fuzz/artifacts/$name-" \
    "$work" "${seeds[@]}"
done < "$build/fuzz/fuzz_targets.txt"
echo "fuzzing passed"
