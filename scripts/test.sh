#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test through CTest.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
LARKSPIRE_TEST_DEPS=1 LARKSPIRE_CMAKE_ARGS="-DLARKSPIRE_WERROR=ON" bash "$here/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"
