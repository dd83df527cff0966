#!/usr/bin/env bash
# Times the program from process start to its main window shown, offscreen, against a bare Qt program
# that shows one empty window (median of BENCH_RUNS starts, 10 by default).
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
"$REPO_DIR/scripts/install-deps.sh" >&2
cmake -S "$REPO_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=ERROR >&2
cmake --build "$BUILD_DIR" -j2 --target vetusweep startup_bench -- --quiet >&2
BENCH_RUNS=${BENCH_RUNS:-10} "$BUILD_DIR/bench/startup_bench" "$BUILD_DIR/src/startup/vetusweep"
