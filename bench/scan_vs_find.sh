#!/usr/bin/env bash
# Times vetusweep-cli against GNU find on a large synthetic tree, checks that both
# report the same files, and measures the CLI's resident memory per listed row. Query C
# streams bare paths ended by NUL, as scripts read them (-0 against find -print0).
# Usage: bench/scan_vs_find.sh TREE_DIR
#   BENCH_FILES (300000), BENCH_FOLDERS (20000) size the tree; BENCH_RUNS (5) the timing.
# The tree is kept in TREE_DIR/data and reused while TREE_DIR/.complete matches its settings.
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
readonly FILES=${BENCH_FILES:-300000}
readonly FOLDERS=${BENCH_FOLDERS:-20000}
readonly SEED=20240601
# Query B: one year inside the ten years the tree's mtimes cover.
readonly FROM_DAY=2019-04-01
readonly TO_DAY=2020-03-31

# --- the two searches, each as the CLI and as find ---------------------------------

# The total line goes to standard error; standard output holds the rows only.
cli_every_file() { "$CLI" --format tsv "$data_dir"; }

# find prints what the CLI shows (folder, name, size, mtime), so it stats every file too.
find_every_file() { find "$data_dir" -type f -printf '%h/\t%f\t%s\t%T@\n'; }

cli_null() { "$CLI" -0 "$data_dir" 2>/dev/null; }

find_null() { find "$data_dir" -type f -print0; }

cli_txt_in_range() {
    "$CLI" --format tsv --type '*.txt' --stamp modified --date between --precision date \
        --from "$FROM_DAY" --to "$TO_DAY" --size more --size-from 1 --unit KB "$data_dir"
}

# -newermt is strictly newer; the tree's mtimes are whole seconds, so from-1 is exact.
find_txt_in_range() {
    find "$data_dir" -type f -iname '*.txt' -size +1023c \
        -newermt "@$((range_from - 1))" ! -newermt "@$range_to" \
        -printf '%h/\t%f\t%s\t%T@\n'
}

# --- turning their output into full paths ------------------------------------------

# tsv rows start with their number; the heading does not.
cli_paths() { awk -F'\t' '$1 ~ /^[0-9]+$/ { print $4 $2 }'; }

# %h of a file right in the start folder has no trailing slash; the printf adds one.
find_paths() { awk -F'\t' '{ print $1 $2 }'; }

# Fails the run, showing the first differences, unless files $2 and $3 are equal.
expect_same() {
    local what=$1 cli_file=$2 find_file=$3
    cmp -s "$cli_file" "$find_file" && return
    diff "$cli_file" "$find_file" | head -n 10 | sed 's/^/  /'
    fail "$what: the CLI (<) and find (>) differ"
}

# --- measuring ----------------------------------------------------------------------

# Prints the CLI's peak resident memory in KiB when searching $1 with every row kept, as a deletion
# keeps them (rows only listed are written as found and not kept); without a terminal to ask on,
# --delete without --yes deletes nothing and ends with status 1.
cli_peak_rss_kib() {
    /usr/bin/time -f %M -o "$scratch/rss" "$CLI" --format tsv --delete "$1" </dev/null >/dev/null 2>&1 ||
        [[ $? -eq 1 ]]
    tail -n 1 "$scratch/rss"
}

ratios=()

# Times both sides of one query, their runs taking turns so that both meet the same machine load,
# and prints a line for it.
compare_speed() {
    local label=$1 rows=$2 cli_fn=$3 find_fn=$4
    local cli_runs=() find_runs=() run cli_s find_s ratio
    for ((run = 0; run < RUNS; run++)); do
        cli_runs+=("$(run_us "$cli_fn")")
        find_runs+=("$(run_us "$find_fn")")
    done
    cli_s=$(printf '%s\n' "${cli_runs[@]}" | median_seconds)
    find_s=$(printf '%s\n' "${find_runs[@]}" | median_seconds)
    ratio=$(ratio_of "$cli_s" "$find_s")
    ratios+=("$ratio")
    printf '%s: %s rows, cli %.3f s, find %.3f s, ratio cli/find %s\n' \
        "$label" "$rows" "$cli_s" "$find_s" "$ratio"
}

check_every_file() {
    cli_every_file 2>"$scratch/a.err" | cli_paths >"$scratch/a.cli"
    grep -qv '^Total number of found files: ' "$scratch/a.err" && log "cli (query A) said: $(<"$scratch/a.err")"
    find_every_file | find_paths >"$scratch/a.find"
    expect_same "query A (order of every file)" "$scratch/a.cli" "$scratch/a.find"
    local rows
    rows=$(wc -l <"$scratch/a.cli")
    ((rows == FILES)) || fail "query A: the CLI listed $rows files, expected $FILES"
}

check_null() {
    cli_null >"$scratch/c.cli"
    find_null >"$scratch/c.find"
    expect_same "query C (paths ended by NUL, in order)" "$scratch/c.cli" "$scratch/c.find"
}

check_txt_in_range() {
    cli_txt_in_range | cli_paths | sort >"$scratch/b.cli"
    find_txt_in_range | find_paths | sort >"$scratch/b.find"
    expect_same "query B (set of *.txt in range)" "$scratch/b.cli" "$scratch/b.find"
    local rows
    rows=$(wc -l <"$scratch/b.cli")
    ((rows > 0 && rows < FILES)) || fail "query B: $rows matches, expected some but not every file"
}

main() {
    [[ $# -eq 1 ]] || { echo "usage: $0 TREE_DIR" >&2; exit 2; }
    mkdir -p "$1"
    tree_dir=$(cd "$1" && pwd -P)
    data_dir=$tree_dir/data
    range_from=$(date -d "$FROM_DAY 00:00:00" +%s)
    range_to=$(date -d "$TO_DAY 23:59:59" +%s)
    scratch=$(mktemp -d /tmp/scan_vs_find.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT

    prepare_tools time python3
    ensure_tree "$tree_dir" "$FILES" "$FOLDERS" "$SEED" "$range_from" "$range_to"

    log "warming the cache"
    find "$data_dir" >/dev/null
    cli_every_file >/dev/null 2>&1

    check_every_file
    check_txt_in_range
    check_null
    local rows_a rows_b
    rows_a=$(wc -l <"$scratch/a.cli")
    rows_b=$(wc -l <"$scratch/b.cli")

    echo "tree: $FILES files in $FOLDERS folders, median of $RUNS runs"
    compare_speed "query A (every file)" "$rows_a" cli_every_file find_every_file
    compare_speed "query B (*.txt >= 1 KB, modified $FROM_DAY..$TO_DAY)" "$rows_b" \
        cli_txt_in_range find_txt_in_range
    compare_speed "query C (every path, -0 against find -print0)" "$rows_a" cli_null find_null

    mkdir "$scratch/empty"
    local full_kib empty_kib
    full_kib=$(cli_peak_rss_kib "$data_dir")
    empty_kib=$(cli_peak_rss_kib "$scratch/empty")
    echo "peak RSS: $full_kib KiB with $rows_a rows, $empty_kib KiB with none"
    echo "bytes per row: $(((full_kib - empty_kib) * 1024 / rows_a))"
    echo "scan ratio vs find: $(printf '%s\n' "${ratios[@]}" | sort -g | tail -n 1)"
}

main "$@"
