#include "AgeCriteria.h"
#include "CConsoleWorkerHost.h"
#include "CliArguments.h"
#include "ResultWriter.h"
#include "app/PromptCodes.h"
#include "engine/CDelEntriesThread.h"
#include "engine/CScanEntriesThread.h"
#include "engine/JobProtocol.h"
#include "platform/FullPath.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_BAD_ARGUMENT = 2;
constexpr int EXIT_NOT_ALL_DELETED = 3;
constexpr int EXIT_INCOMPLETE = 4;

// What deleting for good and moving to the trash say.
struct RemovalTexts {
    const char* m_pszQuestion;
    const char* m_pszNeedsYes;
    const char* m_pszDeclined;
    const char* m_pszCountLabel;
};

constexpr RemovalTexts DELETE_TEXTS{"Do you really want to delete selected file(s)?",
                                    "Nothing deleted: without a terminal to ask on, --delete needs --yes.",
                                    "Nothing deleted.", "Number of deleted files: "};
constexpr RemovalTexts TRASH_TEXTS{"Do you really want to move selected file(s) to the trash?",
                                   "Nothing moved: without a terminal to ask on, --trash needs --yes.",
                                   "Nothing moved.", "Number of files moved to the trash: "};

const RemovalTexts& TextsOf(const FindRequest& request) {
    return request.m_bTrash ? TRASH_TEXTS : DELETE_TEXTS;
}

