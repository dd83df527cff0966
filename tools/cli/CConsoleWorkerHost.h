#pragma once

#include "engine/IWorkerHost.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <string>

// The worker host of the command line: progress as one rewritten line on a terminal, notices, failures
// and prompts as text on the error stream, answers read from the input when it is a terminal. Control
// characters in those texts are written as escapes: a file name must not drive the terminal.
class CConsoleWorkerHost final : public IWorkerHost {
public:
    struct Streams {
        std::FILE* m_pInput = stdin;
        std::FILE* m_pOutput = stderr;
        // Show the progress line (the output is a terminal).
        bool m_bShowProgress = false;
        // Ask the user (the input is a terminal); otherwise every prompt gets m_nUnattendedAnswer.
        bool m_bInteractive = false;
        AnswerCode m_nUnattendedAnswer = ANSWER_CANCEL;
    };

    explicit CConsoleWorkerHost(const Streams& streams);

    // What the progress line says; read when a progress notice arrives.
    void SetProgressText(std::function<std::string()> progressText);
    // Given every file the search lists, on the worker's thread; none when empty.
    void SetRowSink(std::function<void(const ListedFile&)> rowSink) { m_rowSink = std::move(rowSink); }

    void SendWorkerMessage(WorkerMessage nMessage) override;
    void PostWorkerMessage(WorkerMessage nMessage) override;
    AnswerCode AskChoice(const std::string& strTitle, const std::string& strCaption,
                         const std::string& strText, BoxIcon nIcon, const ChoiceButtons& buttons) override;
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, BoxIcon nIcon) override;
    // Writes "Warning: " and the text with its cause; a prompt with the same text that follows at once
    // does not repeat it.
    void ReportFailure(const std::string& strText, int nCause) override;
    void RefreshResults() override {}
    void FileListed(const ListedFile& file) override;
    // Nothing else reads the table here.
    void ChangeResults(const std::function<void()>& fnChange) override { fnChange(); }

private:
    void ShowProgress();
    void ClearProgress();
    // Writes "Title: text" with control characters escaped; bKeepLineBreaks for the notices' own texts,
    // which hold no names.
    void WriteNotice(const std::string& strTitle, const std::string& strText, bool bKeepLineBreaks);
    AnswerCode ReadChoice(const ChoiceButtons& buttons);

    Streams m_streams;
    std::function<std::string()> m_progressText;
    std::function<void(const ListedFile&)> m_rowSink;
    std::mutex m_outputMutex;
    std::chrono::steady_clock::time_point m_tLastProgress;
    std::size_t m_nProgressWidth = 0;
    // The text of the failure just reported, which its prompt need not repeat.
    std::string m_strReportedText;
};
