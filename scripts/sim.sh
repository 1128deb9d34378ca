# Sourced by the scripts that run the program or a benchmark against the simulated
# controller. sim_start EXE [OPTIONS...] starts kvx-sim in the background and sets
# sim_pid and device (the pseudo-terminal it serves); it prints the simulator's output
# and returns 1 when no device was announced. sim_stop ends it; it is safe to call twice.

sim_pid=""
sim_log=""
device=""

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
