/*
 * Runs the program in a child process with an environment pointed at the test's folders, then
 * talks to it three ways: through the instance socket in the run-time folder for window state,
 * through standard output lines, and through SIGTERM to end it. The environment is gathered by the
 * constructor and SetEnvironment and handed to the process only in Start, so variables set after
 * Start do not reach the child.
 */
#include "RunningCopy.h"

#include "CInstanceClient.h"

#include <QTest>
#include <csignal>

namespace {

constexpr int START_TIMEOUT_MS = 20000;
constexpr int END_TIMEOUT_MS = 10000;

} // namespace

RunningCopy::RunningCopy(const QString& strRecordFolder, const QString& strRuntimeFolder,
                         const QString& strProgram, const QStringList& arrArguments)
    : m_strSocketPath(strRuntimeFolder + QStringLiteral("/Vetusweep")),
      m_environment(QProcessEnvironment::systemEnvironment()) {
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_environment.insert(QStringLiteral("VETUSWEEP_INSTALLER_RECORDS"), strRecordFolder);
    m_environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), strRuntimeFolder);
    m_process.setProgram(strProgram);
    m_process.setArguments(arrArguments);
    // Standard output is read by WaitForLine, standard error by ErrorOutput.
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
}

void RunningCopy::SetEnvironment(const QString& strName, const QString& strValue) {
    m_environment.insert(strName, strValue);
}

RunningCopy::~RunningCopy() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(END_TIMEOUT_MS);
    }
}

bool RunningCopy::Start() {
    m_process.setProcessEnvironment(m_environment);
    m_process.start();
    if (!m_process.waitForStarted(START_TIMEOUT_MS)) {
        return false;
    }
    // A started process is not yet ready; readiness is the first time State reports an existing
    // window, polled while the test's event loop runs.
    return QTest::qWaitFor(
        [this] {
            const std::optional<RunningWindowState> state = State();
            return state && state->m_bExists;
        },
        START_TIMEOUT_MS);
}

std::optional<RunningWindowState> RunningCopy::State() const {
    CInstanceClient client;
    if (!client.Connect(m_strSocketPath)) {
        return std::nullopt;
    }
    return client.QueryState();
}

bool RunningCopy::WaitForLine(const QByteArray& strLine) {
    bool bSeen = false;
    QTest::qWaitFor(
        [this, &strLine, &bSeen] {
            // Reads only complete buffered lines, and stops at the first match so any later lines
            // stay buffered for the next call.
            while (!bSeen && m_process.canReadLine()) {
                bSeen = m_process.readLine().trimmed() == strLine;
            }
            // Giving up once the process has ended avoids waiting out the whole timeout when the
            // line can no longer come.
            return bSeen || m_process.state() == QProcess::NotRunning;
        },
        START_TIMEOUT_MS);
    return bSeen;
}

int RunningCopy::Terminate() {
    ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
    // A crash, a kill or a timeout all give -1.
    if (!m_process.waitForFinished(END_TIMEOUT_MS) || m_process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return m_process.exitCode();
}
