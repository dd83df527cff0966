/*
 * The constructor starts a session dbus-daemon and takes the bus address from the daemon's first
 * line of output. Connect hands out named connections to that bus. The destructor disconnects each
 * name before terminating the daemon.
 */
#include "PrivateSessionBus.h"

namespace {

constexpr int START_TIMEOUT_MS = 10000;

} // namespace

PrivateSessionBus::PrivateSessionBus() {
    m_daemon.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                   QStringLiteral("--print-address=1")});
    // The daemon prints its address once it listens.
    if (m_daemon.waitForStarted(START_TIMEOUT_MS)) {
        // Loops until a whole line is buffered. A timeout of waitForReadyRead leaves the loop, and
        // the address may then be empty.
        while (!m_daemon.canReadLine() && m_daemon.waitForReadyRead(START_TIMEOUT_MS)) {
        }
        m_strAddress = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
}

PrivateSessionBus::~PrivateSessionBus() {
    for (const QString& strName : m_arrConnections) {
        QDBusConnection::disconnectFromBus(strName);
    }
    m_daemon.terminate();
    // The wait for the daemon to end is bounded by the same ten seconds as the start.
    m_daemon.waitForFinished(START_TIMEOUT_MS);
}

QDBusConnection PrivateSessionBus::Connect(const QString& strName) {
    m_arrConnections.append(strName);
    return QDBusConnection::connectToBus(m_strAddress, strName);
}
