/*
 * Tests the check-for-updates page against loopback HTTP servers, with the environment pointing
 * every check at them. The tests cover the page's template layout, the log text for answers and
 * connection failures, the links in the log, the abort question answered through BoxAnswerer, and
 * how hiding the page, deleting it or exiting the main window treats a running check.
 * CheckUpdatesPageTest shows the page alone in a plain window and drives it with user clicks and
 * keys. CheckUpdatesExitTest builds the whole main window. Most tests start a check and then
 * handle events until the log or the buttons reach an expected state.
 */
#include "ui/update/CWindowHelpCheckUpdates.h"

#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "LoopbackHttpServer.h"
#include "TempTree.h"
#include "UnacceptingListener.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "ui/common/DialogUnits.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/PageKeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The minimal HTTP/1.0 head that every reply body is appended to; the body starts after the blank
// line.
constexpr char HEADERS[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
constexpr char MAKER[] = "http://www.maker.test";
// The lines the log holds once the request has gone out; a test appends the outcome it expects
// after them.
const QString CONNECTED =
    QStringLiteral("Connecting to http://www.maker.test ...\nConnected\nGetting information\n");
const QString VISIT = QStringLiteral("Please visit http://www.maker.test to download the latest version\n");
const QString CONNECT_FAILURE =
    QStringLiteral(
        "Cannot connect to Quimbly\nPlease check your internet connection and firewall settings\n") +
    VISIT;

// The environment that points every check at a loopback port.
class LoopbackSettings {
public:
    // emplace ends any earlier port scope before it makes the new one, so a second call within one
    // test points later checks at another server.
    void PointAt(std::uint16_t nPort) { m_port.emplace("VETUSWEEP_UPDATE_PORT", std::to_string(nPort)); }

private:
    EnvironmentScope m_host{"VETUSWEEP_UPDATE_HOST", "127.0.0.1"};
    EnvironmentScope m_webHost{"VETUSWEEP_UPDATE_WEB_HOST", std::nullopt};
    EnvironmentScope m_maker{"VETUSWEEP_UPDATE_MAKER_ADDRESS", MAKER};
    EnvironmentScope m_silence{"VETUSWEEP_UPDATE_SILENCE_MS", std::nullopt};
    EnvironmentScope m_deadline{"VETUSWEEP_UPDATE_DEADLINE_MS", std::nullopt};
    std::optional<EnvironmentScope> m_port;
};

class CheckUpdatesPageTest : public testing::Test {
protected:
    // m_window is declared before m_pPage, so the parent exists when the page is made. Its
    // destructor deletes the page before m_settings goes.
    CheckUpdatesPageTest() : m_pPage(new CWindowHelpCheckUpdates(&m_window)) {
        m_pPage->setGeometry(QRect(QPoint(0, 0), m_pPage->PreferredSize()));
        m_pPage->show();
        m_window.resize(m_pPage->PreferredSize());
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    // The id is looked up as the child's object name, as the page names its controls.
    template <typename T> T& Control(int nId) const {
        auto* pControl = m_pPage->findChild<T*>(QString::number(nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    QTextBrowser& Log() const { return Control<QTextBrowser>(CWindowHelpCheckUpdates::ID_LOG); }
    QPushButton& CheckButton() const { return Control<QPushButton>(CWindowHelpCheckUpdates::ID_CHECK); }
    QPushButton& CancelButton() const { return Control<QPushButton>(CWindowHelpCheckUpdates::ID_CANCEL); }
    QString LogText() const { return Log().toPlainText(); }

    // Idle and checking are judged only by which of the two buttons is enabled.
    bool IsIdle() const { return CheckButton().isEnabled() && !CancelButton().isEnabled(); }
    bool IsShownChecking() const { return !CheckButton().isEnabled() && CancelButton().isEnabled(); }
    // Handles events until the check has ended and the page has shown it.
    bool WaitForIdle() const {
        // Both conditions must hold: the worker has ended and the buttons show it, so a test
        // cannot read the log between the end of the check and the page showing it.
        return QTest::qWaitFor([this] { return !m_pPage->IsChecking() && IsIdle(); }, 10000);
    }
    bool WaitForLogEnding(const QString& strEnd) const {
        return QTest::qWaitFor([&] { return LogText().endsWith(strEnd); }, 10000);
    }
    // Starts a check as the user does and waits until the request has gone out.
    void StartCheck(const LoopbackHttpServer& server) {
        // Both waits must pass before StartCheck returns, so the caller can rely on the request
        // being at the server.
        m_settings.PointAt(server.Port());
        UserClick(CheckButton());
        ASSERT_TRUE(WaitForLogEnding(QStringLiteral("Getting information\n")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Requests().empty(); }, 5000));
    }
    // The link at a position of the log's text, empty when there is none.
    QString LinkAt(qsizetype nPosition) const {
        QTextCursor cursor(Log().document());
        // QTextCursor::charFormat gives the format of the character before the cursor, hence the
        // +1. For example, nPosition 0 puts the cursor at 1 and reads the first character.
        cursor.setPosition(static_cast<int>(nPosition) + 1);
        const QTextCharFormat format = cursor.charFormat();
        return format.isAnchor() ? format.anchorHref() : QString();
    }

    LoopbackSettings m_settings;
    QWidget m_window;
    CWindowHelpCheckUpdates* m_pPage;
};

TEST_F(CheckUpdatesPageTest, IsTemplate131WithItsControls) {
    EXPECT_EQ(m_pPage->objectName(), "131");
    // The page size and the control rectangles are given in template units and scaled as the page
    // scales them.
    EXPECT_EQ(m_pPage->PreferredSize(), ScaledSize(QSize(480, 420)));

    EXPECT_EQ(Log().geometry(), DialogRect(5, 5, 300, 200));
    EXPECT_TRUE(Log().isReadOnly());
    EXPECT_EQ(Log().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Log().palette().color(QPalette::Text), m_pPage->palette().color(QPalette::WindowText));
    EXPECT_EQ(Log().palette().color(QPalette::Base), m_pPage->palette().color(QPalette::Button));
    EXPECT_EQ(LogText(), "Please click the 'Check for updates' button");

    const auto& progress = Control<QProgressBar>(CWindowHelpCheckUpdates::ID_PROGRESS);
    EXPECT_EQ(progress.geometry(), DialogRect(5, 205, 300, 12));
    EXPECT_EQ(progress.value(), progress.minimum());
    EXPECT_FALSE(progress.isTextVisible());

    EXPECT_EQ(CheckButton().text(), "Check for updates");
    EXPECT_EQ(CheckButton().geometry(), DialogRect(220, 220, 85, 15));
    EXPECT_TRUE(CheckButton().isDefault());
    EXPECT_TRUE(CheckButton().isEnabled());
    EXPECT_EQ(CancelButton().text(), "Cancel");
    EXPECT_EQ(CancelButton().geometry(), DialogRect(5, 220, 85, 15));
    EXPECT_FALSE(CancelButton().isEnabled());
}

TEST_F(CheckUpdatesPageTest, ACheckShowsItsVerdictAndTheButtonsComeBack) {
    // The text before the blank line is a notice that the log shows first. The first field of
    // 2.0;1.0;... becomes the latest-version line, and the third becomes OfferedText, as the
    // expected log shows.
    LoopbackHttpServer server(LoopbackHttpServer::Reply(
        std::string(HEADERS) + "Notice\n\n2.0;1.0;Get it at http://www.maker.test/new.\n"));
    m_settings.PointAt(server.Port());
    UserClick(CheckButton());
    // Checked right after the click, before any event is handled, because the page leaves checking
    // only when the end notice is handled.
    EXPECT_TRUE(IsShownChecking()) << "until the end notice is handled";

    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(LogText(),
              "Notice\n\n\nThe latest version of Vetusweep is 2.0\nGet it at http://www.maker.test/new.\n");
    EXPECT_EQ(m_pPage->OfferedText(), "Get it at http://www.maker.test/new.");
    const auto& progress = Control<QProgressBar>(CWindowHelpCheckUpdates::ID_PROGRESS);
    EXPECT_EQ(progress.value(), progress.minimum()) << "nothing moves the progress bar";
}

TEST_F(CheckUpdatesPageTest, WithNoServerListeningTheConnectFailureShowsAndTheButtonsComeBack) {
    // Nothing listens on this port, so the connection fails and the log shows CONNECT_FAILURE
    // after the connecting line.
    m_settings.PointAt(LoopbackHttpServer::UnusedPort());
    UserClick(CheckButton());
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(LogText(), "Connecting to http://www.maker.test ...\n" + CONNECT_FAILURE);
}

TEST_F(CheckUpdatesPageTest, WebAddressesAreLinksThatOpenNothing) {
    // With CRLF line ends, the log expected below reports that getting the information failed,
    // rather than showing the notice.
    LoopbackHttpServer server(
        LoopbackHttpServer::Reply(std::string(HEADERS) + "Notice\r\n\r\n1.1;1.0;x\r\n"));
    m_settings.PointAt(server.Port());
    UserClick(CheckButton());
    ASSERT_TRUE(WaitForIdle());
    const QString strText = LogText();
    ASSERT_EQ(strText, CONNECTED +
                           "Getting information failed.\nWe recommend you to visit http://www.maker.test, "
                           "to download and install the latest version\n");

    // "Connecting to <address> ..." and "visit <address>, to": the address only is the link.
    const QString strAddress = QString::fromLatin1(MAKER);
    // Both places where the address appears are checked: its first and last characters are linked
    // and the character after it is not.
    for (const qsizetype nAt : {strText.indexOf(strAddress), strText.lastIndexOf(strAddress)}) {
        EXPECT_EQ(LinkAt(nAt), strAddress) << nAt;
        EXPECT_EQ(LinkAt(nAt + strAddress.size() - 1), strAddress) << nAt;
        EXPECT_EQ(LinkAt(nAt + strAddress.size()), "") << "the character after the address, " << nAt;
    }
    EXPECT_EQ(LinkAt(strText.indexOf(QStringLiteral("Connected"))), "");

    QSignalSpy clicks(&Log(), &QTextBrowser::anchorClicked);
    QTextCursor cursor(Log().document());
    // Three characters into the first address lands inside the link. The centre of cursorRect
    // there gives a point that anchorAt confirms is on the link.
    cursor.setPosition(static_cast<int>(strText.indexOf(strAddress)) + 3);
    const QPoint ptLink = Log().cursorRect(cursor).center();
    ASSERT_EQ(Log().anchorAt(ptLink), strAddress);
    QTest::mouseClick(Log().viewport(), Qt::LeftButton, {}, ptLink);
    // anchorClicked fires, but openLinks and openExternalLinks are off and there is no source, so
    // the click leaves the log's text as it was.
    EXPECT_EQ(clicks.count(), 1) << "the link takes the click";
    EXPECT_FALSE(Log().openLinks());
    EXPECT_FALSE(Log().openExternalLinks());
    EXPECT_TRUE(Log().source().isEmpty());
    EXPECT_EQ(LogText(), strText);
}

TEST_F(CheckUpdatesPageTest, AnAnswerFullOfWebAddressesShowsInBoundedTimeWithEachMarked) {
    // Close to the 1 MiB the check keeps: 40,000 addresses, each followed by a comma, eight to a line.
    QStringList arrAddresses;
    QString strNotice;
    // Every eighth address, where i % 8 == 7, ends a line with ",\n". The last one, 39999, is such
    // a case, and trimmed strips only the final newline, so every address, the last included, is
    // followed by a comma.
    for (int i = 0; i < 40000; ++i) {
        arrAddresses.append(QStringLiteral("http://h%1.test/p").arg(i));
        strNotice += arrAddresses.back() + (i % 8 == 7 ? QStringLiteral(",\n") : QStringLiteral(", "));
    }
    strNotice = strNotice.trimmed();
    LoopbackHttpServer server(
        LoopbackHttpServer::Reply(std::string(HEADERS) + strNotice.toStdString() + "\n\n1.1;1.0;x\n"));
    m_settings.PointAt(server.Port());
    QElapsedTimer timer;
    timer.start();
    UserClick(CheckButton());
    ASSERT_TRUE(WaitForIdle());
    // This bound covers the whole check, including marking 40,000 links, from the click until the
    // page is idle.
    EXPECT_LT(timer.elapsed(), 10000) << "the page is not held up by the addresses";

    const QString strText = LogText();
    ASSERT_EQ(strText, strNotice + "\n\n\nThe latest version of Vetusweep is 1.1\nx\n");
    // Each search starts just past the previous address, so the addresses are found in order and
    // the scan of the log stays linear.
    qsizetype nAt = 0;
    for (const QString& strAddress : arrAddresses) {
        nAt = strText.indexOf(strAddress, nAt);
        ASSERT_GE(nAt, 0) << strAddress.toStdString();
        ASSERT_EQ(LinkAt(nAt), strAddress);
        ASSERT_EQ(LinkAt(nAt + strAddress.size() - 1), strAddress);
        ASSERT_EQ(LinkAt(nAt + strAddress.size()), "") << "the comma after " << strAddress.toStdString();
        nAt += strAddress.size();
    }
    EXPECT_EQ(LinkAt(strText.indexOf(QStringLiteral("The latest"))), "");
}

TEST_F(CheckUpdatesPageTest, CancelAndEscapeDoNothingWhileNoCheckRuns) {
    // With no answer queued, any box that showed here would fail the test.
    BoxAnswerer answerer;
    EXPECT_FALSE(CancelButton().isEnabled());
    m_pPage->OnAbortCheck();
    QTest::keyClick(&Log(), Qt::Key_Escape);
    QTest::keyClick(&CheckButton(), Qt::Key_Escape);
    // Gives any box scheduled by the Cancel or Escape above time to show before Seen is checked.
    QTest::qWait(50);
    EXPECT_TRUE(answerer.Seen().empty());
    EXPECT_TRUE(IsIdle());
}

TEST_F(CheckUpdatesPageTest, AbortAnsweredNoLetsTheCheckGoOn) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyWhenReleased(std::string(HEADERS) + "\n\n1.0;1.0\n"));
    StartCheck(server);
    // The answerer is made after the check has started, so the only box it can see is the abort
    // question.
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click(QStringLiteral("No")));
    // The box runs its own event loop, in which the answerer's callback answers it, so Seen is
    // already filled when the click returns.
    UserClick(CancelButton());

    ASSERT_EQ(answerer.Seen().size(), 1U);
    const BoxAnswerer::SeenBox& box = answerer.Seen()[0];
    // 101 is the yes/no template.
    EXPECT_EQ(box.m_nTemplate, 101);
    EXPECT_EQ(box.m_strTitle, "Warning");
    EXPECT_EQ(box.m_strCaption, "");
    EXPECT_EQ(box.m_strText, "Do you want to abort checking?");
    EXPECT_TRUE(m_pPage->IsChecking());
    EXPECT_TRUE(IsShownChecking());

    server.Release();
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(LogText(), "The latest version of Vetusweep is 1.0\nYou have the latest version\n");
}

TEST_F(CheckUpdatesPageTest, AbortAnsweredYesStopsTheCheckAndWaitsForIt) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(server);
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click(QStringLiteral("Yes")));
    QElapsedTimer timer;
    timer.start();
    // Escape on the log asks the same abort question as the Cancel button.
    QTest::keyClick(&Log(), Qt::Key_Escape);

    ASSERT_EQ(answerer.Seen().size(), 1U);
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Do you want to abort checking?");
    // The abort returns only after the worker has ended, and within three seconds, even though the
    // server holds the connection open.
    EXPECT_FALSE(m_pPage->IsChecking()) << "the worker has ended when the abort returns";
    EXPECT_LT(timer.elapsed(), 3000);
    EXPECT_TRUE(IsIdle());

    // The worker's last notices come after the abort: they show the log and leave the buttons idle.
    ASSERT_TRUE(WaitForLogEnding(VISIT));
    EXPECT_EQ(LogText(), CONNECTED + "Failed\n" + VISIT);
    QTest::qWait(50);
    EXPECT_TRUE(IsIdle());

    // The next check runs in full; its answer waits until the page has been seen checking.
    LoopbackHttpServer good(LoopbackHttpServer::ReplyWhenReleased(std::string(HEADERS) + "\n\n2.0;0.9;x\n"));
    m_settings.PointAt(good.Port());
    UserClick(CheckButton());
    // Checked before Release, so the page must show checking while the server still holds the
    // answer back.
    EXPECT_TRUE(IsShownChecking());
    good.Release();
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(LogText(),
              "The latest version of Vetusweep is 2.0\nYou have Vetusweep 1.0\nWe recommend you to "
              "visit http://www.maker.test, to download and install the latest version\n\n");
}

