#include "CliArguments.h"
#include "ConsoleWorkerHost.h"
#include "ResultWriter.h"
#include "app/PromptCodes.h"
#include "engine/CDelEntriesThread.h"
#include "engine/CScanEntriesThread.h"
#include "engine/ComputeCriteria.h"
#include "platform/FullPath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_BAD_ARGUMENT = 2;
constexpr int EXIT_NOT_ALL_DELETED = 3;
constexpr int EXIT_INCOMPLETE = 4;

const char* const DELETE_QUESTION = "Do you really want to delete selected file(s)?";

int Refuse(const char* pszText) {
    std::fprintf(stderr, "%s\n", pszText);
    return EXIT_REFUSED;
}

bool IsTerminal(int fd) {
    return isatty(fd) == 1;
}

// Runs the worker to its end with a console host that shows progressText.
void RunWorker(CWorkerThread& worker, ConsoleWorkerHost::Streams streams,
               std::function<std::string()> progressText) {
    ConsoleWorkerHost host(streams);
    host.SetProgressText(std::move(progressText));
    worker.Start(&host);
    worker.Join();
}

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
bool Search(const FindRequest& request, CAppData& appData, int& nExitCode, bool& bComplete) {
    SearchCriteria criteria;
    const CriteriaVerdict verdict = ComputeCriteria(request.m_form, criteria);
    if (verdict != CriteriaVerdict::Accepted) {
        nExitCode = Refuse(CriteriaVerdictText(verdict));
        return false;
    }
    if (request.m_arrLocations.empty()) {
        nExitCode = Refuse("Please select any folder.");
        return false;
    }
    appData.m_arrLocations = FullLocations(request.m_arrLocations);
    appData.m_nFoundCount = 0;
    appData.ClearResults();
    appData.m_nRequestedJob = CAppData::JOB_SEARCH;
    appData.m_nActivity = CAppData::JOB_SEARCH;
    CScanEntriesThread worker(&appData, criteria, request.m_walk);
    RunWorker(worker, {stdin, stderr, IsTerminal(STDERR_FILENO), IsTerminal(STDIN_FILENO), ANSWER_NO_ALL},
              [&worker] {
                  return "Number of processed files:" + std::to_string(worker.ProcessedCount()) + "  Found " +
                         std::to_string(worker.FoundCount()) + " files";
              });
    bComplete = worker.SearchedEverything();
    return true;
}

void PrintResults(const FindRequest& request, const CAppData& appData) {
    // A hundred thousand rows: write them in large blocks.
    static char s_szOutputBuffer[1 << 16];
    std::setvbuf(stdout, s_szOutputBuffer, _IOFBF, sizeof s_szOutputBuffer);
    WriteResults(stdout, appData, request.m_nFormat);
    std::fflush(stdout);
}

// The user's yes to deleting what was listed: --yes, or "y" typed on a terminal.
bool ConfirmDelete(const FindRequest& request, int& nExitCode) {
    if (request.m_bYes) {
        return true;
    }
    if (!IsTerminal(STDIN_FILENO)) {
        nExitCode = Refuse("Nothing deleted: without a terminal to ask on, --delete needs --yes.");
        return false;
    }
    std::fprintf(stderr, "%s [y/N] ", DELETE_QUESTION);
    char szLine[16] = "";
    const bool bYes = std::fgets(szLine, sizeof szLine, stdin) != nullptr &&
                      (std::strcmp(szLine, "y\n") == 0 || std::strcmp(szLine, "yes\n") == 0);
    if (!bYes) {
        nExitCode = Refuse("Nothing deleted.");
    }
    return bYes;
}

// How failures are answered: asked on a terminal, or with the answer --on-error names.
ConsoleWorkerHost::Streams FailureStreams(FindRequest::OnError nOnError) {
    const bool bAsk = (nOnError == FindRequest::ON_ERROR_DEFAULT || nOnError == FindRequest::ON_ERROR_ASK) &&
                      IsTerminal(STDIN_FILENO);
    const int nAnswer = nOnError == FindRequest::ON_ERROR_SKIP     ? ANSWER_NO
                        : nOnError == FindRequest::ON_ERROR_CANCEL ? ANSWER_CANCEL
                                                                   : ANSWER_NO_ALL;
    return {stdin, stderr, IsTerminal(STDERR_FILENO), bAsk, nAnswer};
}

int DeleteFound(const FindRequest& request, CAppData& appData) {
    int nExitCode = EXIT_SUCCESS;
    if (appData.ResultCount() > 0 && !ConfirmDelete(request, nExitCode)) {
        return nExitCode;
    }
    appData.m_arrMarks.assign(appData.m_arrMarks.size(), 1);
    appData.m_nRequestedJob = CAppData::JOB_DELETE;
    appData.m_nActivity = CAppData::JOB_DELETE;
    CDelEntriesThread worker(&appData, appData.ResultCount());
    const auto counts = [&worker] {
        return "Total number of files:" + std::to_string(worker.TotalCount()) +
               "  Number of deleted files: " + std::to_string(worker.DeletedCount());
    };
    RunWorker(worker, FailureStreams(request.m_nOnError), counts);
    std::printf("Total number of files:%d\nNumber of deleted files: %d\n", worker.TotalCount(),
                worker.DeletedCount());
    return worker.DeletedCount() == worker.TotalCount() ? EXIT_SUCCESS : EXIT_NOT_ALL_DELETED;
}

} // namespace

int main(int argc, char** argv) {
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
    CAppData& appData = TheAppData();
    int nExitCode = EXIT_SUCCESS;
    bool bComplete = false;
    if (!Search(request, appData, nExitCode, bComplete)) {
        return nExitCode;
    }
    PrintResults(request, appData);
    if (request.m_bDelete) {
        nExitCode = DeleteFound(request, appData);
    }
    return nExitCode == EXIT_SUCCESS && !bComplete ? EXIT_INCOMPLETE : nExitCode;
}
