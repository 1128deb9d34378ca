#!/usr/bin/env bash
# Runs kvx-progbench against the simulated controller on a pseudo-terminal paced at
# 9600 bit/s (8N1): the program set's download and upload against their wire time, in
# both framings.
#   bench/run-progbench.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-5}"
# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require run-progbench "$build" bench/progtransfer/kvx-progbench
bench=$tool

for mode in ascii rtu; do
  sim_start "$sim" --mode "$mode" --pace 9600 --format 8N1 || exit 1
  echo "== $mode, line paced at 9600 bit/s (8N1), $rounds downloads and uploads"
  "$bench" --port "$device" --mode "$mode" --rounds "$rounds" --baud 9600 --bits-per-char 10
  echo
  sim_stop
done