int Refuse(const char* pszText) {
    std::fprintf(stderr, "%s\n", pszText);
    return EXIT_REFUSED;
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

// Runs the worker to its end with a console host that shows progressText, and gives each row the search
// lists to rowSink when there is one.
void RunWorker(CWorkerThread& worker, CConsoleWorkerHost::Streams streams,
               std::function<std::string()> progressText,
               std::function<void(const ListedFile&)> rowSink = {}) {
    CConsoleWorkerHost host(streams);
    host.SetProgressText(std::move(progressText));
    host.SetRowSink(std::move(rowSink));
    worker.Start(&host);
    worker.Join();
}

bool IsStreamed(FindRequest::Format nFormat) {
    return nFormat != FindRequest::FORMAT_TABLE;
}

// Where the total line and the delete summary go: standard output holds only rows in the formats that
// scripts read.
std::FILE* SummaryStream(const FindRequest& request) {
    return IsStreamed(request.m_nFormat) ? stderr : stdout;
}

// Large blocks for many rows; a block also goes out when a while has passed, so that a reader sees rows as
// they are found.
class RowStream {
public:
    explicit RowStream(const FindRequest& request) : m_request(request) {
        static char s_szOutputBuffer[1 << 16];
        std::setvbuf(stdout, s_szOutputBuffer, _IOFBF, sizeof s_szOutputBuffer);
    }

    void operator()(const ListedFile& file) {
        WriteRow(stdout, file, m_request.m_nFormat);
        const auto tNow = std::chrono::steady_clock::now();
        if (tNow - m_tLastFlush >= FLUSH_INTERVAL) {
            std::fflush(stdout);
            m_tLastFlush = tNow;
        }
    }

private:
    static constexpr std::chrono::milliseconds FLUSH_INTERVAL{100};

    const FindRequest& m_request;
    std::chrono::steady_clock::time_point m_tLastFlush = std::chrono::steady_clock::now();
};

// The locations as full paths, each folder once however it was spelled.
std::vector<std::string> FullLocations(const std::vector<std::string>& arrLocations) {
    std::vector<std::string> arrFull;
    for (const std::string& strLocation : arrLocations) {
        std::string strFull = FullPath(strLocation);
        if (std::find(arrFull.begin(), arrFull.end(), strFull) == arrFull.end()) {
            arrFull.push_back(std::move(strFull));
        }
    }
    return arrFull;
}

// Searches as the request says; false, with the exit code, when the search was refused. bComplete tells
// whether everything asked was searched.
bool Search(const FindRequest& request, std::int64_t tStart, CAppData& appData, int& nExitCode,
            bool& bComplete) {
    appData.m_arrLocations = FullLocations(request.m_arrLocations);
    SearchCriteria criteria;
    const CriteriaVerdict verdict = PrepareSearch(appData, request.m_form, criteria);
    if (verdict != CriteriaVerdict::Accepted) {
        nExitCode = Refuse(CriteriaVerdictText(verdict));
        return false;
    }
    ApplyAges(request, tStart, criteria);
    BeginJob(appData, CAppData::JOB_SEARCH);
    CScanEntriesThread worker(&appData, criteria, request.m_walk);
    // The window's limit is for viewing; here every match is listed.
    worker.SetResultLimit(CScanEntriesThread::NO_RESULT_LIMIT);
    worker.SetDateStyle(request.m_nTimeFormat == FindRequest::TIME_ISO ? DateStyle::ISO : DateStyle::WINDOW);
    // Bare paths show no size or date, and rows nothing will delete need no identity.
    worker.SetNamesOnly(request.m_nFormat == FindRequest::FORMAT_NULL && !request.m_bDelete &&
                        !request.m_bTrash);
    // Rows written as they are found are needed again only to delete or move their files.
    worker.SetStreamOnly(IsStreamed(request.m_nFormat) && !request.m_bDelete && !request.m_bTrash);
    RowStream rows(request);
    std::function<void(const ListedFile&)> rowSink;
    if (IsStreamed(request.m_nFormat)) {
        WriteHeading(stdout, request.m_nFormat);
        rowSink = std::ref(rows);
    }
    // Rows streamed to the terminal the progress line is drawn on would run through it.
    const bool bShowProgress =
        IsTerminal(STDERR_FILENO) && !(IsStreamed(request.m_nFormat) && IsTerminal(STDOUT_FILENO));
    RunWorker(
        worker, {stdin, stderr, bShowProgress, IsTerminal(STDIN_FILENO), ANSWER_NO_ALL},
        [&worker] {
            return "Number of processed files:" + std::to_string(worker.ProcessedCount()) + "  Found " +
                   std::to_string(worker.FoundCount()) + " files";
        },
        rowSink);
    if (IsStreamed(request.m_nFormat)) {
        std::fflush(stdout);
        std::fprintf(stderr, "%s\n", TotalLine(appData).c_str());
    } else {
        WriteTable(stdout, appData);
        std::fflush(stdout);
    }
    bComplete = worker.SearchedEverything();
    return true;
}

// The user's yes to deleting, or moving to the trash, what was listed: --yes, or "y" typed on a terminal.
bool ConfirmRemoval(const FindRequest& request, int& nExitCode) {
    const RemovalTexts& texts = TextsOf(request);
    if (request.m_bYes) {
        return true;
    }
    if (!IsTerminal(STDIN_FILENO)) {
        nExitCode = Refuse(texts.m_pszNeedsYes);
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", texts.m_pszQuestion);
    char szLine[16] = "";
    const bool bYes = std::fgets(szLine, sizeof szLine, stdin) != nullptr &&
                      (std::strcmp(szLine, "y\n") == 0 || std::strcmp(szLine, "yes\n") == 0);
    if (!bYes) {
        nExitCode = Refuse(texts.m_pszDeclined);
    }
    return bYes;
}

// How failures are answered: asked on a terminal, or with the answer --on-error names.
CConsoleWorkerHost::Streams FailureStreams(FindRequest::OnError nOnError) {
    const bool bAsk = (nOnError == FindRequest::ON_ERROR_DEFAULT || nOnError == FindRequest::ON_ERROR_ASK) &&
                      IsTerminal(STDIN_FILENO);
    const AnswerCode nAnswer = nOnError == FindRequest::ON_ERROR_SKIP     ? ANSWER_NO
                               : nOnError == FindRequest::ON_ERROR_CANCEL ? ANSWER_CANCEL
                                                                          : ANSWER_NO_ALL;
    return {stdin, stderr, IsTerminal(STDERR_FILENO), bAsk, nAnswer};
}

int RemoveFound(const FindRequest& request, CAppData& appData) {
    int nExitCode = EXIT_SUCCESS;
    if (appData.m_results.RowCount() > 0 && !ConfirmRemoval(request, nExitCode)) {
        return nExitCode;
    }
    appData.m_results.SetAllMarks(1);
    BeginJob(appData, CAppData::JOB_DELETE);
    CDelEntriesThread worker(&appData, appData.m_results.RowCount(),
                             request.m_bTrash ? CDelEntriesThread::MOVE_TO_TRASH
                                              : CDelEntriesThread::DELETE_FOR_GOOD);
    const std::string strCountLabel = TextsOf(request).m_pszCountLabel;
    const auto counts = [&worker, &strCountLabel] {
        return "Total number of files:" + std::to_string(worker.TotalCount()) + "  " + strCountLabel +
               std::to_string(worker.DeletedCount());
    };
    RunWorker(worker, FailureStreams(request.m_nOnError), counts);
    std::fprintf(SummaryStream(request), "Total number of files:%d\n%s%d\n", worker.TotalCount(),
                 strCountLabel.c_str(), worker.DeletedCount());
    return worker.DeletedCount() == worker.TotalCount() ? EXIT_SUCCESS : EXIT_NOT_ALL_DELETED;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t tStart = std::time(nullptr);
    // Names are UTF-8 whatever the locale says; their display widths come from its tables.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    FindRequest request;
    const std::string strError = ParseFindArguments(std::vector<std::string>(argv + 1, argv + argc), request);
    if (!strError.empty()) {
        // The message quotes what was typed, which must not drive the terminal.
        std::string strVisible;
        AppendVisibleField(strVisible, strError);
        std::fprintf(stderr, "vetusweep-cli: %s\n", strVisible.c_str());
        return EXIT_BAD_ARGUMENT;
    }
    if (request.m_bHelp) {
        std::fputs(FindUsageText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    if (request.m_bVersion) {
        std::fputs(FindVersionText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    CAppData& appData = TheAppData();
    int nExitCode = EXIT_SUCCESS;
    bool bComplete = false;
    if (!Search(request, tStart, appData, nExitCode, bComplete)) {
        return nExitCode;
    }
    if (request.m_bDelete || request.m_bTrash) {
        nExitCode = RemoveFound(request, appData);
    }
    return nExitCode == EXIT_SUCCESS && !bComplete ? EXIT_INCOMPLETE : nExitCode;
}
