// Removing the rows of a deletion from a full result table at once, against removing them one by one
// as they are deleted (the same end state), on tables of 100000 rows and, for the baseline, 10000.
#include "app/CAppData.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

void FillTable(CAppData& appData, int nRows) {
    appData.m_results.Clear();
    for (int i = 0; i < nRows; ++i) {
        appData.m_results.AppendRow("file_" + std::to_string(i) + ".tmp", "tmp", "03/07/10 14:05:09",
                                    "/home/user/projects/tree/d" + std::to_string(i / 15) + "/", 4096, {});
    }
}

void RemoveAllAtOnce(benchmark::State& state) {
    CAppData appData;
    const auto nRows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FillTable(appData, nRows);
        const std::vector<bool> arrRemove(static_cast<std::size_t>(nRows), true);
        state.ResumeTiming();
        appData.m_results.RemoveRows(arrRemove);
        benchmark::DoNotOptimize(appData.m_results.RowCount());
    }
}

void RemoveOneByOne(benchmark::State& state) {
    CAppData appData;
    const auto nRows = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        FillTable(appData, nRows);
        state.ResumeTiming();
        while (appData.m_results.RowCount() > 0) {
            appData.m_results.RemoveRow(0);
        }
        benchmark::DoNotOptimize(appData.m_results.RowCount());
    }
}

BENCHMARK(RemoveAllAtOnce)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(RemoveOneByOne)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
