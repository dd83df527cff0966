#pragma once

#include "RunningWindowState.h"

#include <QProcess>
#include <QString>
#include <optional>

// The program started for real in a child process on the offscreen platform, with the installer records and
// the run-time folder of a test.
class RunningCopy final {
public:
    RunningCopy(const QString& strRecordFolder, const QString& strRuntimeFolder);
    ~RunningCopy();

    // Starts the program and waits until its main window answers on the socket; false if it never does.
    bool Start();
    // The main window as the running copy tells it now.
    std::optional<RunningWindowState> State() const;
    // Sends SIGTERM and waits for the end; the exit code, or -1 when it crashed or never ended.
    int Terminate();

private:
    QString m_strSocketPath;
    QProcess m_process;
};
