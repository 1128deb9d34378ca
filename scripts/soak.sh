#!/usr/bin/env bash
# Fault soak: runs kvx-linkbench against kvx-sim committing faults on a share of its
# replies, for a given time in each framing, and checks from the simulator's request
# record that the link kept going (a request in every 10 s), that neither side crashed,
# and that no write (function 06) went out, since the bench posts none.
#
#   scripts/soak.sh [seconds] [framing...]        e.g. scripts/soak.sh 600 ascii rtu
#
# BUILD (default build) names the build folder; FAULTS replaces the fault list (kvx-sim
# --fault options), SEED the random seed. The record of each run is kept in
# $BUILD/soak/<framing>.record; exit code 1 when a check failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
framings=("$@")
[ ${#framings[@]} -gt 0 ] || framings=(ascii rtu)
build="${BUILD:-build}"
# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require soak "$build" bench/linkbench/kvx-linkbench
bench=$tool
# 25 % of the replies in all: every kind at once.
faults="${FAULTS:---fault drop:4 --fault drop-reply:3 --fault delay:4:1500 --fault corrupt:4 --fault split:3:20 --fault foreign:3 --fault stray:2 --fault exception:2}"
mkdir -p "$build/soak"

failed=0
for framing in "${framings[@]}"; do
  record="$build/soak/$framing.record"
  log="$build/soak/$framing.bench"
  # shellcheck disable=SC2086  # a list of options
  sim_start "$sim" --mode "$framing" --seed "${SEED:-1}" --record "$record" $faults || exit 1
  rc=0
  "$bench" --port "$device" --mode "$framing" --seconds "$seconds" > "$log" 2>&1 || rc=$?
  sim_alive=1
  kill -0 "$sim_pid" 2> /dev/null || sim_alive=0
  sim_stop

  # Columns: ms valid station function register value addressed replied exception frame
  # The gaps between requests, and the stall after the last one to the run's end (a
  # chain that stops for good leaves no gap between requests).
  read -r requests writes gap < <(awk -v run_ms=$((seconds * 1000)) '
    /^#/ { next }
    { n++; if ($2 == 1 && $4 == 6) w++;
      if (n == 1) first = $1;
      if (n > 1 && $1 - last > gap) gap = $1 - last; last = $1 }
    END { if (n > 0 && run_ms - (last - first) > gap) gap = run_ms - (last - first);
          printf "%d %d %d\n", n, w, gap }' "$record")
  summary=$(tail -n 1 "$log")
  verdict=passed
  problems=()
  [ "$rc" -eq 0 ] || problems+=("kvx-linkbench exit code $rc")
  [ "$sim_alive" -eq 1 ] || problems+=("kvx-sim died")
  [ "$requests" -gt 0 ] || problems+=("no request reached the simulator")
  [ "$gap" -lt 10000 ] || problems+=("no request for $gap ms")
  [ "$writes" -eq 0 ] || problems+=("$writes writes nobody posted")
  if [ ${#problems[@]} -gt 0 ]; then
    verdict="FAILED: ${problems[*]}"
    failed=1
  fi
  echo "== $framing, ${seconds} s, faults: $faults"
  echo "   $summary"
  echo "   simulator: $requests requests, longest gap $gap ms, $writes writes; $verdict"
done
exit "$failed"
