#!/usr/bin/env bash
# Installs what is missing; checks the formatting of the C++ sources and the shell scripts; builds
# everything and runs every test; then runs the core tests again under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the threaded ones under ThreadSanitizer. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"

scripts/install-deps.sh --tests

# The checked files: the tracked ones in a git checkout, else every file outside the build folders.
source_files() {
    if [[ -e .git ]] && command -v git >/dev/null; then
        git ls-files -z
    else
        find . \( -path ./build -o -path ./.git \) -prune -o -type f -printf '%P\0'
    fi
}
shell_line='^#!.*[/ ](ba)?sh([[:space:]]|$)'
cpp_files=() shell_scripts=()
while IFS= read -r -d '' file; do
    [[ -f $file ]] || continue
    case $file in
        *.cpp | *.h) cpp_files+=("$file") ;;
        *.sh | *.bash) shell_scripts+=("$file") ;;
        *)
            first_line=""
            IFS= read -r first_line <"$file" || true
            if [[ $first_line =~ $shell_line ]]; then shell_scripts+=("$file"); fi
            ;;
    esac
done < <(source_files)
# Both take the repository's own rules: .clang-format, and shellcheck's defaults.
clang-format --dry-run -Werror "${cpp_files[@]}"
shellcheck "${shell_scripts[@]}"

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVETUSWEEP_BENCHMARKS=ON
cmake --build build/test -j2
QT_QPA_PLATFORM=offscreen ctest --test-dir build/test --output-on-failure -j2

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVETUSWEEP_SANITIZE=address,undefined
cmake --build build/sanitize -j2 --target core_tests core_thread_tests settings_fuzz_replay update_fuzz_replay
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir build/sanitize --output-on-failure -j2 -L core

# The workers (the update check's too), the status reader and the windows that meet the workers share
# memory between threads: ThreadSanitizer checks every test labelled threads. Qt is not built with it:
# the suppressions cover only what Qt hands between threads itself.
cmake -S . -B build/thread -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVETUSWEEP_SANITIZE=thread
cmake --build build/thread -j2 --target core_thread_tests ui_progress_tests ui_search_tests
TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/tests/sanitizers/tsan-qt.supp" QT_QPA_PLATFORM=offscreen \
    ctest --test-dir build/thread --output-on-failure -j2 -L threads
