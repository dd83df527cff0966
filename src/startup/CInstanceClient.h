#pragma once

#include "RunningWindowState.h"

#include <QLocalSocket>
#include <optional>

// A second start's side of the single-instance channel: it asks the running copy about its main window
// and tells it how to show it. Every call waits a few seconds at most for the running copy.
class CInstanceClient final {
public:
    // Connects to the running copy's socket at strPath; false when none listens there.
    bool Connect(const QString& strPath);
    // The running copy's main window as it is now; nothing when the copy does not answer.
    std::optional<RunningWindowState> QueryState();
    // Asks the running copy to show its window normally, to restore it, or to bring it to the front;
    // false when it did not confirm.
    bool ShowNormal();
    bool Restore();
    bool BringToFront();

private:
    // Sends one request line and returns the answer line, empty when none came.
    QByteArray Ask(const char* pszRequest);

    QLocalSocket m_socket;
};
