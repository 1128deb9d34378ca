#!/usr/bin/env bash
# Makes the pictures in docs/ under Xvfb, each with the program connected to the simulated
# controller on a pseudo-terminal, in the design fonts when they are installed:
#   main-window.png      the main window after a few seconds of scanning;
#   secret-dialog.png    the lock-code dialog opened by the lock password;
#   tune-dialog.png      the calibration dialog opened through the version panel;
#   rampsoak-editor.png  the ramp/soak editor after writing a sample program and reading
#                        it back, with the edit page and the curve preview open.
#   docs/make-screenshots.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

# shellcheck source=scripts/sim.sh
. scripts/sim.sh
sim_require make-screenshots "$build" tools/kvx-screenshot/kvx-screenshot
shot=$tool
sim_start "$sim" --mode ascii --address 1 || exit 1

# WINDOW OUT [OPTIONS...]: one picture, on a screen of the width the window is laid out
# for, so it shows at its design size.
picture() {
  local window=$1 out=$2
  shift 2
  xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
    "$shot" --device "$device" --window "$window" --out "docs/$out" "$@"
  echo "make-screenshots: docs/$out"
}

picture main main-window.png --seconds 5
# The simulator's delivered lock password opens the dialog, and a new code typed into it
# makes the controller ask for the confirmation.
picture lock-codes secret-dialog.png --seconds 4 --lock-password 1234
# Opened with the open code once the first scan has filled it.
picture tune tune-dialog.png --seconds 4
picture editor rampsoak-editor.png
