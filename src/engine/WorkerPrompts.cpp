/*
 * Shows the Warning prompt with only Cancel, Skip and Skip all enabled, returning the host's
 * answer.
 */
#include "engine/WorkerPrompts.h"

#include "app/PromptCodes.h"

AnswerCode AskSkipOrCancel(IWorkerHost& host, const std::string& strText, const std::string& strBlankLabel) {
    const ChoiceButtons buttons{{false, false, true, true, true},
                                {strBlankLabel, strBlankLabel, "Cancel", "Skip", "Skip all"}};
    return host.AskChoice("Warning", "", strText, IDI_BOX_EXCLAMATION, buttons);
}
