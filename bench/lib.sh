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

# Writes $2 files into $3 folders under $1 (which must exist and be empty), drawn with seed $4: folders
# up to 8 deep, names with a mix of extensions, hidden ones among them, 70% of the files empty, mtimes
# over ten years. Besides the random files it plants *.txt files on the edges of the range $5..$6
# (epoch seconds): a second either side of each bound, 1023 and 1024 bytes, so that inclusive bounds
# are really exercised.
generate_tree() {
    python3 - "$@" <<'PY'
import os, random, sys

root, files, folders, seed, range_from, range_to = sys.argv[1], *map(int, sys.argv[2:])
rng = random.Random(seed)
MTIME_FIRST, MTIME_LAST = 1388534400, 1704067199  # 2014-01-01 .. 2023-12-31 UTC
MAX_DEPTH = 8

# Deeper folders are more common, as in real home folders.
paths_by_depth = [[root]] + [[] for _ in range(MAX_DEPTH)]
for i in range(folders):
    depth = rng.choices(range(1, MAX_DEPTH + 1), weights=range(1, MAX_DEPTH + 1))[0]
    while not paths_by_depth[depth - 1]:
        depth -= 1
    path = os.path.join(rng.choice(paths_by_depth[depth - 1]), f"d{i:05d}")
    os.mkdir(path)
    paths_by_depth[depth].append(path)
all_folders = [p for level in paths_by_depth for p in level]

SUFFIXES = [".txt", ".log", ".doc", ".jpg", ".tmp", ".dat", ".TXT", ".Txt", ".LOG",
            "", ".tar.gz", ".txt.bak"]
SUFFIX_WEIGHTS = [15, 12, 8, 10, 8, 12, 3, 1, 1, 10, 3, 2]

def random_name(i):
    name = f"f{i:06d}" + rng.choices(SUFFIXES, weights=SUFFIX_WEIGHTS)[0]
    return "." + name if rng.random() < 0.05 else name

def random_size():
    # Mostly empty files; the rest spread evenly over orders of magnitude up to 64 KiB.
    return 0 if rng.random() < 0.7 else min(int(65536 ** rng.random()), 65536)

def write(path, size, mtime):
    fd = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o644)
    try:
        if size:
            os.ftruncate(fd, size)
        os.utime(fd, (mtime, mtime))  # integer seconds: no sub-second part
    finally:
        os.close(fd)

edges = [(size, mtime) for size in (1023, 1024)
         for mtime in (range_from - 1, range_from, range_to, range_to + 1)]
for i, (size, mtime) in enumerate(edges[:files]):
    write(os.path.join(rng.choice(all_folders), f"edge{i:02d}.txt"), size, mtime)
for i in range(files - min(files, len(edges))):
    write(os.path.join(rng.choice(all_folders), random_name(i)),
          random_size(), rng.randint(MTIME_FIRST, MTIME_LAST))
PY
}

# Makes the tree of generate_tree (the same arguments, with a tree folder for $1) in $1/data, or reuses
# it when $1/.complete says it was completed with the same arguments.
ensure_tree() {
    local tree_dir=$1
    local marker=$tree_dir/.complete data_dir=$tree_dir/data
    local settings="files=$2 folders=$3 seed=$4 edges=$5,$6"
    if [[ -f $marker && $(<"$marker") == "$settings" ]]; then
        log "tree: reusing $data_dir"
        return
    fi
    log "tree: generating $2 files in $3 folders at $data_dir"
    rm -f "$marker"
    rm -rf "$data_dir"
    mkdir -p "$data_dir"
    local start=$SECONDS
    generate_tree "$data_dir" "${@:2}"
    echo "$settings" >"$marker"
    log "tree: generated in $((SECONDS - start)) s"
}
