/*
 * Writes the worker's output to the console streams, with m_outputMutex serialising every write.
 * Progress messages redraw one line in place, at most once per PROGRESS_INTERVAL. m_nProgressWidth
 * remembers how much of that line is drawn, so a shorter update can be padded and a notice can
 * first erase it. Notices, failures and prompts each erase the progress line before writing.
 * ReportFailure stores its text in m_strReportedText so that the prompt right after it does not
 * print the text again.
 */
#include "CConsoleWorkerHost.h"

#include "ResultWriter.h"
#include "app/PromptCodes.h"
#include "engine/FailureReason.h"
#include "engine/WorkerMessages.h"

#include <cstdlib>
#include <vector>

namespace {

// A person reads no more than this many updates of one line.
constexpr std::chrono::milliseconds PROGRESS_INTERVAL{100};

} // namespace

CConsoleWorkerHost::CConsoleWorkerHost(const Streams& streams) : m_streams(streams) {}

void CConsoleWorkerHost::SetProgressText(std::function<std::string()> progressText) {
    m_progressText = std::move(progressText);
}

// The sink is called without taking m_outputMutex.
void CConsoleWorkerHost::FileListed(const ListedFile& file) {
    if (m_rowSink) {
        m_rowSink(file);
    }
}

// Handled at once, like a posted message; nothing is queued.
void CConsoleWorkerHost::SendWorkerMessage(WorkerMessage nMessage) {
    PostWorkerMessage(nMessage);
}

void CConsoleWorkerHost::PostWorkerMessage(WorkerMessage nMessage) {
    // Checked before locking; without a progress line even WM_WORKER_DONE has nothing to erase.
    if (!m_streams.m_bShowProgress || !m_progressText) {
        return;
    }
    std::lock_guard lock(m_outputMutex);
    // Every other message is ignored.
    if (nMessage == WM_WORKER_PROGRESS) {
        ShowProgress();
    } else if (nMessage == WM_WORKER_DONE) {
        ClearProgress();
    }
}

void CConsoleWorkerHost::ShowProgress() {
    const auto now = std::chrono::steady_clock::now();
    // The first draw after a clear (width 0) is never throttled. Later ones within 100 ms of the
    // last drawn one are dropped, so a burst of updates costs one write per interval.
    if (m_nProgressWidth != 0 && now - m_tLastProgress < PROGRESS_INTERVAL) {
        return;
    }
    m_tLastProgress = now;
    const std::string strText = m_progressText();
    // "\r" goes back to the start of the line, and the spaces then cover what a longer earlier
    // text left: 12 characters after 20 add 8 spaces.
    std::fprintf(m_streams.m_pOutput, "\r%s", strText.c_str());
    for (std::size_t i = strText.size(); i < m_nProgressWidth; ++i) {
        std::fputc(' ', m_streams.m_pOutput);
    }
    // Only the text counts, not the padding, which shows nothing.
    m_nProgressWidth = strText.size();
    std::fflush(m_streams.m_pOutput);
}

void CConsoleWorkerHost::ClearProgress() {
    if (m_nProgressWidth == 0) {
        return;
    }
    // "%*s" with an empty text prints m_nProgressWidth spaces, and the last "\r" leaves the cursor
    // where the next text starts.
    std::fprintf(m_streams.m_pOutput, "\r%*s\r", static_cast<int>(m_nProgressWidth), "");
    std::fflush(m_streams.m_pOutput);
    m_nProgressWidth = 0;
}

void CConsoleWorkerHost::WriteNotice(const std::string& strTitle, const std::string& strText,
                                     bool bKeepLineBreaks) {
    // The loop runs only with bKeepLineBreaks: each line then goes through AppendVisibleField
    // alone and its "\n" is added as is. Otherwise the whole text, breaks included, goes through
    // it as one field.
    std::string strLine = strTitle + ": ";
    std::size_t nStart = 0;
    for (std::size_t nBreak = strText.find('\n'); bKeepLineBreaks && nBreak != std::string::npos;
         nBreak = strText.find('\n', nStart)) {
        AppendVisibleField(strLine, std::string_view(strText).substr(nStart, nBreak - nStart));
        strLine += '\n';
        nStart = nBreak + 1;
    }
    AppendVisibleField(strLine, std::string_view(strText).substr(nStart));
    std::fprintf(m_streams.m_pOutput, "%s\n", strLine.c_str());
}

