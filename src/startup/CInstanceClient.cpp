/*
 * Talks to the running copy over a QLocalSocket and blocks on every call. Connect must succeed
 * first. Each request method then goes through Ask, which writes one line and waits for a whole
 * answer line. QueryState parses the four flags of the state answer; the other requests succeed
 * only on the OK reply.
 */
#include "CInstanceClient.h"

#include "InstanceProtocol.h"

namespace {

// A running copy answers at once unless it hangs; a second start must not hang with it.
constexpr int WAIT_MS = 5000;

} // namespace

bool CInstanceClient::Connect(const QString& strPath) {
    m_socket.connectToServer(strPath);
    return m_socket.waitForConnected(WAIT_MS);
}

std::optional<RunningWindowState> CInstanceClient::QueryState() {
    const QList<QByteArray> arrFlags = Ask(REQUEST_STATE).split(' ');
    // An empty answer splits into one field, so a timeout yields nothing here.
    if (arrFlags.size() != 4) {
        return std::nullopt;
    }
    return RunningWindowState{arrFlags[0] == "1", arrFlags[1] == "1", arrFlags[2] == "1", arrFlags[3] == "1"};
}

bool CInstanceClient::ShowNormal() {
    return Ask(REQUEST_SHOW_NORMAL) == REPLY_OK;
}

bool CInstanceClient::Restore() {
    return Ask(REQUEST_RESTORE) == REPLY_OK;
}

bool CInstanceClient::BringToFront() {
    return Ask(REQUEST_FOREGROUND) == REPLY_OK;
}

QByteArray CInstanceClient::Ask(const char* pszRequest) {
    m_socket.write(QByteArray(pszRequest) + '\n');
    if (!m_socket.waitForBytesWritten(WAIT_MS)) {
        return {};
    }
    // An answer may arrive in pieces; each wait for more bytes gets up to WAIT_MS.
    while (!m_socket.canReadLine()) {
        if (!m_socket.waitForReadyRead(WAIT_MS)) {
            return {};
        }
    }
    // readLine's limit counts a terminating null, so at most MAX_LINE_LENGTH bytes are read;
    // trimmed drops the newline.
    return m_socket.readLine(MAX_LINE_LENGTH + 1).trimmed();
}
