#!/usr/bin/env bash
# Times the program from process start to its main window shown, offscreen, against a bare Qt program
# that shows one empty window (median of BENCH_RUNS starts, 10 by default).
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
install_packages
build_targets vetusweep startup_bench
BENCH_RUNS=${BENCH_RUNS:-10} "$BUILD_DIR/bench/startup_bench" "$BUILD_DIR/src/startup/vetusweep"
