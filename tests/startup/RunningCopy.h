#pragma once

#include "RunningWindowState.h"

#include <QProcess>
#include <QString>
#include <optional>

// The program started for real in a child process on the offscreen platform, with the installer records and
// the run-time folder of a test.
class RunningCopy final {
public:
    // strProgram is the program file run with arrArguments: the program itself unless a test names another
    // that runs it.
    RunningCopy(const QString& strRecordFolder, const QString& strRuntimeFolder,
                const QString& strProgram = QStringLiteral(VETUSWEEP_GUI),
                const QStringList& arrArguments = {});
    ~RunningCopy();

    // Sets a variable of the program's environment; before Start.
    void SetEnvironment(const QString& strName, const QString& strValue);

    // Starts the program and waits until its main window answers on the socket; false if it never does.
    bool Start();
    // The main window as the running copy tells it now.
    std::optional<RunningWindowState> State() const;
    // Waits until the program writes strLine as a line of its standard output; false if it never does.
    bool WaitForLine(const QByteArray& strLine);
    // Sends SIGTERM and waits for the end; the exit code, or -1 when it crashed or never ended.
    int Terminate();
    // What the program wrote to standard error, once it has ended.
    QByteArray ErrorOutput() { return m_process.readAllStandardError(); }

private:
    QString m_strSocketPath;
    QProcessEnvironment m_environment;
    QProcess m_process;
};
