#!/usr/bin/env bash
# Builds what the program needs (not the tests) and starts Larkspire on the embedded
# database delivered beside it (build/bin/larkspire.fdb; an existing database is never
# replaced). Once built, build/bin/larkspire starts it directly.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
bash "$here/scripts/deps.sh"
if [ ! -x "$build/bin/larkspire" ]; then
    echo "Larkspire: building the program (the first time takes a few minutes)..."
fi
LARKSPIRE_SKIP_DEPS=1 bash "$here/scripts/build.sh" larkspire deliver >"$build.log" 2>&1 || { cat "$build.log" >&2; exit 1; }
exec "$build/bin/larkspire" "$@"
