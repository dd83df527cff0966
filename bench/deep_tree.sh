#!/usr/bin/env bash
# Deep trees: times vetusweep-cli against GNU find on a tree 1,100 folders deep (one file per level)
# under the usual limit of 1,024 open files, checking that both list the same files in the same order;
# then walks a tree 4,000 folders deep of 251-byte names and reports the CLI's peak memory against the
# length of the deepest path. That walk lists no file: each row keeps its folder's full text, so rows of
# such a tree would cost the square of its depth whatever the walk does.
# Usage: bench/deep_tree.sh [WORK_DIR]   (default: a temporary folder, removed at the end)
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
readonly TIMED_DEPTH=1100
readonly LONG_DEPTH=4000
readonly LONG_NAME_BYTES=251

# Makes $2 levels of folders named by $3 bytes under $1, one file in each; relative steps, since the
# paths pass the system's limit on a path's length.
generate_deep_tree() {
    python3 - "$1" "$2" "$3" <<'PY'
import os, sys

root, depth, name_bytes = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
os.makedirs(root)
os.chdir(root)
for level in range(depth):
    os.mkdir("d" * name_bytes)
    os.chdir("d" * name_bytes)
    open(f"f{level}.txt", "w").close()
PY
}

cli_list() { "$CLI" --format tsv "$1"; }
find_list() { find "$1" -type f -printf '%h/\t%f\t%s\t%T@\n'; }

compare_timed_tree() {
    local tree=$1 cli_runs=() find_runs=() run
    cli_list "$tree" | awk -F'\t' '$1 ~ /^[0-9]+$/ { print $4 $2 }' >"$work_dir/cli.paths"
    find_list "$tree" | awk -F'\t' '{ print $1 $2 }' >"$work_dir/find.paths"
    cmp -s "$work_dir/cli.paths" "$work_dir/find.paths" || fail "the CLI and find list different files"
    [[ $(wc -l <"$work_dir/cli.paths") -eq $TIMED_DEPTH ]] || fail "the CLI did not list every level"
    for ((run = 0; run < RUNS; run++)); do
        cli_runs+=("$(run_us cli_list "$tree")")
        find_runs+=("$(run_us find_list "$tree")")
    done
    local cli_s find_s
    cli_s=$(printf '%s\n' "${cli_runs[@]}" | median_seconds)
    find_s=$(printf '%s\n' "${find_runs[@]}" | median_seconds)
    printf '%d levels: cli %.4f s, find %.4f s\n' "$TIMED_DEPTH" "$cli_s" "$find_s"
    echo "deep walk ratio vs find: $(ratio_of "$cli_s" "$find_s")"
}

peak_rss_kib() {
    /usr/bin/time -f %M -o "$work_dir/rss" "$CLI" --format tsv --type '*.none' "$1" >/dev/null 2>&1
    tail -n 1 "$work_dir/rss"
}

measure_long_tree() {
    local tree=$1 deep_kib empty_kib path_kib
    mkdir "$work_dir/empty"
    deep_kib=$(peak_rss_kib "$tree")
    empty_kib=$(peak_rss_kib "$work_dir/empty")
    path_kib=$(((LONG_DEPTH * (LONG_NAME_BYTES + 1)) / 1024))
    echo "$LONG_DEPTH levels of $LONG_NAME_BYTES-byte names: peak RSS $deep_kib KiB, $empty_kib KiB on an empty folder"
    echo "deepest path: $path_kib KiB; memory beyond the empty walk per byte of that path: $(ratio_of $((deep_kib - empty_kib)) "$path_kib")"
}

main() {
    prepare_tools time python3
    if [[ $# -ge 1 ]]; then
        mkdir -p "$1"
        work_dir=$(cd "$1" && pwd -P)
    else
        work_dir=$(mktemp -d /tmp/deep_tree.XXXXXX)
        trap 'rm -rf "$work_dir"' EXIT
    fi
    rm -rf "$work_dir/timed" "$work_dir/long" "$work_dir/empty"
    ulimit -n 1024
    generate_deep_tree "$work_dir/timed" "$TIMED_DEPTH" 1
    compare_timed_tree "$work_dir/timed"
    generate_deep_tree "$work_dir/long" "$LONG_DEPTH" "$LONG_NAME_BYTES"
    measure_long_tree "$work_dir/long"
}

main "$@"
