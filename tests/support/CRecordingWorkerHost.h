#pragma once

#include "engine/CWorkerThread.h"
#include "engine/IWorkerHost.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A worker host that writes down everything a worker tells it, in order, and answers prompts from a
// script of answers (ANSWER_CANCEL once the script runs out).
class CRecordingWorkerHost final : public IWorkerHost {
public:
    struct Event {
        // "send", "post", "choice", "notice", "failure" (m_nMessage holds the cause) or "refresh".
        std::string m_strKind;
        int m_nMessage = 0;
        std::string m_strTitle;
        std::string m_strText;
        int m_nIcon = 0;
        ChoiceButtons m_buttons;
    };

    std::vector<AnswerCode> m_arrAnswers;
    // Called on the worker's thread for every message, after it is recorded.
    std::function<void(int nMessage)> m_onMessage;
    // Called on the worker's thread for every prompt, after it is recorded and before it is answered.
    std::function<void()> m_onChoice;
    // Called on the worker's thread for every message box, after it is recorded.
    std::function<void()> m_onNotice;
    // Called on the worker's thread when RefreshResults is asked for.
    std::function<void()> m_onRefresh;

    void SendWorkerMessage(WorkerMessage nMessage) override;
    void PostWorkerMessage(WorkerMessage nMessage) override;
    AnswerCode AskChoice(const std::string& strTitle, const std::string& strCaption,
                         const std::string& strText, BoxIcon nIcon, const ChoiceButtons& buttons) override;
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, BoxIcon nIcon) override;
    void ReportFailure(const std::string& strText, int nCause) override;
    void RefreshResults() override;
    void ChangeResults(const std::function<void()>& fnChange) override { fnChange(); }
    // Only the worker's thread writes these, and tests read them once it has ended.
    void FileListed(const ListedFile& file) override {
        m_arrListed.push_back(std::string(file.m_folder) + std::string(file.m_name));
        m_arrListedNumbers.push_back(file.m_nNumber);
    }
    std::vector<std::string> m_arrListed;
    std::vector<std::int64_t> m_arrListedNumbers;

    // Runs worker to its end with a progress notice after every item, stopping it at notice nNotice.
    void RunStoppingAt(CWorkerThread& worker, int nNotice);

    std::vector<Event> Events() const;
    // The events of one kind, in order.
    std::vector<Event> EventsOf(const std::string& strKind) const;

private:
    void Record(Event event);

    mutable std::mutex m_mutex;
    std::vector<Event> m_arrEvents;
    std::size_t m_nAnswersGiven = 0;
};
