#!/usr/bin/env bash
# Times `vetusweep-cli --delete --yes` against `find -print0 | xargs -0 rm -f` on identical fresh trees,
# and checks that both leave no file behind.
# Usage: bench/delete_vs_rm.sh [WORK_DIR]
#   BENCH_FILES (20000) and BENCH_FOLDERS (1000) size the trees; BENCH_RUNS (5) the timing.
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
readonly FILES=${BENCH_FILES:-20000}
readonly FOLDERS=${BENCH_FOLDERS:-1000}

# Writes FILES small files spread over FOLDERS folders, one or two levels deep, under $1.
make_template() {
    python3 - "$1" "$FILES" "$FOLDERS" <<'PY'
import os, random, sys

root, files, folders = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(20240602)
paths = []
for i in range(folders):
    parent = rng.choice(paths) if paths and rng.random() < 0.5 else root
    path = os.path.join(parent, f"d{i:04d}")
    os.mkdir(path)
    paths.append(path)
for i in range(files):
    with open(os.path.join(rng.choice(paths), f"f{i:06d}.tmp"), "wb") as out:
        out.write(b"x" * rng.choice((0, 0, 10, 4096)))
PY
}

cli_delete() { "$CLI" --delete --yes --format tsv "$1"; }
rm_delete() { find "$1" -type f -print0 | xargs -0 rm -f; }

files_left() { find "$1" -type f | wc -l; }

main() {
    work_dir=${1:-$(mktemp -d /tmp/delete_vs_rm.XXXXXX)}
    mkdir -p "$work_dir/template"
    trap 'rm -rf "$work_dir"' EXIT
    prepare_tools python3
    make_template "$work_dir/template"
    [[ $(files_left "$work_dir/template") -eq $FILES ]] || fail "the template tree is incomplete"

    local cli_runs=() rm_runs=() run
    for ((run = 0; run < RUNS; run++)); do
        rm -rf "$work_dir/a" "$work_dir/b"
        cp -a "$work_dir/template" "$work_dir/a"
        cp -a "$work_dir/template" "$work_dir/b"
        sync
        cli_runs+=("$(run_us cli_delete "$work_dir/a")")
        rm_runs+=("$(run_us rm_delete "$work_dir/b")")
        [[ $(files_left "$work_dir/a") -eq 0 ]] || fail "the CLI left files in run $run"
        [[ $(files_left "$work_dir/b") -eq 0 ]] || fail "rm left files in run $run"
    done
    local cli_s rm_s
    cli_s=$(printf '%s\n' "${cli_runs[@]}" | median_seconds)
    rm_s=$(printf '%s\n' "${rm_runs[@]}" | median_seconds)
    echo "trees: $FILES files in $FOLDERS folders, median of $RUNS runs"
    printf 'cli %.3f s, find | xargs rm %.3f s\n' "$cli_s" "$rm_s"
    echo "delete ratio vs rm: $(ratio_of "$cli_s" "$rm_s")"
}

main "$@"
