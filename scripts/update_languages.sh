#!/bin/sh
# Regenerates languages/English.lng from the built-in texts of the program.
# Run it after adding or changing a row in src/foundation/BuiltInTexts.cpp,
# then add the row to every other file of languages/ (the test
# tst_shipped_languages names the rows a translation misses).
# Usage: scripts/update_languages.sh [BUILD_DIR]   (default: build)
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
cmake --build "$build" --target make_english_lng
"$build/tools/languages/make_english_lng" "$here/languages/English.lng"
echo "wrote $here/languages/English.lng"
