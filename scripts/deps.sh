#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need.
# Idempotent and quiet when everything is present. Run as root or through sudo.
# With --test it also installs what only the tests need (a Firebird server).
set -euo pipefail

packages=(
    build-essential cmake pkg-config ninja-build ccache
    qt6-base-dev qt6-multimedia-dev libgl-dev
    firebird3.0-server-core firebird3.0-utils libfbclient2 firebird-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    fonts-dejavu-core
)
if [ "${1:-}" = "--test" ]; then
    packages+=(firebird3.0-server)
fi

# One query for all of them: this runs before every start of the program.
installed="$(dpkg-query -W -f='${Package} ${Status}\n' "${packages[@]}" 2>/dev/null |
    awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }' || true)"
missing=()
for p in "${packages[@]}"; do
    grep -qxF "$p" <<<"$installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
