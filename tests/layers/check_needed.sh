#!/usr/bin/env bash
# Checks that a program does not load, at its start, the libraries it only
# loads later when needed: prints the ones its dynamic section still names.
# Usage: check_needed.sh PROGRAM LIBRARY_PREFIX...
set -u
program="$1"
shift
needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\].*/\1/p')
[[ -n "$needed" ]] || { echo "no dynamic section read from $program"; exit 2; }
failures=0
for prefix in "$@"; do
    if grep -q "^$prefix" <<<"$needed"; then
        echo "$program loads $(grep "^$prefix" <<<"$needed" | tr '\n' ' ')at start-up"
        failures=$((failures + 1))
    fi
done
((failures)) && exit 1
echo "none of $* at start-up: OK"
