#!/usr/bin/env bash
# Installs what building and testing the configurator needs (Debian 12, as root),
# and the further Debian packages named as arguments (e.g. the fuzz run's clang).
# Usage: bash scripts/setup.sh [PACKAGE...]
set -euo pipefail
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libbenchmark-dev
  libpugixml-dev
  libmodbus-dev qt6-serialport-dev
  qt6-translations-l10n
  qt6-svg-dev
  fonts-dejavu-core xvfb xauth
  iputils-ping
  desktop-file-utils appstream dpkg-dev
  help2man
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
