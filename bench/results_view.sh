#!/usr/bin/env bash
# Times the results list at 100000 rows, offscreen: showing the table afresh and sorting it by Name, Size
# and Date (median of BENCH_RUNS runs, 5 by default), each against its target.
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
"$REPO_DIR/scripts/install-deps.sh" >&2
cmake -S "$REPO_DIR" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release --log-level=ERROR >&2
cmake --build "$BUILD_DIR" -j2 --target results_view -- --quiet >&2
BENCH_RUNS=$RUNS "$BUILD_DIR/bench/results_view"
