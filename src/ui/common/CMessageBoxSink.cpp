/*
 * Forwards the application's notices to the program's message box.
 */
#include "ui/common/CMessageBoxSink.h"

#include "ui/common/EngineText.h"
#include "ui/common/MessageBoxes.h"

// With no parent window, the box blocks no other window. Each engine string is decoded through
// EngineText.
void CMessageBoxSink::ShowMessageBox(const std::string& strTitle, const std::string& strCaption,
                                     const std::string& strText, BoxIcon nIcon) {
    ::ShowMessageBox(nullptr, EngineText(strTitle), EngineText(strCaption), EngineText(strText), nIcon);
}
