#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Sweepwell need, plus any
# package named as an argument; only the missing ones, so a second call costs nothing.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libutf8proc-dev nlohmann-json3-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev libgl1-mesa-dev
    xvfb xauth hyperfine time
    "$@"
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
