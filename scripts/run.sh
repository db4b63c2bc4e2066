#!/usr/bin/env bash
# Builds what the program needs (not the tests) and starts Larkspire on the embedded
# database delivered beside it (build/bin/larkspire.fdb; an existing database is never
# replaced). Once built, build/bin/larkspire starts it directly.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
bash "$here/scripts/deps.sh"
mkdir -p "$build"
log="$build/build.log"
if [ ! -f "$build/build.ninja" ]; then
    # A new build folder takes the test command's options, so that the test command later
    # reuses everything compiled here.
    export LARKSPIRE_CMAKE_ARGS="-DLARKSPIRE_WERROR=ON"
fi
if [ -x "$build/bin/larkspire" ]; then
    echo "Larkspire: bringing the program up to date (log: $log)"
else
    echo "Larkspire: building the program, a few minutes the first time (log: $log)"
fi
LARKSPIRE_SKIP_DEPS=1 bash "$here/scripts/build.sh" larkspire deliver >"$log" 2>&1 ||
    { tail -n 40 "$log" >&2; echo "Larkspire: the build failed; the whole log is $log" >&2; exit 1; }
exec "$build/bin/larkspire" "$@"