// The caption and the icon have no console form and are dropped.
void CConsoleWorkerHost::ShowMessageBox(const std::string& strTitle, const std::string&,
                                        const std::string& strText, BoxIcon) {
    std::lock_guard lock(m_outputMutex);
    ClearProgress();
    WriteNotice(strTitle, strText, true);
    // A message box is no failure, so the next prompt shows its own text again.
    m_strReportedText.clear();
    std::fflush(m_streams.m_pOutput);
}

void CConsoleWorkerHost::ReportFailure(const std::string& strText, int nCause) {
    std::lock_guard lock(m_outputMutex);
    ClearProgress();
    // Line breaks are escaped here, since the failure text can hold names.
    WriteNotice("Warning", strText + " (" + FailureReasonText(nCause) + ")", false);
    m_strReportedText = strText;
    std::fflush(m_streams.m_pOutput);
}

AnswerCode CConsoleWorkerHost::AskChoice(const std::string& strTitle, const std::string&,
                                         const std::string& strText, BoxIcon, const ChoiceButtons& buttons) {
    std::lock_guard lock(m_outputMutex);
    ClearProgress();
    // Skips the text that ReportFailure has just written in the same words.
    if (strText != m_strReportedText) {
        WriteNotice(strTitle, strText, false);
    }
    // Cleared either way, so only the very next prompt is spared.
    m_strReportedText.clear();
    if (!m_streams.m_bInteractive) {
        // Without a terminal the fixed answer is returned. The label of each button whose
        // CHOICE_ANSWERS entry equals that answer is printed, so nothing is printed when none
        // does.
        for (std::size_t i = 0; i < buttons.m_arrLabels.size(); ++i) {
            if (CHOICE_ANSWERS[i] == m_streams.m_nUnattendedAnswer) {
                std::fprintf(m_streams.m_pOutput, "  answered: %s\n", buttons.m_arrLabels[i].c_str());
            }
        }
        std::fflush(m_streams.m_pOutput);
        return m_streams.m_nUnattendedAnswer;
    }
    return ReadChoice(buttons);
}

AnswerCode CConsoleWorkerHost::ReadChoice(const ChoiceButtons& buttons) {
    // Only enabled buttons are numbered, from 1 upward, and arrPositions maps a number back to its
    // button. With buttons 0 and 2 enabled, typing 2 returns CHOICE_ANSWERS[2].
    std::vector<std::size_t> arrPositions;
    for (std::size_t i = 0; i < buttons.m_arrEnabled.size(); ++i) {
        if (buttons.m_arrEnabled[i]) {
            arrPositions.push_back(i);
            std::fprintf(m_streams.m_pOutput, "  %zu) %s", arrPositions.size(),
                         buttons.m_arrLabels[i].c_str());
        }
    }
    for (;;) {
        std::fprintf(m_streams.m_pOutput, "\nChoice: ");
        std::fflush(m_streams.m_pOutput);
        char szLine[64];
        if (std::fgets(szLine, sizeof szLine, m_streams.m_pInput) == nullptr) {
            // End of input closes the prompt like Esc.
            std::fputc('\n', m_streams.m_pOutput);
            return ANSWER_CANCEL;
        }
        // strtol skips leading white space and reads the leading digits, so "2x" is 2. Text
        // without a number reads 0 and is refused.
        const long nChoice = std::strtol(szLine, nullptr, 10);
        if (nChoice >= 1 && static_cast<std::size_t>(nChoice) <= arrPositions.size()) {
            return CHOICE_ANSWERS[arrPositions[static_cast<std::size_t>(nChoice) - 1]];
        }
        // The loop then prints "\nChoice: " again and reads another line.
        std::fprintf(m_streams.m_pOutput, "Type a number from 1 to %zu.", arrPositions.size());
    }
}
