#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree: the three
# programs, the network plugin where the configurator looks for it, the desktop entry, the icon sizes, the AppStream data, the shipped
# languages, and man pages and completions when the build installs them.
# The entry and the metainfo must pass desktop-file-validate and
# appstreamcli validate --no-net without a warning.
# Usage: check_install.sh SOURCE_DIR BUILD_DIR APP_ID VERSION PLUGINS_FROM_BIN
set -uo pipefail
source_dir=$1 build_dir=$2 app_id=$3 version=$4 plugins_from_bin=$5

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (bash scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
if ! cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install"
  exit 1
fi
share=$prefix/share

# The programs, and that an installed one runs.
for program in qx7240 qx7240-cli qx7240-sim; do
  [[ -x $prefix/bin/$program && ! -d $prefix/bin/$program ]] || fail "bin/$program is not an installed program"
done
cli_version=$("$prefix/bin/qx7240-cli" --version 2>&1) || fail "installed qx7240-cli --version failed: $cli_version"
[[ $cli_version == *"$version"* ]] || fail "installed qx7240-cli --version says '$cli_version', not $version"

# The network plugin, in the folder the installed configurator looks in
# first (PLUGINS_FROM_BIN, relative to bin/): a Qt plugin of this product.
plugin=$(realpath -m "$prefix/bin/$plugins_from_bin/qx7240-network.so")
plugin_relative=${plugin#"$prefix"/}
if [[ -f $plugin ]]; then
  grep -q "example.norvane.qx7240.NetworkServices" "$plugin" || fail "$plugin_relative is not the network plugin"
else
  fail "the network plugin is not at $plugin_relative"
fi

# The desktop entry: valid, starting the installed program with the installed icon.
entry=$share/applications/$app_id.desktop
if [[ -f $entry ]]; then
  report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate failed"
  [[ -z $report ]] || fail "desktop-file-validate: $report"
  grep -qx "Icon=$app_id" "$entry" || fail "the entry's Icon is not $app_id"
  exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [[ -x $prefix/bin/$exec_program ]] || fail "the entry's Exec '$exec_program' is not an installed program"
else
  fail "share/applications/$app_id.desktop is missing"
fi

# The icon: the drawing and every PNG size, each as large as its folder says.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
[[ -s $share/icons/hicolor/scalable/apps/$app_id.svg ]] || fail "scalable icon $app_id.svg is missing"
grep -q '<svg' "$share/icons/hicolor/scalable/apps/$app_id.svg" 2>/dev/null || fail "$app_id.svg is not an SVG drawing"
for size in 16 24 32 48 64 128 256; do
  icon=$share/icons/hicolor/${size}x${size}/apps/$app_id.png
  if [[ -f $icon ]]; then
    [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') == 89504e470d0a1a0a ]] || fail "$icon is not a PNG"
    [[ $(png_size "$icon") == "${size}x${size}" ]] || fail "$icon is $(png_size "$icon"), not ${size}x${size}"
  else
    fail "icon ${size}x${size}/apps/$app_id.png is missing"
  fi
done

# The AppStream data: valid, naming the entry and this version.
metainfo=$share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
  appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
    || { cat "$work/appstream.log"; fail "appstreamcli validate --no-net"; }
  grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo does not launch $app_id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo has no release $version"
else
  fail "share/metainfo/$app_id.metainfo.xml is missing"
fi

# The shipped languages: every .lng and .bmp of languages/, byte for byte.
languages=$share/qx7240/LANGUAGE
[[ -d $languages ]] || fail "share/qx7240/LANGUAGE is missing"
shipped=0
for file in "$source_dir"/languages/*.lng "$source_dir"/languages/*.bmp; do
  [[ -f $file ]] || continue
  shipped=$((shipped + 1))
  cmp -s "$file" "$languages/$(basename "$file")" || fail "languages/$(basename "$file") is not installed in share/qx7240/LANGUAGE"
done

# Man pages and shell completions, when the build installs any.
pages=0
if [[ -d $share/man ]]; then
  while IFS= read -r -d '' page; do
    pages=$((pages + 1))
    if command -v man >/dev/null; then
      warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
      [[ -z $warnings ]] || fail "man page ${page#"$prefix"/}: $warnings"
    fi
  done < <(find "$share/man" -type f -print0)
fi
if [[ -d $share/bash-completion/completions ]]; then
  for completion in "$share"/bash-completion/completions/*; do
    bash -n "$completion" || fail "completion ${completion#"$prefix"/} is not valid bash"
  done
fi

# Nothing else: no other library, no header or test program in the tree.
while IFS= read -r -d '' file; do
  case ${file#"$prefix"/} in
    bin/qx7240 | bin/qx7240-cli | bin/qx7240-sim | "$plugin_relative") ;;
    share/applications/* | share/icons/hicolor/* | share/metainfo/* | share/qx7240/*) ;;
    share/man/* | share/bash-completion/* | share/doc/qx7240/*) ;;
    *) fail "unexpected file ${file#"$prefix"/}" ;;
  esac
done < <(find "$prefix" \( -type f -o -type l \) -print0)

echo "installed into $prefix: $(find "$prefix" -type f | wc -l) files," \
  "$shipped language files, $pages man pages"
((failures == 0)) || { echo "$failures failures"; exit 1; }
echo "install tree OK"
