#!/usr/bin/env bash
# Renders the program's icon into the PNG sizes of the hicolor theme. The PNGs
# are kept in the repository so that a build needs no SVG renderer; run this
# after changing packaging/icons/qx7240.svg or qx7240-small.svg and look at them.
# Needs rsvg-convert (Debian librsvg2-bin).
set -euo pipefail
icons="$(cd "$(dirname "$0")/../../packaging/icons" && pwd)"
command -v rsvg-convert >/dev/null || { echo "rsvg-convert is missing (apt-get install librsvg2-bin)" >&2; exit 1; }
mkdir -p "$icons/png"
for size in 16 24 32 48 64 128 256; do
  # 16 px has its own pixel-aligned drawing; the rest scale the full one.
  source="$icons/qx7240.svg"
  ((size == 16)) && source="$icons/qx7240-small.svg"
  rsvg-convert --width "$size" --height "$size" --keep-aspect-ratio "$source" \
    --output "$icons/png/qx7240-$size.png"
  echo "$icons/png/qx7240-$size.png"
done
