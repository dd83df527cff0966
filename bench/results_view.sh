#!/usr/bin/env bash
# Times the results list at 100000 rows, offscreen: showing the table afresh and sorting it by Name, Size
# and Date (median of BENCH_RUNS runs, 5 by default), each against its target.
set -euo pipefail

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
install_packages
build_targets results_view
BENCH_RUNS=$RUNS "$BUILD_DIR/bench/results_view"
