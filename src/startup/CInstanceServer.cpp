/*
 * Answers second starts over a per-user local socket. Listen opens it, and OnNewConnection checks
 * each pending connection's peer before hooking its readyRead. OnReadyRead then answers every
 * complete line with one line from Answer. The window is held as a QPointer, so a deleted window
 * reads as null. Each accepted socket deletes itself once it disconnects.
 */
#include "CInstanceServer.h"

#include "InstanceProtocol.h"
#include "platform/PeerCredentials.h"
#include "ui/shell/ShowCommands.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QWidget>

namespace {

QByteArray Flag(bool bValue) {
    return bValue ? QByteArrayLiteral("1") : QByteArrayLiteral("0");
}

} // namespace

CInstanceServer::CInstanceServer(QWidget* pWindow, std::function<bool()> fnLocked, QObject* pParent)
    : QObject(pParent), m_pServer(new QLocalServer(this)), m_pWindow(pWindow),
      m_fnLocked(std::move(fnLocked)) {
    // UserAccessOption limits the socket file to the owning user; PeerIsSameUser also checks each
    // connection.
    m_pServer->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_pServer, &QLocalServer::newConnection, this, &CInstanceServer::OnNewConnection);
}

bool CInstanceServer::Listen(const QString& strPath) {
    // Deletes a socket file left behind, on which listen would fail.
    QLocalServer::removeServer(strPath);
    return m_pServer->listen(strPath);
}

void CInstanceServer::OnNewConnection() {
    while (QLocalSocket* pSocket = m_pServer->nextPendingConnection()) {
        connect(pSocket, &QLocalSocket::disconnected, pSocket, &QObject::deleteLater);
        // A connection from another user is closed before anything is read from it.
        if (!PeerIsSameUser(static_cast<int>(pSocket->socketDescriptor()))) {
            pSocket->abort();
            pSocket->deleteLater();
            continue;
        }
        // This connection ends when the socket, its sender, is deleted.
        connect(pSocket, &QLocalSocket::readyRead, this, [this, pSocket] { OnReadyRead(pSocket); });
    }
}

void CInstanceServer::OnReadyRead(QLocalSocket* pSocket) {
    while (pSocket->canReadLine()) {
        const QByteArray request = pSocket->readLine(MAX_LINE_LENGTH + 1).trimmed();
        pSocket->write(Answer(request) + '\n');
    }
    // Bytes left without a newline are part of an unfinished line. More than MAX_LINE_LENGTH of
    // them is longer than any request, so the connection is dropped; fewer wait for the rest.
    if (pSocket->bytesAvailable() > MAX_LINE_LENGTH) {
        pSocket->abort();
    }
}

QByteArray CInstanceServer::Answer(const QByteArray& request) {
    if (request == REQUEST_STATE) {
        const bool bExists = m_pWindow != nullptr;
        // For example, a visible, not minimised window of an unlocked copy answers "1 1 0 0". Once
        // the window is gone the first three flags are 0, and the last still comes from
        // m_fnLocked.
        return Flag(bExists) + ' ' + Flag(bExists && m_pWindow->isVisible()) + ' ' +
               Flag(bExists && m_pWindow->isMinimized()) + ' ' + Flag(m_fnLocked());
    }
    // FOREGROUND maps to -1 like an unknown request; the check below tells the two apart.
    const int nCommand = request == REQUEST_SHOW_NORMAL ? SW_SHOWNORMAL
                         : request == REQUEST_RESTORE   ? SW_RESTORE
                                                        : -1;
    if (nCommand < 0 && request != REQUEST_FOREGROUND) {
        return REPLY_UNKNOWN;
    }
    // With the window gone, a known request is still answered OK.
    if (m_pWindow != nullptr) {
        if (nCommand >= 0) {
            ApplyShowCommand(*m_pWindow, nCommand);
        } else {
            m_pWindow->raise();
            m_pWindow->activateWindow();
        }
    }
    return REPLY_OK;
}