TEST_F(CheckUpdatesPageTest, TheEndNoticeOfAnAbortedCheckDoesNotEndTheNextOne) {
    LoopbackHttpServer silent(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(silent);
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click(QStringLiteral("Yes")));
    // Calling the slot directly still brings up the abort question, which the queued Yes answers.
    m_pPage->OnAbortCheck();
    ASSERT_EQ(answerer.Seen().size(), 1U);

    // The aborted worker's notices still wait in the queue when the next check starts.
    LoopbackHttpServer held(LoopbackHttpServer::ReplyWhenReleased(std::string(HEADERS) + "\n\n1.0;1.0\n"));
    m_settings.PointAt(held.Port());
    m_pPage->OnCheckForUpdates();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !held.Requests().empty(); }, 5000));
    // Delivers the aborted worker's queued notices, including its end notice, after the new check
    // has started; the page must still show the new check running.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_pPage->IsChecking());
    EXPECT_TRUE(IsShownChecking());

    held.Release();
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(LogText(), "The latest version of Vetusweep is 1.0\nYou have the latest version\n");
}

TEST_F(CheckUpdatesPageTest, TheCancelButtonAsksToo) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(server);
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click(QStringLiteral("Yes")));
    UserClick(CancelButton());
    ASSERT_EQ(answerer.Seen().size(), 1U);
    EXPECT_FALSE(m_pPage->IsChecking());
    EXPECT_TRUE(IsIdle());
}

