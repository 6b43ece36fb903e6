#!/usr/bin/env bash
# The checked-in qx7240-cli man page says what --help says now: regenerated
# with help2man, it differs at most in its date line.
# Usage: check_man_page.sh SOURCE_DIR BUILD_DIR; exit 77 (skipped) without help2man.
set -euo pipefail
src=$1
build=$2
command -v help2man >/dev/null || { echo "help2man is not installed"; exit 77; }
fresh=$(mktemp)
trap 'rm -f "$fresh"' EXIT
bash "$src/docs/man/make_cli_man.sh" "$build" "$fresh"
if ! diff -u <(grep -v '^\.TH ' "$src/docs/man/qx7240-cli.1") <(grep -v '^\.TH ' "$fresh"); then
    echo "docs/man/qx7240-cli.1 is out of date: run docs/man/make_cli_man.sh $build"
    exit 1
fi
