#!/usr/bin/env bash
# Runs kvx-linkbench against the simulated controller on a pseudo-terminal: throughput and
# turnaround in both framings, then a paced full scan of steps 0 to 53 at 9600 bit/s
# against its wire time.
#   bench/run-linkbench.sh [build-dir] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
seconds="${2:-5}"
# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require run-linkbench "$build" bench/linkbench/kvx-linkbench
bench=$tool
start_sim() { sim_start "$sim" "$@" || exit 1; }
stop_sim() { sim_stop; }

run() {
  local title="$1"; shift
  echo "== $title"
  "$bench" "$@"
  echo
}

for mode in ascii rtu; do
  start_sim --mode "$mode"
  run "$mode, unpaced pseudo-terminal, ${seconds} s" --port "$device" --mode "$mode" --seconds "$seconds"
  stop_sim
done

for mode in ascii rtu; do
  start_sim --mode "$mode" --pace 9600 --format 8N1
  run "$mode, line paced at 9600 bit/s (8N1), passes through steps 0-53" \
    --port "$device" --mode "$mode" --seconds "$((seconds * 2))" --steps 0-53 --baud 9600 --bits-per-char 10
  stop_sim
done