TEST_F(CheckUpdatesPageTest, HiddenAndShownAgainThePageShowsTheLogAsFarAsTheCheckHasCome) {
    LoopbackHttpServer server(
        LoopbackHttpServer::ReplyWhenReleased(std::string(HEADERS) + "Notice\n\n1.1;1.0;x\n"));
    StartCheck(server);
    // Hiding the page and showing it again while the check runs must show the log as far as it has
    // come.
    m_pPage->hide();
    m_pPage->show();
    EXPECT_EQ(LogText(), CONNECTED);
    EXPECT_TRUE(IsShownChecking());

    m_pPage->hide();
    server.Release();
    ASSERT_TRUE(WaitForIdle());
    m_pPage->show();
    // Notices that arrive while the page is hidden must appear once it is shown again.
    EXPECT_EQ(LogText(), "Notice\n\n\nThe latest version of Vetusweep is 1.1\nx\n");
}

TEST_F(CheckUpdatesPageTest, ThePageGoesOnlyAfterItsRunningCheckIsAbortedAndJoined) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(server);
    QElapsedTimer timer;
    timer.start();
    // Deleting the page with a check running must abort the check and wait for it within three
    // seconds. The pointer is then cleared so no helper uses the deleted page.
    delete m_pPage;
    m_pPage = nullptr;
    EXPECT_LT(timer.elapsed(), 3000);
    // The worker's notices went with the page.
    QTest::qWait(100);
}

