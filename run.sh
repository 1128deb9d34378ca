#!/usr/bin/env bash
# Builds (if needed) and starts the program.
#
#   ./run.sh              the simulated controller on a pseudo-terminal as COM1, and the
#                         program on it; the simulator stops when the program ends
#   ./run.sh /dev/ttyUSB0 the program with that device as COM1
#   ./run.sh --mapped     the program with the ports of your own configuration
#                         (ports.conf in $KVX_CONFIG_DIR or ~/.config/kvxsetup)
#   ./run.sh --help       these three ways (also -h)
#
# The first two use a configuration folder of their own (build/run-config), so your own
# ports.conf is left alone; your service.conf (access codes and guard words) is copied
# into it, and the simulator reads the same copy. Without an argument and with a ports.conf of your own, the
# program starts on your ports as with --mapped. The simulator takes the framing and
# address of the settings file, and later ones that "Comm. Setup" writes to it; options in
# KVX_SIM_ARGS are added and win, e.g. KVX_SIM_ARGS="--mode rtu --address 17 --channels 4".
# The settings file SETZNW.$$$ is read from and written to the directory you run this in.
set -euo pipefail

if [ "${1:-}" = "--help" ] || [ "${1:-}" = "-h" ]; then
  cat <<'USAGE'
Usage:
  ./run.sh               the simulated controller kvx-sim on a pseudo-terminal as COM1,
                         and the program on it; the simulator stops when the program ends
                         (with a ports.conf of your own: as --mapped)
  ./run.sh /dev/ttyUSB0  the program, with that device as COM1
  ./run.sh --mapped      the program on the ports of your own configuration
                         (ports.conf in $KVX_CONFIG_DIR or ~/.config/kvxsetup)
Options for the simulator go in KVX_SIM_ARGS, e.g. KVX_SIM_ARGS="--mode rtu --address 17".
USAGE
  exit 0
fi

caller_dir=$PWD
repo=$(cd "$(dirname "$0")" && pwd)
cd "$repo"
./scripts/install-deps.sh
# Only what runs here: the program and the simulator (./test.sh builds everything).
mkdir -p build
build_log=$repo/build/run-build.log
echo "run.sh: building the program and the simulator (log: build/run-build.log)"
if ! ./scripts/build.sh kvxsetup kvx-sim > "$build_log" 2>&1; then
  tail -n 40 "$build_log" >&2
  echo "run.sh: the build failed; the whole log is build/run-build.log" >&2
  exit 1
fi

program=$repo/build/kvxsetup
simulator=$repo/build/tools/kvx-sim/kvx-sim
run_config=$repo/build/run-config
user_config=${KVX_CONFIG_DIR:-${XDG_CONFIG_HOME:-$HOME/.config}/kvxsetup}

if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY or WAYLAND_DISPLAY); the window may not open" >&2
fi

# Runs the program in the caller's directory, with the given configuration folder.
run_program() {
  cd "$caller_dir"
  KVX_CONFIG_DIR=$1 "$program"
}

# A configuration folder of our own that maps COM1 to the given device, with a copy of
# your service settings (none: the delivered values).
map_com1() {
  mkdir -p "$run_config"
  printf 'COM1 = %s\n' "$1" > "$run_config/ports.conf"
  copy_service_settings
}
copy_service_settings() {
  mkdir -p "$run_config"
  if [ -f "$user_config/service.conf" ]; then
    cp "$user_config/service.conf" "$run_config/service.conf"
  else
    rm -f "$run_config/service.conf"
  fi
}

mode=${1:-}
if [ "$mode" = "--mapped" ] || { [ -z "$mode" ] && [ -f "$user_config/ports.conf" ]; }; then
  run_program "$user_config"
  exit
fi

if [ -n "$mode" ]; then
  if [ ! -e "$mode" ]; then
    echo "run.sh: $mode does not exist" >&2
    exit 1
  fi
  map_com1 "$mode"
  run_program "$run_config"
  exit
fi

# No device: the simulated controller on a pseudo-terminal, speaking the framing and
# station address of the settings file the program will read (factory: ASCII, 1).
settings_file="$caller_dir/SETZNW.\$\$\$"
# shellcheck source=scripts/sim.sh
. "$repo/scripts/sim.sh"
trap sim_stop EXIT
copy_service_settings
# shellcheck disable=SC2086  # a list of options
sim_start "$simulator" --settings-file "$settings_file" --service-settings "$run_config/service.conf" ${KVX_SIM_ARGS:-} || exit 1

echo "run.sh: simulated controller on $device (COM1)${KVX_SIM_ARGS:+, $KVX_SIM_ARGS}"
map_com1 "$device"
run_program "$run_config"
