// The results list at 100000 rows, offscreen: showing the table afresh (the model's reset and the list's
// relayout and paint) and sorting it by Name, Size and Date, and by Name with half the rows selected; each
// the median of BENCH_RUNS (5) runs, against the targets of 100 ms for showing and 300 ms for each sort.
#include "app/CAppData.h"
#include "engine/FileStamp.h"
#include "ui/search/CCustomList.h"
#include "ui/search/CResultsModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr int ROWS = 100000;
constexpr double REFRESH_TARGET_MS = 100;
constexpr double SORT_TARGET_MS = 300;
constexpr std::int64_t TEN_YEARS = 10LL * 365 * 86400;
// 2015-01-01 00:00:00 UTC.
constexpr std::int64_t FIRST_STAMP = 1420070400;

const std::array<const char*, 12> WORDS = {"report", "Invoice", "photo",   "backup", "notes",  "Draft",
                                           "budget", "scan",    "MEETING", "song",   "thesis", "log"};
const std::array<const char*, 10> TYPES = {"doc", "txt", "jpg",  "pdf", "log",
                                           "tmp", "mp3", "xlsx", "zip", "cpp"};
const std::array<const char*, 8> FOLDERS = {"Documents", "Pictures", "Music", "projects",
                                            "Downloads", ".cache",   "tmp",   "Desktop"};

// Names, types, folders, sizes from empty to several gigabytes, and dates over ten years, in no order.
void FillTable(CAppData& appData) {
    std::mt19937_64 random(20240602);
    const auto pick = [&random](const auto& arrItems) { return arrItems[random() % arrItems.size()]; };
    std::uniform_int_distribution<int> sizeBits(0, 33);
    std::uniform_int_distribution<std::int64_t> stamp(FIRST_STAMP, FIRST_STAMP + TEN_YEARS);
    for (int i = 0; i < ROWS; ++i) {
        const std::string strType = pick(TYPES);
        // Some names keep an upper-case extension; the type column is always lower case.
        const std::string strExtension = strType == "doc" && random() % 5 == 0 ? "DOC" : strType;
        const std::string strName =
            std::string(pick(WORDS)) + "_" + std::to_string(random() % 100000) + "." + strExtension;
        const std::string strFolder = "/home/user/" + std::string(pick(FOLDERS)) + "/" +
                                      std::string(pick(WORDS)) + std::to_string(i / 40) + "/";
        const int nSizeBits = sizeBits(random);
        const std::uint64_t nSize = random() % (std::uint64_t{1} << nSizeBits);
        appData.m_results.AppendRow(strName, strType, StampDateText(stamp(random)), strFolder, nSize, {});
    }
}

double Median(std::vector<double> arrValues) {
    std::sort(arrValues.begin(), arrValues.end());
    const std::size_t n = arrValues.size();
    return n % 2 != 0 ? arrValues[n / 2] : (arrValues[n / 2 - 1] + arrValues[n / 2]) / 2;
}

// Milliseconds of step and of the list's relayout and paint that follow it.
template <typename Step> double TimeShown(CCustomList& list, Step step) {
    QElapsedTimer timer;
    timer.start();
    step();
    QCoreApplication::processEvents();
    list.viewport()->repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void Report(const char* pszWhat, int nRuns, double dMedianMs, double dTargetMs) {
    std::printf("%-36s median of %d: %7.1f ms, target %3.0f ms, ratio to target %.2f\n", pszWhat, nRuns,
                dMedianMs, dTargetMs, dMedianMs / dTargetMs);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    const char* pszRuns = std::getenv("BENCH_RUNS");
    const int nRuns = pszRuns != nullptr ? std::max(1, std::atoi(pszRuns)) : 5;
    CAppData appData;
    FillTable(appData);
    CResultsModel model(appData);
    CCustomList list;
    list.setModel(&model);
    list.resize(520, 300);
    list.show();
    if (!QTest::qWaitForWindowExposed(&list)) {
        std::puts("FAIL: the list was not shown");
        return 1;
    }

    std::vector<double> arrRefresh;
    for (int i = 0; i < nRuns; ++i) {
        arrRefresh.push_back(TimeShown(list, [&model] { model.Refresh(); }));
    }
    if (list.verticalScrollBar()->maximum() < ROWS / 2) {
        std::puts("FAIL: the list did not lay its rows out");
        return 1;
    }
    Report("refresh", nRuns, Median(arrRefresh), REFRESH_TARGET_MS);
    struct SortCase {
        int m_nColumn;
        bool m_bSelectHalf;
        const char* m_pszWhat;
    };
    // The selection moves with its rows, so a large one costs the sort extra.
    const SortCase arrCases[] = {{1, false, "sort by Name"},
                                 {4, false, "sort by Size"},
                                 {5, false, "sort by Date"},
                                 {1, true, "sort by Name, half the rows selected"}};
    // Each run sorts the table order afresh; clicking the same column again alternates the direction.
    for (const SortCase& sortCase : arrCases) {
        std::vector<double> arrSort;
        for (int i = 0; i < nRuns; ++i) {
            TimeShown(list, [&model] { model.Refresh(); });
            if (sortCase.m_bSelectHalf) {
                list.selectionModel()->select(QItemSelection(model.index(0, 0), model.index(ROWS / 2 - 1, 0)),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            arrSort.push_back(TimeShown(list, [&] { model.SortByColumn(sortCase.m_nColumn); }));
        }
        Report(sortCase.m_pszWhat, nRuns, Median(arrSort), SORT_TARGET_MS);
    }
    return 0;
}
