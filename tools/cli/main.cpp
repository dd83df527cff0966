#include "CliArguments.h"
#include "ConsoleWorkerHost.h"
#include "ResultWriter.h"
#include "engine/CScanEntriesThread.h"
#include "engine/ComputeCriteria.h"
#include "engine/PromptCodes.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int EXIT_REFUSED = 1;
constexpr int EXIT_BAD_ARGUMENT = 2;

int Refuse(const char* pszText) {
    std::fprintf(stderr, "%s\n", pszText);
    return EXIT_REFUSED;
}

std::string ScanProgressText(const CScanEntriesThread& worker) {
    return "Number of processed files:" + std::to_string(worker.ProcessedCount()) + "  Found " +
           std::to_string(worker.FoundCount()) + " files";
}

int RunFind(const FindRequest& request) {
    SearchCriteria criteria;
    const CriteriaVerdict verdict = ComputeCriteria(request.m_form, criteria);
    if (verdict != CriteriaVerdict::Accepted) {
        return Refuse(CriteriaVerdictText(verdict));
    }
    if (request.m_arrLocations.empty()) {
        return Refuse("Please select any folder.");
    }
    CAppData& appData = TheAppData();
    appData.m_arrLocations = request.m_arrLocations;
    appData.m_nFoundCount = 0;
    appData.ClearResults();
    appData.m_nRequestedJob = CAppData::JOB_SEARCH;
    appData.m_nActivity = CAppData::JOB_SEARCH;

    CScanEntriesThread worker(&appData, criteria);
    ConsoleWorkerHost host(
        {stdin, stderr, isatty(STDERR_FILENO) == 1, isatty(STDIN_FILENO) == 1, ANSWER_NO_ALL});
    host.SetProgressText([&worker] { return ScanProgressText(worker); });
    worker.Start(&host);
    worker.Join();
    // A hundred thousand rows: write them in large blocks.
    static char s_szOutputBuffer[1 << 16];
    std::setvbuf(stdout, s_szOutputBuffer, _IOFBF, sizeof s_szOutputBuffer);
    WriteResults(stdout, appData, request.m_nFormat);
    return std::fflush(stdout) == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    FindRequest request;
    const std::string strError = ParseFindArguments(std::vector<std::string>(argv + 1, argv + argc), request);
    if (!strError.empty()) {
        std::fprintf(stderr, "vetusweep-cli: %s\n", strError.c_str());
        return EXIT_BAD_ARGUMENT;
    }
    if (request.m_bHelp) {
        std::fputs(FindUsageText().c_str(), stdout);
        return EXIT_SUCCESS;
    }
    return RunFind(request);
}
