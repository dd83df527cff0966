# Shared by the benchmark scripts: paths, messages, the Release build and timing.
# shellcheck shell=bash

REPO_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
readonly REPO_DIR
# A build folder of their own: the program's Release build (./run.sh) has no benchmarks configured.
readonly BUILD_DIR=$REPO_DIR/build/bench
# Read by the scripts that source this file, which shellcheck does not see when it checks this one.
# shellcheck disable=SC2034
readonly CLI=$BUILD_DIR/tools/cli/vetusweep-cli RUNS=${BENCH_RUNS:-5}

log() { echo "$*" >&2; }

fail() {
    echo "FAIL: $*"
    exit 1
}

# Installs what is missing for the benchmarks, plus the packages named.
install_packages() { "$REPO_DIR/scripts/install-deps.sh" --tests "$@" >&2; }

# Builds the targets named for Release, with the benchmarks.
build_targets() {
    cmake -S "$REPO_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DVETUSWEEP_BENCHMARKS=ON --log-level=ERROR >&2
    cmake --build "$BUILD_DIR" -j2 --target "$@" -- --quiet >&2
}

# Installs what is missing (plus the packages named) and builds the CLI for Release.
prepare_tools() {
    install_packages "$@"
    build_targets vetusweep-cli
}

now_us() { echo "${EPOCHREALTIME//[!0-9]/}"; }

# Prints the wall time of one run of "$@" in microseconds (output dropped).
run_us() {
    local start
    start=$(now_us)
    "$@" >/dev/null 2>&1 || fail "$1 failed while being timed" >&2
    echo $(($(now_us) - start))
}

# Prints the median, in seconds, of the microsecond figures on standard input.
median_seconds() {
    sort -n | awk '{ t[NR] = $1 } END { m = (NR % 2) ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2; printf "%.4f", m / 1e6 }'
}

# Prints a / b with two decimals.
ratio_of() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