// The main window's page, and the exit path with a check running.
class CheckUpdatesExitTest : public testing::Test {
protected:
    // The install directory is given with a trailing slash.
    CheckUpdatesExitTest() { m_appData.m_strInstallDir = m_install.Root() + "/"; }
    // A window left by a failed test must not outlive its settings.
    ~CheckUpdatesExitTest() override { delete m_pWindow; }

    // Opens the main window on the check-for-updates page and starts a check against nPort; null when the
    // page is missing.
    CWindowHelpCheckUpdates* StartCheck(std::uint16_t nPort) {
        m_settings.PointAt(nPort);
        m_pWindow = new CMainWindow(m_appData);
        EXPECT_EQ(m_pWindow->InitializeMainWindow(), 1);
        EXPECT_EQ(m_pWindow->ShowPage(PAGE_CHECK_UPDATES), 0);
        // The page is found by its template object name.
        auto* pPage = m_pWindow->findChild<CWindowHelpCheckUpdates*>(QStringLiteral("131"));
        if (pPage != nullptr) {
            EXPECT_TRUE(pPage->isVisible());
            pPage->OnCheckForUpdates();
        }
        return pPage;
    }
    // Exits as the tray menu's Exit does and waits, a few seconds at most, for the window to go.
    void Exit() {
        QElapsedTimer timer;
        timer.start();
        m_pWindow->ExitProgram();
        // QPointer turns null when the window is destroyed. The wait allows five seconds, but the
        // exit must take less than three.
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_pWindow.isNull(); }, 5000));
        EXPECT_LT(timer.elapsed(), 3000);
    }

    TempTree m_install;
    CAppData m_appData;
    LoopbackSettings m_settings;
    QPointer<CMainWindow> m_pWindow;
};

