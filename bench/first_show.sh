#!/usr/bin/env bash
# The first showing of each dialog (controls built, window exposed and
# painted), as the median of N fresh processes, against one 60 Hz frame.
# Usage: bash bench/first_show.sh BUILD_FOLDER [N] [--no-project]
set -euo pipefail
build="${1:?build folder}"
runs="${2:-11}"
options="${3:-}"   # --no-project: the dialogs without a project
record="$(mktemp)"
trap 'rm -f "$record"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash -c \
  "for _ in \$(seq $runs); do '$build/bench/bench_first_show' $options; done" > "$record" 2>/dev/null
awk '{ ms[$1] = ms[$1] " " $2 } END { for (d in ms) print d, ms[d] }' "$record" | sort |
while read -r dialog values; do
  median=$(tr ' ' '\n' <<<"$values" | sed '/^$/d' | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }')
  awk -v d="$dialog" -v m="$median" 'BEGIN { printf "%-26s %7.2f ms  %s\n", d, m, (m <= 16.7 ? "within a frame" : "LONGER than a frame") }'
done
