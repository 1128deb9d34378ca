#!/usr/bin/env bash
# Builds (if needed) and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
./scripts/build.sh
