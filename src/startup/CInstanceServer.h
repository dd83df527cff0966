#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QLocalServer;
class QLocalSocket;
class QWidget;

// The running copy's side of the single-instance channel: on this user's socket it tells a second start
// whether the main window exists, is visible and is minimised and whether the program is locked, and
// shows, restores or raises the window when asked. Connections from another user's processes are closed
// unanswered.
class CInstanceServer final : public QObject {
    Q_OBJECT

public:
    // pWindow is the main window; once it is gone the window counts as not existing. fnLocked tells whether
    // the program is locked.
    CInstanceServer(QWidget* pWindow, std::function<bool()> fnLocked, QObject* pParent = nullptr);

    // Listens on the socket at strPath, replacing one left by a copy that ended without removing it; the
    // caller holds the instance lock, so no running copy owns it. False when listening fails.
    bool Listen(const QString& strPath);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* pSocket);
    QByteArray Answer(const QByteArray& request);

    QLocalServer* m_pServer;
    QPointer<QWidget> m_pWindow;
    std::function<bool()> m_fnLocked;
};
