#pragma once

#include <QObject>
#include <QPointer>

class QLocalServer;
class QLocalSocket;
class QWidget;

// The running copy's side of the single-instance channel: on this user's socket it tells a second start
// whether the main window exists, is visible and is minimised, and shows, restores or raises it when
// asked. Connections from another user's processes are closed unanswered.
class CInstanceServer final : public QObject {
    Q_OBJECT

public:
    // pWindow is the main window; once it is gone the window counts as not existing.
    CInstanceServer(QWidget* pWindow, QObject* pParent = nullptr);

    // Listens on the socket at strPath, replacing one left by a copy that ended without removing it; the
    // caller holds the instance lock, so no running copy owns it. False when listening fails.
    bool Listen(const QString& strPath);

private:
    void OnNewConnection();
    void OnReadyRead(QLocalSocket* pSocket);
    QByteArray Answer(const QByteArray& request);

    QLocalServer* m_pServer;
    QPointer<QWidget> m_pWindow;
};
