#pragma once

#include "app/IMessageSink.h"
#include "app/PromptCodes.h"

// Shows the application data's notices in the program's message box.
class CMessageBoxSink final : public IMessageSink {
public:
    void ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                        const std::string& strText, BoxIcon nIcon) override;
};
