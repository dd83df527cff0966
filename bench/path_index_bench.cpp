// The scan's duplicate test against the obvious baseline, a set of full path strings: time per file
// examined (one lookup, and an insert for each match) over a table of 100000 rows.
#include "engine/CResultPathIndex.h"

#include <benchmark/benchmark.h>
#include <string>
#include <unordered_set>

namespace {

// No two values of i give the same folder and name, so the baseline's insert succeeds for every i
// and every row is appended.
constexpr int ROWS = 100000;

// Fifteen consecutive rows share a folder: i from 0 to 14 gives d0, and i from 15 to 29 gives d1.
std::string FolderOf(int i) {
    return "/home/user/projects/tree/d" + std::to_string(i / 15) + "/";
}
std::string NameOf(int i) {
    return "file_" + std::to_string(i) + ".txt";
}

void PathIndex(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh table and index on each iteration, so every run starts empty and the appends are
        // part of the timing.
        CAppData appData;
        CResultPathIndex index(appData);
        for (int i = 0; i < ROWS; ++i) {
            const std::string strFolder = FolderOf(i), strName = NameOf(i);
            const auto hash = CResultPathIndex::HashName(CResultPathIndex::HashFolder(strFolder), strName);
            if (!index.Contains(hash, strFolder, strName)) {
                appData.m_results.AppendRow(strName, "txt", "", strFolder, 0, {});
                // The new row is the last one, RowCount() - 1, and it is added under the same hash
                // the lookup used.
                index.Add(hash, appData.m_results.RowCount() - 1);
            }
        }
        benchmark::DoNotOptimize(appData.m_results.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}

void StringSetBaseline(benchmark::State& state) {
    for (auto _ : state) {
        CAppData appData;
        std::unordered_set<std::string> paths;
        for (int i = 0; i < ROWS; ++i) {
            const std::string strFolder = FolderOf(i), strName = NameOf(i);
            // The key is the folder text, ending in "/", followed by the name; second is true only
            // for a path not already in the set.
            if (paths.insert(strFolder + strName).second) {
                appData.m_results.AppendRow(strName, "txt", "", strFolder, 0, {});
            }
        }
        benchmark::DoNotOptimize(appData.m_results.RowCount());
    }
    state.SetItemsProcessed(state.iterations() * ROWS);
}

BENCHMARK(PathIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(StringSetBaseline)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
