#!/usr/bin/env bash
# Builds Larkspire and starts it on the embedded database delivered beside it
# (build/bin/larkspire.fdb; an existing database is never replaced).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
bash "$here/scripts/build.sh"
exec "$build/bin/larkspire" "$@"
