#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $LARKSPIRE_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
deps=()
[ "${LARKSPIRE_TEST_DEPS:-0}" = 1 ] && deps=(--test)
bash "$here/scripts/deps.sh" "${deps[@]}"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
