#!/usr/bin/env bash
# Makes docs/main-window.png: the main window under Xvfb, connected to the simulated
# controller on a pseudo-terminal, after a few seconds of scanning; and
# docs/secret-dialog.png, the lock-code dialog opened by the lock password; and
# docs/tune-dialog.png, the calibration dialog opened through the version panel.
#   docs/make-screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
sim="$build/tools/kvx-sim/kvx-sim"
shot="$build/bench/startup/kvx-screenshot"
for exe in "$sim" "$shot"; do
  if [ ! -x "$exe" ]; then
    echo "make-screenshot: $exe is missing; build the targets kvx-sim and kvx-screenshot" >&2
    exit 1
  fi
done

# shellcheck source=scripts/sim.sh
. scripts/sim.sh
trap sim_stop EXIT
sim_start "$sim" --mode ascii --address 1 || exit 1

# A screen of the width the window is laid out for, so it shows at its design size.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$shot" --device "$device" --out docs/main-window.png --seconds 5
echo "make-screenshot: docs/main-window.png"

# The lock-code dialog: the simulator's delivered lock password opens it, and a new code
# typed into it makes the controller ask for the confirmation.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$shot" --device "$device" --out docs/secret-dialog.png --seconds 4 --lock-password 1234
echo "make-screenshot: docs/secret-dialog.png"

# The calibration dialog: opened with the open code once the first scan has filled it.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$shot" --device "$device" --out docs/tune-dialog.png --seconds 4 --tune
echo "make-screenshot: docs/tune-dialog.png"
