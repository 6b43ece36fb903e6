#!/usr/bin/env bash
# Fuzz regression run: builds the libFuzzer targets with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer, runs every committed seed of each target once,
# then fuzzes each target for a short fixed time from its seeds.
# Usage: bash scripts/fuzz_regression.sh [build-folder [seconds-per-target]]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-fuzz-regression}"
seconds="${2:-10}"

bash scripts/setup.sh clang libclang-rt-14-dev

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQX_BUILD_FUZZ=ON -DQX_BUILD_TESTS=OFF \
  -DQX_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target fuzz_all

export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export ASAN_OPTIONS="detect_leaks=1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name="$(basename "$target")"
  seeds="fuzz/seeds/$name"
  log="$work/$name.log"
  echo "== $name"
  if [[ -d "$seeds" ]] && compgen -G "$seeds/*" >/dev/null; then
    # Every seed once: each was a finding or added coverage.
    if ! "$target" -timeout=10 -rss_limit_mb=2048 "$seeds"/* >"$log" 2>&1; then
      echo "   a seed FAILED:"; tail -n 40 "$log"; status=1; continue
    fi
    echo "   $(find "$seeds" -maxdepth 1 -type f | wc -l) seeds passed"
  fi
  # New inputs go to a scratch corpus, never into the committed seeds.
  mkdir -p "$work/corpus-$name" "$work/findings-$name"
  corpusArgs=("$work/corpus-$name")
  [[ -d "$seeds" ]] && corpusArgs+=("$seeds")
  if ! "$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$work/findings-$name/" "${corpusArgs[@]}" >"$log" 2>&1; then
    echo "   FAILED:"; tail -n 40 "$log"
    for finding in "$work/findings-$name"/*; do
      [[ -f "$finding" ]] && { echo "   input (base64) of $(basename "$finding"):"; base64 -w 0 "$finding"; echo; }
    done
    status=1
    continue
  fi
  grep -E 'stat::number_of_executed_units' "$log" | sed 's/^/   /' || true
done
exit $status
