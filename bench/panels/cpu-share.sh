#!/usr/bin/env bash
# The program's CPU share while it scans the simulated controller on a pseudo-terminal,
# the line paced at 115200 bit/s (8N1).
#   bench/panels/cpu-share.sh [build-dir] [seconds] [ascii|rtu] [--hidden]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
seconds="${2:-20}"
mode="${3:-ascii}"
hidden="${4:-}"
# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require cpu-share "$build" bench/panels/kvx-panelbench
bench=$tool
sim_start "$sim" --mode "$mode" --pace 115200 --format 8N1 || exit 1

extra=()
[ "$mode" = rtu ] && extra+=(--rtu)
[ "$hidden" = --hidden ] && extra+=(--hidden)
"$bench" --cpu-share "$device" --seconds "$seconds" ${extra[@]+"${extra[@]}"}
