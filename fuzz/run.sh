#!/usr/bin/env bash
# Runs every fuzz target for a bounded time. Usage: bash fuzz/run.sh BUILD_FOLDER [SECONDS]
set -euo pipefail
build="${1:?build folder}"
seconds="${2:-60}"
here="$(cd "$(dirname "$0")" && pwd)"
status=0
for target in "$build"/fuzz/fuzz_*; do
  [[ -x "$target" && -f "$target" ]] || continue
  name="$(basename "$target")"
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
