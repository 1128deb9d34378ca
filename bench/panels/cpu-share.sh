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
sim="$build/tools/kvx-sim/kvx-sim"
bench="$build/bench/panels/kvx-panelbench"
for exe in "$sim" "$bench"; do
  if [ ! -x "$exe" ]; then
    echo "cpu-share: $exe is missing; build the targets kvx-sim and kvx-panelbench" >&2
    exit 1
  fi
done

# shellcheck source=scripts/sim.sh
. scripts/sim.sh
trap sim_stop EXIT
sim_start "$sim" --mode "$mode" --pace 115200 --format 8N1 || exit 1

extra=()
[ "$mode" = rtu ] && extra+=(--rtu)
[ "$hidden" = --hidden ] && extra+=(--hidden)
"$bench" --cpu-share "$device" --seconds "$seconds" ${extra[@]+"${extra[@]}"}
