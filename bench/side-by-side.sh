#!/usr/bin/env bash
# The link side by side with a plain libmodbus master, in RTU reading the eight present
# values: kvx-modbusmaster (libmodbus), kvx-linkbench --steps 0-0 (the link engine
# headless), kvx-ptyfloor (a bare poll and read loop) and kvx-panelbench --cpu-share (the
# program scanning, window shown offscreen). Each run gets its own kvx-sim; the runs are
# interleaved, the line unpaced and then paced at 115200 bit/s (8N1), over several rounds.
# Prints the medians over the rounds and each one's ratio to the libmodbus master, taken
# within each round (the runs next to each other in time) and then the median over the
# rounds: absolute figures follow the machine's load, the ratios hold.
#   [WARM_UP=S] bench/side-by-side.sh [build-dir] [rounds] [seconds]
# A Release build gives the figures of the README.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
rounds="${2:-5}"
seconds="${3:-5}"
# The two Qt masters scan this long before their measure starts: the program's connect
# reads every parameter once and repaints its whole window, a cost of the start and not
# of a transaction. The two plain loops are steady from their first request.
warm_up="${WARM_UP:-1}"
master="$build/bench/modbusmaster/kvx-modbusmaster"
linkbench="$build/bench/linkbench/kvx-linkbench"
floor="$build/bench/ptyfloor/kvx-ptyfloor"
panelbench="$build/bench/panels/kvx-panelbench"
[ -x "$master" ] || echo "side-by-side: kvx-modbusmaster is built only with libmodbus-dev" >&2

# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require side-by-side "$build" bench/modbusmaster/kvx-modbusmaster \
  bench/linkbench/kvx-linkbench bench/ptyfloor/kvx-ptyfloor bench/panels/kvx-panelbench
results=$(mktemp)
trap 'sim_stop; rm -f "$results"' EXIT

masters=(libmodbus linkbench ptyfloor program)

run_master() {
  local name=$1
  case $name in
    libmodbus) "$master" --port "$device" --seconds "$seconds" --baud 115200 ;;
    linkbench)
      "$linkbench" --port "$device" --mode rtu --seconds "$seconds" --warm-up "$warm_up" \
        --steps 0-0 --baud 115200 ;;
    ptyfloor) "$floor" --port "$device" --seconds "$seconds" ;;
    program)
      QT_QPA_PLATFORM=offscreen "$panelbench" --cpu-share "$device" --seconds "$seconds" \
        --warm-up "$warm_up" --rtu 2> /dev/null ;;
  esac
}

# One run: its own simulator, the master's "measured:" line turned into
# "round line master rate round-trip-us cpu-us-per-transaction".
measure() {
  local round=$1 line=$2 name=$3 pace=$4 out
  sim_start "$sim" --mode rtu --pace "$pace" --format 8N1 || exit 1
  out=$(run_master "$name" | sed -n 's/^measured: //p')
  sim_stop
  if [ -z "$out" ]; then
    echo "side-by-side: $name printed no measure" >&2
    exit 1
  fi
  echo "$out" | awk -v round="$round" -v line="$line" -v name="$name" '{
    gsub(",", ""); n = $2; wall = $4; cpu = $7; rt = $12
    if (n == 0) { print "side-by-side: " name ": no transactions" > "/dev/stderr"; exit 1 }
    printf "%s %s %s %.1f %.1f %.2f\n", round, line, name, n / wall, rt, 1e6 * cpu / n
  }' >> "$results"
}

for round in $(seq "$rounds"); do
  echo "round $round of $rounds ..." >&2
  # The order turns each round, so no master always runs after the same one.
  order=()
  for i in "${!masters[@]}"; do order+=("${masters[$(((i + round) % ${#masters[@]}))]}"); done
  for name in "${order[@]}"; do measure "$round" unpaced "$name" 0; done
  for name in "${order[@]}"; do measure "$round" paced "$name" 115200; done
done

# Medians per line and master, and of the ratios within each round.
awk -v rounds="$rounds" -v seconds="$seconds" '
  function median(key,    n, i, j, t, v) {
    n = count[key]
    for (i = 1; i <= n; i++) v[i] = val[key, i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
      t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  function add(key, x) { val[key, ++count[key]] = x }
  { run[$1, $2, $3, 1] = $4; run[$1, $2, $3, 2] = $5; run[$1, $2, $3, 3] = $6 }
  END {
    split("unpaced paced", lines, " ")
    split("libmodbus linkbench ptyfloor program", names, " ")
    for (r = 1; r <= rounds; r++) for (l = 1; l <= 2; l++) for (k = 1; k <= 4; k++) {
      for (c = 1; c <= 3; c++) {
        x = run[r, lines[l], names[k], c]
        add(lines[l] SUBSEP names[k] SUBSEP c, x)
        add(lines[l] SUBSEP names[k] SUBSEP c SUBSEP "ratio", x / run[r, lines[l], "libmodbus", c])
      }
      add(lines[l] SUBSEP "program-to-linkbench",
          run[r, lines[l], "program", 3] / run[r, lines[l], "linkbench", 3])
    }
    printf "RTU, read of 8 registers; medians of %d rounds of %d s; ratios to the libmodbus master\n",
      rounds, seconds
    label["libmodbus"] = "kvx-modbusmaster (libmodbus)"
    label["linkbench"] = "kvx-linkbench"
    label["ptyfloor"] = "kvx-ptyfloor (poll and read)"
    label["program"] = "program, window shown"
    for (l = 1; l <= 2; l++) {
      line = lines[l]
      printf "\n== %s\n", line == "paced" ? "paced at 115200 bit/s (8N1)" : "unpaced pseudo-terminal"
      printf "%-30s %10s %7s %12s %7s %14s %7s\n", "", "trans/s", "ratio", "round trip",
        "ratio", "CPU/trans", "ratio"
      for (k = 1; k <= 4; k++) {
        key = line SUBSEP names[k]
        printf "%-30s %10.0f %7.2f %9.1f us %7.2f %11.1f us %7.2f\n", label[names[k]],
          median(key SUBSEP 1), median(key SUBSEP 1 SUBSEP "ratio"),
          median(key SUBSEP 2), median(key SUBSEP 2 SUBSEP "ratio"),
          median(key SUBSEP 3), median(key SUBSEP 3 SUBSEP "ratio")
      }
      printf "program (window shown) against kvx-linkbench, CPU per transaction: %.2f\n",
        median(line SUBSEP "program-to-linkbench")
    }
  }' "$results"