TEST_F(CheckUpdatesExitTest, ExitWithACheckRunningAbortsAndJoinsItBeforeTheWindowGoes) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    CWindowHelpCheckUpdates* pPage = StartCheck(server.Port());
    ASSERT_NE(pPage, nullptr);
    // The check must be running against the server before the exit begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.Requests().empty(); }, 5000));
    ASSERT_TRUE(pPage->IsChecking());
    Exit();
}

// Deliberate change: the connection is awaited in short waits, so that Exit does not wait for it.
TEST_F(CheckUpdatesExitTest, ExitWhileTheConnectionIsNeverAnsweredDoesNotWaitForIt) {
    UnacceptingListener listener;
    CWindowHelpCheckUpdates* pPage = StartCheck(listener.Port());
    ASSERT_NE(pPage, nullptr);
    const QString strConnecting = QStringLiteral("Connecting to http://www.maker.test ...\n");
    auto& log = *pPage->findChild<QTextBrowser*>(QString::number(CWindowHelpCheckUpdates::ID_LOG));
    // The log must stay at the connecting line, with no outcome after it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.toPlainText() == strConnecting; }, 5000));
    // A further 250 ms shows that the check is still connecting when the exit begins.
    QTest::qWait(250);
    ASSERT_TRUE(pPage->IsChecking()) << "still connecting";
    Exit();
}

} // namespace
