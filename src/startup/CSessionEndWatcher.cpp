/*
 * Turns two sources into one SessionEnding signal on the user-interface thread: the session
 * manager's commitDataRequest, and bytes on the descriptor from CatchTerminationSignals, watched
 * by a QSocketNotifier. A negative descriptor leaves only the session manager's request.
 */
#include "CSessionEndWatcher.h"

#include "platform/TerminationSignals.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <unistd.h>

CSessionEndWatcher::CSessionEndWatcher(QObject* pParent)
    : QObject(pParent), m_nSignalFd(CatchTerminationSignals()) {
    if (m_nSignalFd >= 0) {
        m_pNotifier = new QSocketNotifier(m_nSignalFd, QSocketNotifier::Read, this);
        connect(m_pNotifier, &QSocketNotifier::activated, this, &CSessionEndWatcher::OnSignalByte);
    }
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &CSessionEndWatcher::SessionEnding);
}

// Reads until read returns 0 or fails, so bytes already waiting do not trigger the notifier again.
void CSessionEndWatcher::OnSignalByte() {
    char arrBytes[16];
    // Several signals before this read make one request.
    while (read(m_nSignalFd, arrBytes, sizeof arrBytes) > 0) {
    }
    emit SessionEnding();
}
