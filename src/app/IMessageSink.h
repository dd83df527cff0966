#pragma once

#include "app/PromptCodes.h"

#include <string>

// Where the application data's notices go: the windows show them in a message box, tests write them down.
class IMessageSink {
public:
    virtual ~IMessageSink() = default;

    // Shows a notice with no parent window; returns when it is closed.
    virtual void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                                const std::string& strText, BoxIcon nIcon) = 0;
};
