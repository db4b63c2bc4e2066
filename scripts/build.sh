#!/usr/bin/env bash
# Installs what is missing, then configures and builds into build/ (or $LARKSPIRE_BUILD_DIR).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
bash "$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
