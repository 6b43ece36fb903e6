#!/usr/bin/env bash
# Runs the fuzz targets one after another.
#
# Short run, a bounded time each:
#   bash fuzz/run.sh BUILD_FOLDER [SECONDS [TARGET...]]        (default 60 s, every target)
# Long run, each target until it has made RUNS executions or reached the cap:
#   bash fuzz/run.sh --long [--cap SECONDS] [--runs N] BUILD_FOLDER [TARGET...]
#   (defaults: 10000000 executions, 600 s). Prints a table of executions,
#   coverage and findings per target, then merges the corpus found into
#   fuzz/seeds/<target> (libFuzzer -merge=1: only inputs that add coverage,
#   none above 64 KiB). Findings (crash-, leak-, timeout-, oom- files) are
#   kept in fuzz/findings/<target>/.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

long=0
cap=600
runs=10000000
while (( $# > 0 )); do
  case "$1" in
    --long) long=1; shift ;;
    --cap) cap="${2:?seconds}"; shift 2 ;;
    --runs) runs="${2:?executions}"; shift 2 ;;
    *) break ;;
  esac
done
build="${1:?build folder}"
shift
if (( ! long )); then
  seconds="${1:-60}"
  (( $# > 0 )) && shift
fi

# An undefined-behaviour report stops the run like a crash does. Allocation
# stacks of two frames keep ASan's bookkeeping cheap; reproduce a finding
# with the target alone for the full stacks.
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export ASAN_OPTIONS="${ASAN_OPTIONS:-malloc_context_size=2}"

targets=("$@")
if (( ${#targets[@]} == 0 )); then
  for target in "$build"/fuzz/fuzz_*; do
    [[ -x "$target" && -f "$target" ]] && targets+=("$(basename "$target")")
  done
fi

seedsOf() {
  local name="$1"
  [[ -d "$here/seeds/$name" ]] && echo "$here/seeds/$name"
  return 0
}

# The last "cov: N ft: M" that libFuzzer printed.
coverageOf() {
  grep -oE 'cov: [0-9]+ ft: [0-9]+' "$1" | tail -n 1 | awk '{ print $2, $4 }'
}

# Adds the inputs of the corpus that bring coverage the seeds lack.
mergeIntoSeeds() {
  local name="$1" target="$2" corpus="$3"
  local seeds="$here/seeds/$name"
  local small
  small="$(mktemp -d)"
  # Only inputs up to 64 KiB become seeds.
  find "$corpus" -maxdepth 1 -type f -size -65537c -exec cp -t "$small" {} + 2>/dev/null || true
  mkdir -p "$seeds"
  "$target" -merge=1 -timeout=5 -rss_limit_mb=2048 -max_len=65536 "$seeds" "$small" \
    >>"$here/$name.log" 2>&1 || echo "   merge FAILED: see $here/$name.log"
  find "$seeds" -maxdepth 1 -type f -size +64k -delete
  rm -rf "$small"
}

status=0
rows=()
for name in "${targets[@]}"; do
  target="$build/fuzz/$name"
  [[ -x "$target" && -f "$target" ]] || { echo "no target $target"; status=1; continue; }
  corpus="$here/corpus-$name"
  mkdir -p "$corpus"
  mapfile -t seeds < <(seedsOf "$name")
  log="$here/$name.log"
  if (( ! long )); then
    echo "== $name (${seconds}s)"
    if ! "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -print_final_stats=1 \
        "$corpus" "${seeds[@]}" 2>"$log"; then
      echo "   FAILED: see $log"; status=1
    fi
    grep -E 'stat::number_of_executed_units|stat::peak_rss_mb' "$log" | sed 's/^/   /' || true
    continue
  fi

  findings="$here/findings/$name"
  mkdir -p "$findings"
  echo "== $name (up to $runs executions or ${cap}s)"
  started=$SECONDS
  if ! "$target" -runs="$runs" -max_total_time="$cap" -timeout=5 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "${seeds[@]}" >"$log" 2>&1; then
    echo "   FAILED: see $log"; status=1
  fi
  elapsed=$(( SECONDS - started ))
  executions="$(grep -oE 'stat::number_of_executed_units: [0-9]+' "$log" | awk '{ print $2 }' | tail -n 1)"
  read -r cov ft < <(coverageOf "$log"; echo)
  found="$(find "$findings" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
    -o -name 'oom-*' \) | wc -l)"
  (( found > 0 )) && status=1
  rows+=("$(printf '%-26s %12s %8s %8s %9s %6s' "$name" "${executions:-?}" "${cov:-?}" "${ft:-?}" "$found" "$elapsed")")
  mergeIntoSeeds "$name" "$target" "$corpus"
done

if (( long )); then
  echo
  printf '%-26s %12s %8s %8s %9s %6s\n' target executions cov ft findings secs
  printf '%s\n' "${rows[@]}"
fi
exit $status
