#!/usr/bin/env bash
# Cold scans: times vetusweep-cli against GNU find, bfs and fd (2 and 16 threads) on a 200,000-file
# tree with the page cache dropped before every run, each listing every file larger than 0 bytes (so
# that every file is stated), and checks that all of them list the same files. The CLI also runs
# without its read-ahead, to show what it brings; then the warm ratio against find on the same query.
# Dropping the cache takes root; without it the script says so and measures nothing.
# Usage: bench/scan_cold.sh TREE_DIR
#   BENCH_FILES (200000), BENCH_FOLDERS (13000) size the tree; BENCH_RUNS (5) the rounds.
# The tree is kept in TREE_DIR/data and reused while TREE_DIR/.complete matches its settings.
set -euo pipefail
shopt -s inherit_errexit

# shellcheck source=bench/lib.sh
source "$(dirname "$0")/lib.sh"
readonly FILES=${BENCH_FILES:-200000}
readonly FOLDERS=${BENCH_FOLDERS:-13000}
readonly SEED=20240601
readonly DROP_CACHES=/proc/sys/vm/drop_caches

# Empties the page, folder and inode caches, so that the next run reads the tree from the disk.
drop_caches() {
    sync
    echo 3 >"$DROP_CACHES"
}

# --- the query, as each tool writes it: paths ended by NUL -------------------------

cli_query() { "$CLI" -0 --size more --size-from 1 --unit B "$data_dir" 2>/dev/null; }
cli_alone_query() { "$CLI" -0 --read-ahead 0 --size more --size-from 1 --unit B "$data_dir" 2>/dev/null; }
find_query() { find "$data_dir" -type f -size +0c -print0; }
bfs_query() { bfs "$data_dir" -type f -size +0c -print0; }
# fd's +1b is "at least one byte".
fd2_query() { fdfind --unrestricted --threads 2 --type f --size +1b --print0 . "$data_dir"; }
fd16_query() { fdfind --unrestricted --threads 16 --type f --size +1b --print0 . "$data_dir"; }

# The tools in the order each round runs them: a label and the function; find first, the baseline.
labels=("find" "vetusweep-cli" "vetusweep-cli --read-ahead 0" "fd -j2" "fd -j16")
queries=(find_query cli_query cli_alone_query fd2_query fd16_query)

add_bfs_when_present() {
    command -v bfs >/dev/null || { log "bfs: not installed, left out"; return; }
    labels+=("bfs")
    queries+=(bfs_query)
}

# Fails unless every tool lists the files find lists; bfs and fd list them in an order of their own.
check_same_files() {
    find_query | sort -z >"$scratch/find"
    local i
    for ((i = 1; i < ${#queries[@]}; i++)); do
        "${queries[i]}" | sort -z >"$scratch/other"
        cmp -s "$scratch/find" "$scratch/other" || fail "${labels[i]} lists other files than find"
    done
    local rows
    rows=$(tr -cd '\0' <"$scratch/find" | wc -c)
    ((rows > 0 && rows < FILES)) || fail "the query matched $rows files, expected some but not every file"
    echo "tree: $FILES files in $FOLDERS folders; $rows of them larger than 0 bytes"
}

# Runs every tool once per round, in turn, so that all meet the same machine load; $1 says whether the
# cache is dropped before each run. Prints each tool's median and its ratio to find's.
time_rounds() {
    local cold=$1 run i
    local -a runs=()
    for ((run = 0; run < RUNS; run++)); do
        for ((i = 0; i < ${#queries[@]}; i++)); do
            [[ $cold == cold ]] && drop_caches
            runs[i]+="$(run_us "${queries[i]}") "
        done
    done
    medians=()
    for ((i = 0; i < ${#queries[@]}; i++)); do
        # shellcheck disable=SC2086 # the list of figures is split on purpose
        medians[i]=$(printf '%s\n' ${runs[i]} | median_seconds)
        printf '  %-30s %7.3f s  %s of find\n' "${labels[i]}" "${medians[i]}" \
            "$(ratio_of "${medians[i]}" "${medians[0]}")"
    done
}

main() {
    [[ $# -eq 1 ]] || { echo "usage: $0 TREE_DIR" >&2; exit 2; }
    if ! { : >"$DROP_CACHES"; } 2>/dev/null; then
        echo "scan_cold: dropping the page cache ($DROP_CACHES) takes root; nothing measured"
        exit 0
    fi
    mkdir -p "$1"
    local tree_dir
    tree_dir=$(cd "$1" && pwd -P)
    data_dir=$tree_dir/data
    scratch=$(mktemp -d /tmp/scan_cold.XXXXXX)
    trap 'rm -rf "$scratch"' EXIT

    prepare_tools python3 fd-find bfs
    # No date range matters here: the edge files go to the epoch.
    ensure_tree "$tree_dir" "$FILES" "$FOLDERS" "$SEED" 0 0
    add_bfs_when_present
    check_same_files

    echo "cold, the cache dropped before each run, median of $RUNS rounds:"
    time_rounds cold
    echo "cold ratio cli/find: $(ratio_of "${medians[1]}" "${medians[0]}")," \
        "cli/fd -j16: $(ratio_of "${medians[1]}" "${medians[4]}")"
    echo "warm, median of $RUNS rounds:"
    time_rounds warm
    echo "warm ratio cli/find: $(ratio_of "${medians[1]}" "${medians[0]}")"
}

main "$@"
