#!/usr/bin/env bash
# Regenerates the qx7240-cli man page from the built program's --help and
# --version with help2man (Debian package help2man), plus qx7240-cli.h2m.
# Usage: docs/man/make_cli_man.sh [BUILD_DIR [OUTPUT]]
# The test cli_man_page fails when the checked-in page is older than --help.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:-$here/../../build}
out=${2:-$here/qx7240-cli.1}
export LC_ALL=C.UTF-8
help2man --no-info --section=1 --include="$here/qx7240-cli.h2m" --output="$out" "$build/cli/qx7240-cli"
