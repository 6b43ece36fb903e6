#!/usr/bin/env bash
# Compares the configurator's start-up with two floors under Xvfb: a Qt
# window holding one line of text (the honest floor of any window with
# text) and an empty Qt window. Prints the median wall time, CPU time and
# peak memory of N runs of each, and the configurator's ratios to both.
# Usage: bash bench/startup.sh BUILD_FOLDER [N]
set -euo pipefail
build="${1:?build folder}"
runs="${2:-20}"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT

# One run: appends "wall_ms cpu_ms peak_kib" to the program's record.
run_once() {
  local record="$1"; shift
  local start end
  start=$(date +%s%N)
  /usr/bin/time -o "$folder/time.txt" -f "%U %S %M" "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  read -r user sys peak < <(tail -1 "$folder/time.txt")
  awk -v w="$(( (end - start) / 1000000 ))" -v u="$user" -v s="$sys" -v m="$peak" \
    'BEGIN { printf "%d %.0f %d\n", w, (u + s) * 1000, m }' >> "$record"
}

# The median of column k of a record.
median() {
  sort -n -k"$2" "$1" | awk -v k="$2" '{ a[NR] = $k } END { print a[int((NR + 1) / 2)] }'
}

# The three programs take turns, run by run, so that a change in the
# machine's load touches them alike.
run_all() {
  : > "$folder/main"; : > "$folder/label"; : > "$folder/empty"
  for _ in $(seq "$runs"); do
    run_once "$folder/main" "$build/bench/bench_startup_main" "$folder"
    run_once "$folder/label" "$build/bench/bench_startup_label"
    run_once "$folder/empty" "$build/bench/bench_startup_empty"
  done
  for name in main label empty; do
    printf '%-6s wall %5s ms  cpu %5s ms  peak %7.1f MiB\n' "$name" \
      "$(median "$folder/$name" 1)" "$(median "$folder/$name" 2)" \
      "$(awk -v k="$(median "$folder/$name" 3)" 'BEGIN { print k / 1024 }')"
  done
  for floor in label empty; do
    awk -v w1="$(median "$folder/main" 1)" -v c1="$(median "$folder/main" 2)" -v m1="$(median "$folder/main" 3)" \
        -v w0="$(median "$folder/$floor" 1)" -v c0="$(median "$folder/$floor" 2)" -v m0="$(median "$folder/$floor" 3)" \
        -v f="$floor" 'BEGIN { printf "configurator / %-5s wall %.2fx  cpu %.2fx  peak memory %.2fx\n", f,
                               w1 / w0, (c0 > 0 ? c1 / c0 : 0), m1 / m0 }'
  done
}
if [[ -z "${DISPLAY:-}" ]]; then
  xvfb-run -a -s "-screen 0 1280x800x24 -noreset" \
    bash -c "$(declare -f run_once median run_all); runs=$runs build=$build folder=$folder; run_all"
else
  run_all
fi
