#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: bash scripts/test.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/setup.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
# Serially: several tests use the fixed UDP port 5000 and ICMP on loopback.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure
