#pragma once

#include "app/PromptCodes.h"
#include "engine/IWorkerHost.h"

#include <string>

// The workers' Cancel / Skip / Skip all prompt: answers ANSWER_CANCEL, ANSWER_NO (Skip) or ANSWER_NO_ALL.
// strBlankLabel labels the two disabled buttons on the left.
AnswerCode AskSkipOrCancel(IWorkerHost& host, const std::string& strText, const std::string& strBlankLabel);
