#!/usr/bin/env bash
# Builds the Debian package with CPack and lists it: the control data
# (its dependencies come from dpkg-shlibdeps) and every file, then checks
# that it holds the programs, the desktop entry, the icon, the AppStream
# data, the man pages and the shipped languages.
# Usage: tools/package/check_deb.sh [BUILD_DIR]   (default: build)
# Needs dpkg-dev (dpkg-shlibdeps); the package lands in BUILD_DIR/package/.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath -m "${1:-$root/build}")"

if [[ ! -f $build/CMakeCache.txt ]]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"
rm -rf "$build/package"
(cd "$build" && cpack -G DEB -B "$build/package")
deb=$(find "$build/package" -maxdepth 1 -name '*.deb' | head -n 1)
[[ -n $deb ]] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }

echo "== $deb"
dpkg-deb --info "$deb"
echo "== contents"
dpkg-deb --contents "$deb" | tee "$build/package/contents.txt"

# The id is the name of the configured entry (packaging/ProductFacts.cmake).
entry=$(find "$build/packaging" -maxdepth 1 -name '*.desktop' | head -n 1)
app_id=$(basename "$entry" .desktop)
missing=0
expect() {
  if grep -Eq "$1" "$build/package/contents.txt"; then echo "ok: $2"; else echo "MISSING: $2"; missing=$((missing + 1)); fi
}
echo "== checks"
for program in qx7240 qx7240-cli qx7240-sim; do
  expect "\./usr/bin/$program\$" "program $program"
done
expect "\./usr/lib/(.*/)?qx7240/qx7240-network\.so\$" "network plugin qx7240-network.so"
expect "\./usr/share/applications/$app_id\.desktop\$" "desktop entry $app_id.desktop"
expect "\./usr/share/icons/hicolor/scalable/apps/$app_id\.svg\$" "scalable icon"
for size in 16 24 32 48 64 128 256; do
  expect "\./usr/share/icons/hicolor/${size}x${size}/apps/$app_id\.png\$" "icon ${size}x${size}"
done
expect "\./usr/share/metainfo/$app_id\.metainfo\.xml\$" "AppStream metainfo"
expect "\./usr/share/man/man1/qx7240-cli\.1(\.gz)?\$" "man page of qx7240-cli"
expect "\./usr/share/qx7240/LANGUAGE/.*\.lng\$" "shipped language files"
expect "\./usr/share/qx7240/LANGUAGE/DefaultFlag\.bmp\$" "default flag"
depends=$(dpkg-deb --field "$deb" Depends)
[[ $depends == *libqt6widgets6* ]] && echo "ok: depends on Debian's Qt ($depends)" \
  || { echo "MISSING: a dependency on libqt6widgets6 (Depends: $depends)"; missing=$((missing + 1)); }
((missing == 0)) || { echo "$missing missing" >&2; exit 1; }
echo "package OK: $deb"
