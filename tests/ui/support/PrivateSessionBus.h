#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

// A D-Bus session bus of the test's own: a dbus-daemon started for it and ended with it, so that no test
// talks to the desktop's services.
class PrivateSessionBus final {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    PrivateSessionBus(const PrivateSessionBus&) = delete;
    PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

    // The bus's address; empty when the daemon did not start.
    const QString& Address() const { return m_strAddress; }
    // A new connection to the bus under strName, as a separate peer of it.
    QDBusConnection Connect(const QString& strName);

private:
    QProcess m_daemon;
    QString m_strAddress;
    QStringList m_arrConnections;
};
