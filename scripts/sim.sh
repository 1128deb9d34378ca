# shellcheck shell=bash
# Sourced by the scripts that run the program or a benchmark against the simulated
# controller.
#   sim_require SCRIPT BUILD [TOOL...]  checks that kvx-sim and each TOOL (a path inside
#       the build folder BUILD) have been built, else names the targets to build and
#       exits; sets sim (the simulator) and tool (the first TOOL), and ends the simulator
#       with the script.
#   sim_start EXE [OPTIONS...]  starts kvx-sim in the background and sets sim_pid and
#       device (the pseudo-terminal it serves); it prints the simulator's output and
#       returns 1 when no device was announced.
#   sim_stop  ends it; it is safe to call twice.

sim_pid=""
sim_log=""
device=""

# Read by the scripts that source this file.
# shellcheck disable=SC2034
sim=""
# shellcheck disable=SC2034
tool=""

sim_require() {
  local script=$1 build=$2
  shift 2
  sim="$build/tools/kvx-sim/kvx-sim"
  tool=""
  # shellcheck disable=SC2034
  [ $# -gt 0 ] && tool="$build/$1"
  local exe names=(kvx-sim) paths=("$sim")
  for exe in "$@"; do
    names+=("${exe##*/}")
    paths+=("$build/$exe")
  done
  # "kvx-sim, a and b"
  local targets="${names[0]}" i
  for ((i = 1; i < ${#names[@]}; i++)); do
    if ((i == ${#names[@]} - 1)); then targets+=" and "; else targets+=", "; fi
    targets+="${names[i]}"
  done
  for exe in "${paths[@]}"; do
    if [ ! -x "$exe" ]; then
      echo "$script: $exe is missing; build the targets $targets" >&2
      exit 1
    fi
  done
  trap sim_stop EXIT
}

sim_start() {
  local exe=$1
  shift
  sim_log=$(mktemp)
  "$exe" "$@" > "$sim_log" 2>&1 &
  sim_pid=$!
  device=""
  local _
  for _ in $(seq 100); do
    device=$(sed -n 's/^kvx-sim serving //p' "$sim_log")
    [ -n "$device" ] && return 0
    kill -0 "$sim_pid" 2> /dev/null || break
    sleep 0.05
  done
  echo "kvx-sim did not start:" >&2
  cat "$sim_log" >&2
  return 1
}

sim_stop() {
  if [ -n "$sim_pid" ]; then
    kill "$sim_pid" 2> /dev/null || true
    wait "$sim_pid" 2> /dev/null || true
    sim_pid=""
  fi
  if [ -n "$sim_log" ]; then
    rm -f "$sim_log"
    sim_log=""
  fi
}
