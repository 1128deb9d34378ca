#!/usr/bin/env bash
# Makes docs/rampsoak-editor.png: the ramp/soak editor under Xvfb, connected to the
# simulated controller on a pseudo-terminal, after writing a sample program and reading
# it back, with the edit page and the curve preview open.
#   docs/make-editor-screenshot.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
sim="$build/tools/kvx-sim/kvx-sim"
shot="$build/bench/progtransfer/kvx-editorshot"
for exe in "$sim" "$shot"; do
  if [ ! -x "$exe" ]; then
    echo "make-editor-screenshot: $exe is missing; build the targets kvx-sim and kvx-editorshot" >&2
    exit 1
  fi
done

# shellcheck source=scripts/sim.sh
. scripts/sim.sh
trap sim_stop EXIT
sim_start "$sim" --mode ascii --address 1 || exit 1

# A screen of the width the window is laid out for, so it shows at its design size.
xvfb-run -a -s "-screen 0 1024x768x24" env QT_QPA_PLATFORM=xcb \
  "$shot" --device "$device" --out docs/rampsoak-editor.png
echo "make-editor-screenshot: docs/rampsoak-editor.png"
