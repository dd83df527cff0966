#include "RunningCopy.h"

#include "CInstanceClient.h"

#include <QTest>
#include <csignal>

namespace {

constexpr int START_TIMEOUT_MS = 20000;
constexpr int END_TIMEOUT_MS = 10000;

} // namespace

RunningCopy::RunningCopy(const QString& strRecordFolder, const QString& strRuntimeFolder)
    : m_strSocketPath(strRuntimeFolder + QStringLiteral("/Vetusweep")) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("VETUSWEEP_INSTALLER_RECORDS"), strRecordFolder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), strRuntimeFolder);
    m_process.setProcessEnvironment(environment);
    m_process.setProgram(QStringLiteral(VETUSWEEP_GUI));
    m_process.setProcessChannelMode(QProcess::ForwardedChannels);
}

RunningCopy::~RunningCopy() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(END_TIMEOUT_MS);
    }
}

bool RunningCopy::Start() {
    m_process.start();
    if (!m_process.waitForStarted(START_TIMEOUT_MS)) {
        return false;
    }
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

int RunningCopy::Terminate() {
    ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
    if (!m_process.waitForFinished(END_TIMEOUT_MS) || m_process.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return m_process.exitCode();
}
