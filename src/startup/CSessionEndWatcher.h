#pragma once

#include <QObject>

class QSocketNotifier;

// Tells, on the user-interface thread, that the desktop session is ending: the session manager's request
// to save, or SIGTERM or SIGHUP, the signals by which a session ends its programs. Make one per process.
class CSessionEndWatcher final : public QObject {
    Q_OBJECT

public:
    explicit CSessionEndWatcher(QObject* pParent = nullptr);

signals:
    void SessionEnding();

private:
    void OnSignalByte();

    int m_nSignalFd;
    QSocketNotifier* m_pNotifier = nullptr;
};
