#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the program needs
# (fonts-wine for the Tahoma the windows are laid out in; openbox for the tests that need a
# real window manager under Xvfb).
# Skips the work when everything is already there.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev pkg-config
  qt6-base-dev qt6-serialport-dev libqt6serialport6 libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev libmodbus-dev
  socat xvfb xauth openbox libxcb1-dev
  fonts-wine
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
