#pragma once

#include "app/PromptCodes.h"
#include "engine/ChoiceButtons.h"
#include "engine/ListedFile.h"
#include "engine/WorkerMessages.h"

#include <functional>
#include <string>

// How a worker reaches the windows: the progress notices, the boxes and the search page's refresh.
// The worker calls these from its own thread; each blocking call returns once the other side is done.
class IWorkerHost {
public:
    virtual ~IWorkerHost() = default;

    // Delivers a WM_WORKER_* notice and waits until it has been handled.
    virtual void SendWorkerMessage(WorkerMessage nMessage) = 0;
    // Delivers a WM_WORKER_* notice without waiting.
    virtual void PostWorkerMessage(WorkerMessage nMessage) = 0;
    // Asks with five buttons; gives the ANSWER_* code of the button pressed, ANSWER_CANCEL when dismissed.
    virtual AnswerCode AskChoice(const std::string& strTitle, const std::string& strCaption,
                                 const std::string& strText, BoxIcon nIcon, const ChoiceButtons& buttons) = 0;
    // Shows a notice and waits until it is closed.
    virtual void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                                const std::string& strText, BoxIcon nIcon) = 0;
    // A failure of the job that the windows show without its cause, or not at all: a folder the search
    // could not read, a file that could not be deleted (the prompt, where one is due, follows this call).
    // nCause is an errno value or a FailureCause. The command line writes it out; the windows show nothing.
    virtual void ReportFailure(const std::string& strText, int nCause) = 0;
    // Has the search page show the result table again, and waits until it has.
    virtual void RefreshResults() = 0;
    // The search found a matching file; called on the worker's thread before the row, if kept, joins the
    // table. The windows show rows at the refresh; the command line may write each as it is found.
    virtual void FileListed(const ListedFile& /*file*/) {}
    // Runs fnChange, a change of the result table's rows, where nobody reads the table meanwhile (the
    // windows show it while a deletion runs), and waits until it has run.
    virtual void ChangeResults(const std::function<void()>& fnChange) = 0;
};
