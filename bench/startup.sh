#!/usr/bin/env bash
# Compares the configurator's start-up with an empty Qt window under Xvfb:
# median wall time and median peak memory of N runs of each.
# Usage: bash bench/startup.sh BUILD_FOLDER [N]
set -euo pipefail
build="${1:?build folder}"
runs="${2:-20}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

measure() {
  local name="$1"; shift
  local times=() mems=()
  for _ in $(seq "$runs"); do
    local start end
    start=$(date +%s%N)
    /usr/bin/time -o "$folder/time.txt" -f "%M" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    times+=("$(( (end - start) / 1000000 ))"); mems+=("$(tail -1 "$folder/time.txt")")
  done
  local t m
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  m=$(printf '%s\n' "${mems[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  printf '%-28s median %6.0f ms  %6.1f MiB peak\n' "$name" "$t" "$(awk -v k="$m" 'BEGIN {print k / 1024}')"
}

# Rounds alternate between the two programs so that a change in the
# machine's load touches both alike.
run_all() {
  local rounds=5 all_runs=$runs
  runs=$(( (all_runs + rounds - 1) / rounds ))
  for _ in $(seq $rounds); do
    measure "empty Qt window" "$build/bench/bench_startup_empty"
    measure "configurator main window" "$build/bench/bench_startup_main" "$folder"
  done
}
export -f measure
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1280x800x24" bash -c "$(declare -f measure run_all); runs=$runs build=$build folder=$folder; run_all"
else
  run_all
fi
