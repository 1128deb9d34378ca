#!/usr/bin/env bash
# Start-up of the program offscreen, repeated: the median and the worst of the time from
# the process's start to the painted main window, and of its resident memory then.
#   bench/startup/run-startup.sh [build-dir] [runs]
set -euo pipefail
cd "$(dirname "$0")/../.."
build="${1:-build}"
runs="${2:-20}"
bench="$build/bench/startup/kvx-startupbench"
if [ ! -x "$bench" ]; then
  echo "run-startup: $bench is missing; build the target kvx-startupbench" >&2
  exit 1
fi

config="$(mktemp -d)"  # no ports.conf: the ports of this machine only
trap 'rm -rf "$config"' EXIT
results=()
for _ in $(seq "$runs"); do
  results+=("$(KVX_CONFIG_DIR="$config" QT_QPA_PLATFORM=offscreen "$bench" 2> /dev/null)")
done

printf '%s\n' "${results[@]}" | awk -v runs="$runs" '
  function field(name,   i, kv) {
    for (i = 1; i <= NF; i++) { split($i, kv, "="); if (kv[1] == name) return kv[2] + 0 }
    return -1
  }
  { age[NR] = field("age_ms"); shown[NR] = field("shown_ms"); rss[NR] = field("rss_kb") }
  function median(a, n,   i, j, t, b) {
    for (i = 1; i <= n; i++) b[i] = a[i]
    for (i = 1; i <= n; i++) for (j = i + 1; j <= n; j++) if (b[j] < b[i]) { t = b[i]; b[i] = b[j]; b[j] = t }
    return n % 2 ? b[(n + 1) / 2] : (b[n / 2] + b[n / 2 + 1]) / 2
  }
  function worst(a, n,   i, m) { m = a[1]; for (i = 2; i <= n; i++) if (a[i] > m) m = a[i]; return m }
  END {
    printf "runs: %d (offscreen)\n", NR
    printf "process start to painted main window: median %.0f ms, worst %.0f ms\n", median(age, NR), worst(age, NR)
    printf "  of which from main(): median %.1f ms\n", median(shown, NR)
    printf "resident memory when shown: median %.1f MB, worst %.1f MB\n", median(rss, NR) / 1024, worst(rss, NR) / 1024
  }'
