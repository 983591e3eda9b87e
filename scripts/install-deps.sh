#!/usr/bin/env bash
# Installs the Debian packages Sweepwell needs; only the missing ones, so a second call costs
# nothing. "--run" asks only for what building and running the program needs; without it, also
# what the tests and benchmarks need. Further arguments name extra packages.
set -euo pipefail

packages=(
    build-essential cmake pkg-config
    libutf8proc-dev nlohmann-json3-dev libtomlplusplus-dev libcli11-dev
    qt6-base-dev libgl1-mesa-dev
)
if [ "${1:-}" = "--run" ]; then
    shift
else
    packages+=(
        libgtest-dev libgmock-dev libbenchmark-dev
        xvfb xauth hyperfine time
        clang-14 libclang-rt-14-dev clang-format clang-tidy
    )
fi
packages+=("$@")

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
