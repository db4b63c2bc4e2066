#!/usr/bin/env bash
# Installs what is missing, then configures (once) and builds into build/ (or
# $LARKSPIRE_BUILD_DIR) with Ninja, through ccache. Extra arguments name the targets to
# build (default: everything). LARKSPIRE_CMAKE_ARGS gives configure options: a configured
# folder is configured again only when they are given and differ from its own; without
# them it is used as it is.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${LARKSPIRE_BUILD_DIR:-$here/build}"
deps=()
[ "${LARKSPIRE_TEST_DEPS:-0}" = 1 ] && deps=(--test)
[ "${LARKSPIRE_SKIP_DEPS:-0}" = 1 ] || bash "$here/scripts/deps.sh" "${deps[@]}"

# shellcheck disable=SC2206
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${LARKSPIRE_CMAKE_ARGS:-})
stamp="$build/.larkspire-configure"
current="$(cat "$stamp" 2>/dev/null || true)"
if [ ! -f "$build/build.ninja" ] || { [ -n "${LARKSPIRE_CMAKE_ARGS:-}" ] && [ "$current" != "${options[*]}" ]; }; then
    if [ -f "$build/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt"; then
        rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
    fi
    cmake -S "$here" -B "$build" "${options[@]}" >/dev/null
    echo "${options[*]}" >"$stamp"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
