/*
 * Tests the single-instance server. A CInstanceServer listens on a socket in a temporary tree for
 * a window and a lock callback. CInstanceClient calls, run by OffThread on their own thread while
 * this one serves, query the window's state or ask to show, restore or raise it. Other tests cover
 * the socket file's permissions, listening over a leftover socket, the reply to an unknown request
 * and, as root, that another user's connection gets no answer.
 */
#include "CInstanceServer.h"

#include "CInstanceClient.h"
#include "TempTree.h"

#include <QTest>
#include <QThread>
#include <QWidget>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The user "nobody" on Debian.
constexpr uid_t OTHER_USER = 65534;

// The lock callback for servers whose locked state is not under test.
bool NeverLocked() {
    return false;
}

// Runs fnWork on a thread of its own while this one keeps serving the socket, and gives its result.
template <typename Work> auto OffThread(Work fnWork) -> decltype(fnWork()) {
    decltype(fnWork()) result{};
    bool bDone = false;
    // result and bDone are captured by reference; this thread reads them only after the worker has
    // finished.
    QThread* pThread = QThread::create([&] {
        result = fnWork();
        bDone = true;
    });
    pThread->start();
    // The client calls block; qWaitFor keeps processing this thread's events for up to 10 s so the
    // server can answer them.
    EXPECT_TRUE(QTest::qWaitFor([&] { return pThread->isFinished(); }, 10000));
    pThread->wait();
    delete pThread;
    // If the wait timed out, the default-constructed result is returned and this check fails.
    EXPECT_TRUE(bDone);
    return result;
}

class InstanceServerTest : public testing::Test {
protected:
    InstanceServerTest() {
        // The window is given a geometry but never shown, so each test starts with it hidden.
        m_window.setGeometry(30, 40, 300, 200);
        EXPECT_TRUE(m_server.Listen(SocketPath()));
    }

    QString SocketPath() const { return QString::fromStdString(m_tree.Path("socket")); }

    // Empty when the client cannot connect; otherwise whatever QueryState gives.
    std::optional<RunningWindowState> State() {
        return OffThread([this] {
            CInstanceClient client;
            return client.Connect(SocketPath()) ? client.QueryState() : std::nullopt;
        });
    }

    // Takes any no-argument client request by member pointer; true only when both connecting and
    // the request succeed.
    bool Request(bool (CInstanceClient::*pRequest)()) {
        return OffThread([this, pRequest] {
            CInstanceClient client;
            return client.Connect(SocketPath()) && (client.*pRequest)();
        });
    }

    TempTree m_tree;
    QWidget m_window;
    bool m_bLocked = false;
    // Declared after m_window and m_bLocked so both exist first; the lambda reads m_bLocked at
    // each query, so a test may change it between queries.
    CInstanceServer m_server{&m_window, [this] { return m_bLocked; }};
};

TEST_F(InstanceServerTest, TellsWhetherTheProgramIsLocked) {
    for (const bool bLocked : {false, true}) {
        SCOPED_TRACE(bLocked);
        m_bLocked = bLocked;
        // Each query opens a fresh client connection.
        const std::optional<RunningWindowState> state = State();
        ASSERT_TRUE(state);
        EXPECT_EQ(state->m_bLocked, bLocked);
    }
}

TEST_F(InstanceServerTest, TellsTheWindowsStateAndShowsIt) {
    std::optional<RunningWindowState> state = State();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->m_bExists);
    // The window starts hidden, and ShowNormal makes it visible.
    EXPECT_FALSE(state->m_bVisible);
    EXPECT_TRUE(Request(&CInstanceClient::ShowNormal));
    EXPECT_TRUE(m_window.isVisible());
    m_window.showMinimized();
    state = State();
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->m_bVisible && state->m_bMinimized);
    EXPECT_TRUE(Request(&CInstanceClient::Restore));
    EXPECT_FALSE(m_window.isMinimized());
    // Only the reply is checked here; raising a window is not observable on the widget.
    EXPECT_TRUE(Request(&CInstanceClient::BringToFront));
}

TEST_F(InstanceServerTest, RestoreBringsAMaximisedWindowBackMaximised) {
    m_window.showMaximized();
    m_window.showMinimized();
    // Restore must bring back the maximised state the window had before it was minimised, while
    // ShowNormal drops it.
    ASSERT_TRUE(Request(&CInstanceClient::Restore));
    EXPECT_TRUE(m_window.isMaximized());
    EXPECT_FALSE(m_window.isMinimized());
    ASSERT_TRUE(Request(&CInstanceClient::ShowNormal));
    EXPECT_FALSE(m_window.isMaximized());
}

