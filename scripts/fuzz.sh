#!/usr/bin/env bash
# Fuzzes the settings.dat reader with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer,
# then merges what it found into the seeds that every test run replays.
# Usage: scripts/fuzz.sh [RUNS]   (default 1000000 executions)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVETUSWEEP_FUZZ=ON \
    -DVETUSWEEP_SANITIZE=address,undefined >/dev/null
cmake --build build/fuzz -j2 --target settings_fuzz

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/seeds/* "$corpus/"
build/fuzz/fuzz/settings_fuzz -runs="${1:-1000000}" -max_len=256 -print_final_stats=1 "$corpus"
build/fuzz/fuzz/settings_fuzz -merge=1 fuzz/seeds "$corpus"
