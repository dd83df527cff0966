#pragma once

#include "platform/FailureCause.h"

#include <string>

// The cause in words, for a person reading the command line's messages.
std::string FailureReasonText(int nCause);
