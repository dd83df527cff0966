// Time from process start to the main window shown, offscreen, median of BENCH_RUNS (10) starts; the
// baseline is the same measure for a bare Qt program that shows one empty window.
#include "CInstanceClient.h"
#include "app/BuildInfo.h"
#include "platform/InstallerRecord.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The limit on each wait for a child: the visibility polling, the bare child's line, and each wait
// for a process to finish.
constexpr int WAIT_MS = 20000;

// The baseline's own run: one plain window, reported once it is on screen.
int RunBareWindow(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.resize(650, 450);
    window.show();
    // An unexposed window exits with 1, and TimeBareStart reads that exit code as a failed start.
    if (!QTest::qWaitForWindowExposed(&window)) {
        return 1;
    }
    // TimeBareStart waits for this line; the flush sends it at once instead of leaving it buffered
    // in the pipe.
    std::puts("shown");
    std::fflush(stdout);
    return 0;
}

// The runtime folder points into the temporary folder, the same place TimeProgramStart polls for
// the socket, and the installer records go there as well.
QProcessEnvironment BenchEnvironment(const QTemporaryDir& folder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("VETUSWEEP_INSTALLER_RECORDS", folder.filePath("records"));
    environment.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
    return environment;
}

// Sorts a copy of the values; an even count averages the two middle values, so {3,1,4,2} gives
// (2+3)/2 = 2.5.
double Median(std::vector<double> arrValues) {
    std::sort(arrValues.begin(), arrValues.end());
    const std::size_t n = arrValues.size();
    return n % 2 != 0 ? arrValues[n / 2] : (arrValues[n / 2 - 1] + arrValues[n / 2]) / 2;
}

// Milliseconds until the program's window answers as visible on its socket.
double TimeProgramStart(const QString& strProgram, const QTemporaryDir& folder) {
    QProcess process;
    process.setProcessEnvironment(BenchEnvironment(folder));
    QElapsedTimer timer;
    timer.start();
    process.start(strProgram, {});
    const QString strSocket = folder.filePath("run/Vetusweep");
    bool bShown = false;
    // Each attempt opens a new client and queries only if it connected, so a refused connection
    // counts as not shown yet.
    while (!bShown && timer.elapsed() < WAIT_MS) {
        QThread::usleep(500);
        CInstanceClient client;
        const std::optional<RunningWindowState> state =
            client.Connect(strSocket) ? client.QueryState() : std::nullopt;
        bShown = state && state->m_bVisible;
    }
    // The time is taken before the kill, so shutdown is not counted; the last 0.5 ms sleep and the
    // query are.
    const double dMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    kill(static_cast<pid_t>(process.processId()), SIGTERM);
    // Waits up to WAIT_MS for the child to end before the next start.
    process.waitForFinished(WAIT_MS);
    // -1 marks a window that never reported itself visible within WAIT_MS; main stops on it.
    return bShown ? dMs : -1;
}

// Milliseconds until the bare window reports itself shown.
double TimeBareStart(const QString& strSelf) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(environment);
    QElapsedTimer timer;
    timer.start();
    process.start(strSelf, {"--bare"});
    // Returns once a whole line is buffered; a false from waitForReadyRead, on timeout or when the
    // child ends, also ends the wait, and the exit code then decides.
    while (!process.canReadLine() && process.waitForReadyRead(WAIT_MS)) {
    }
    const double dMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    process.waitForFinished(WAIT_MS);
    return process.exitCode() == 0 ? dMs : -1;
}

} // namespace

int main(int argc, char** argv) {
    // The baseline is this same binary started again with --bare.
    if (argc > 1 && std::string(argv[1]) == "--bare") {
        return RunBareWindow(argc, argv);
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s VETUSWEEP_EXECUTABLE\n", argv[0]);
        return 2;
    }
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("install");
    QDir(folder.path()).mkpath("run");
    QFile::setPermissions(folder.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The same records folder that BenchEnvironment gives each child, so the record written next
    // and the children see one location.
    qputenv("VETUSWEEP_INSTALLER_RECORDS", folder.filePath("records").toLocal8Bit());
    WriteInstallerRecord(PRODUCT_CODE, {{"InstallLocation", folder.filePath("install").toStdString()}});
    const char* pszRuns = std::getenv("BENCH_RUNS");
    const int nRuns = pszRuns != nullptr ? std::atoi(pszRuns) : 10;
    std::vector<double> arrProgram;
    std::vector<double> arrBare;
    // The two kinds of start alternate within each run, so drift over the session affects both
    // medians alike.
    for (int i = 0; i < nRuns; ++i) {
        arrBare.push_back(TimeBareStart(QCoreApplication::applicationFilePath()));
        arrProgram.push_back(TimeProgramStart(QString::fromLocal8Bit(argv[1]), folder));
        if (arrBare.back() < 0 || arrProgram.back() < 0) {
            std::puts("FAIL: a start did not show its window");
            return 1;
        }
    }
    const double dProgram = Median(arrProgram);
    const double dBare = Median(arrBare);
    // A ratio above 1 means the program's start is slower than the bare window's.
    std::printf("start to main window shown (median of %d): Vetusweep %.1f ms, bare Qt window %.1f ms, "
                "ratio %.2f\n",
                nRuns, dProgram, dBare, dProgram / dBare);
    return 0;
}
