#!/bin/sh
# Retakes the user guide's screenshots into docs/ (8-bit palette PNG files).
# Usage: tools/screens/make_screens.sh [BUILD_DIR]   (default: build)
# Needs xvfb-run and ImageMagick's convert. The pictures in docs/ were taken
# with the fonts DejaVu Sans (every window) and Nimbus Sans (the narrow face of
# the PROFINET XML file name window; Debian: fonts-urw-base35); other fonts
# give windows of the same size with other letters.
set -eu
here=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$here/build"}
cmake --build "$build" --target docs_screens
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" "$build/tools/screens/docs_screens" "$shots"
mkdir -p "$here/docs"
for f in "$shots"/*.png; do
  convert "$f" -colors 256 +set date:create +set date:modify -define png:exclude-chunks=date,time "PNG8:$here/docs/$(basename "$f")"
done
ls -l "$here/docs"
