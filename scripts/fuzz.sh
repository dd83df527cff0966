#!/usr/bin/env bash
# Fuzzes a reader of outside bytes with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer,
# then merges what it found into the seeds that every test run replays.
# Usage: scripts/fuzz.sh [settings|update] [RUNS]   (default settings, 1000000 executions)
#   settings  the settings.dat reader, seeds in fuzz/seeds
#   update    the update server's response, seeds in fuzz/update-seeds
# VETUSWEEP_FUZZ_BUILD names another build folder (default build/fuzz).
set -euo pipefail
cd "$(dirname "$0")/.."

harness=settings
if [[ $# -gt 0 && ! "$1" =~ ^[0-9]+$ ]]; then
    harness=$1
    shift
fi
case "$harness" in
settings) target=settings_fuzz seeds=fuzz/seeds max_len=256 ;;
update) target=update_fuzz seeds=fuzz/update-seeds max_len=4096 ;;
*) echo "fuzz.sh: unknown harness '$harness' (settings or update)" >&2; exit 2 ;;
esac
build=${VETUSWEEP_FUZZ_BUILD:-build/fuzz}

scripts/install-deps.sh clang libclang-rt-14-dev
CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVETUSWEEP_FUZZ=ON \
    -DVETUSWEEP_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j2 --target "$target"

corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp "$seeds"/* "$corpus/"
"$build/fuzz/$target" -runs="${1:-1000000}" -max_len="$max_len" -print_final_stats=1 "$corpus"
"$build/fuzz/$target" -merge=1 "$seeds" "$corpus"