TEST_F(InstanceServerTest, AGoneWindowNoLongerExists) {
    auto* pWindow = new QWidget;
    CInstanceServer server(pWindow, NeverLocked);
    const QString strPath = QString::fromStdString(m_tree.Path("other"));
    ASSERT_TRUE(server.Listen(strPath));
    // The window is deleted while its server still listens; the state must then say it no longer
    // exists rather than fail.
    delete pWindow;
    const std::optional<RunningWindowState> state = OffThread([&strPath] {
        CInstanceClient client;
        return client.Connect(strPath) ? client.QueryState() : std::nullopt;
    });
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->m_bExists);
}

TEST_F(InstanceServerTest, SocketIsForItsOwnerOnly) {
    struct stat status {};
    ASSERT_EQ(stat(m_tree.Path("socket").c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    // Neither group nor others may have any permission on the socket file.
    EXPECT_EQ(status.st_mode & (S_IRWXG | S_IRWXO), 0u);
}

TEST_F(InstanceServerTest, ListensOverASocketLeftBehind) {
    const QString strPath = QString::fromStdString(m_tree.Path("left"));
    {
        QWidget window;
        CInstanceServer gone(&window, NeverLocked);
        ASSERT_TRUE(gone.Listen(strPath));
        // A copy that was killed leaves its socket file.
        ASSERT_EQ(link(strPath.toLocal8Bit().constData(), m_tree.Path("kept").c_str()), 0);
    }
    ASSERT_EQ(rename(m_tree.Path("kept").c_str(), strPath.toLocal8Bit().constData()), 0);
    CInstanceServer server(&m_window, NeverLocked);
    // A new server must take over a path whose socket file already exists.
    EXPECT_TRUE(server.Listen(strPath));
}

TEST_F(InstanceServerTest, UnknownRequestsChangeNothing) {
    // Speaks the line protocol directly with QLocalSocket to send a request no client method
    // sends.
    const QByteArray answer = OffThread([this] {
        QLocalSocket socket;
        socket.connectToServer(SocketPath());
        if (!socket.waitForConnected(5000)) {
            return QByteArray();
        }
        socket.write("SHOW 3\n");
        socket.waitForBytesWritten(5000);
        // Waits until a whole line has arrived, or until a 5 s wait passes with nothing new.
        while (!socket.canReadLine() && socket.waitForReadyRead(5000)) {
        }
        return socket.readLine().trimmed();
    });
    // "SHOW 3" is unknown, so the answer is "UNKNOWN" and the window stays hidden.
    EXPECT_EQ(answer, "UNKNOWN");
    EXPECT_FALSE(m_window.isVisible());
}

// Asks for the state as another user would, from a child process; true when an answer came back.
bool AnsweredForOtherUser(const std::string& strPath) {
    // Exit codes of the child: 2 when it cannot become the other user, 3 when it cannot connect, 1
    // when any answer was read, 0 otherwise; _exit skips this process's cleanup in the child.
    const pid_t nChild = fork();
    if (nChild == 0) {
        if (setuid(OTHER_USER) != 0) {
            _exit(2);
        }
        const int nFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // At most one byte less than sun_path is copied into the zeroed address, so the path stays
        // terminated.
        strPath.copy(address.sun_path, sizeof address.sun_path - 1);
        if (connect(nFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(3);
        }
        const char szRequest[] = "STATE\n";
        char szAnswer[16];
        const bool bAnswered =
            write(nFd, szRequest, sizeof szRequest - 1) > 0 && read(nFd, szAnswer, sizeof szAnswer) > 0;
        _exit(bAnswered ? 1 : 0);
    }
    int nStatus = -1;
    // Polls with WNOHANG while this thread keeps serving, so the server can handle the child's
    // connection on this very thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return waitpid(nChild, &nStatus, WNOHANG) == nChild; }, 10000));
    EXPECT_TRUE(WIFEXITED(nStatus));
    EXPECT_LT(WEXITSTATUS(nStatus), 2) << "the child could not act as the other user";
    return WEXITSTATUS(nStatus) == 1;
}

TEST_F(InstanceServerTest, AnotherUsersConnectionIsClosedUnanswered) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    // A socket another user can reach, as a badly made run-time folder would leave it.
    chmod(m_tree.Root().c_str(), 0777);
    const std::string strPath = m_tree.Path("open-socket");
    CInstanceServer server(&m_window, NeverLocked);
    ASSERT_TRUE(server.Listen(QString::fromStdString(strPath)));
    // Both the folder and the socket are opened to everyone, so only the server's own check can
    // turn the other user away.
    chmod(strPath.c_str(), 0777);
    EXPECT_FALSE(AnsweredForOtherUser(strPath));
    EXPECT_FALSE(m_window.isVisible());
}

} // namespace
