#!/usr/bin/env bash
# Installs the Debian packages Vetusweep needs that this machine lacks: by default what building and
# running the program takes; with --tests also what the tests, the benchmarks and the checks take.
# Usage: scripts/install-deps.sh [--tests] [extra-package ...]
set -euo pipefail

packages=(g++ cmake ninja-build qt6-base-dev libssl-dev libchm-dev fp-utils)
if [[ ${1:-} == --tests ]]; then
    shift
    packages+=(libgtest-dev libbenchmark-dev findutils tzdata dbus-daemon clang-format shellcheck)
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

as_root=()
if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    as_root=(sudo)
fi
echo "install-deps: installing ${missing[*]}" >&2
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
