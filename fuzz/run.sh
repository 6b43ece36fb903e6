#!/usr/bin/env bash
# Runs the fuzz targets one after another for a bounded time each.
# Usage: bash fuzz/run.sh BUILD_FOLDER [SECONDS [TARGET...]]  (default: every target)
set -euo pipefail
build="${1:?build folder}"
seconds="${2:-60}"
shift $(( $# < 2 ? $# : 2 ))
here="$(cd "$(dirname "$0")" && pwd)"
# An undefined-behaviour report stops the run like a crash does.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
targets=("$@")
if (( ${#targets[@]} == 0 )); then
  for target in "$build"/fuzz/fuzz_*; do targets+=("$(basename "$target")"); done
fi
status=0
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  [[ -x "$target" && -f "$target" ]] || continue
  corpus="$here/corpus-$name"
  mkdir -p "$corpus"
  seeds=()
  [[ -d "$here/seeds/$name" ]] && seeds=("$here/seeds/$name")
  echo "== $name (${seconds}s)"
  if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
      "$corpus" "${seeds[@]}" 2>"$here/$name.log"; then
    echo "   FAILED: see $here/$name.log"; status=1
  fi
  grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$here/$name.log" | sed 's/^/   /' || true
done
exit $status
