/*
 * Runs CUpdateCheck end to end against loopback servers chosen through environment variables, and
 * checks the request bytes it sends, the progress notices it posts and the log it ends with. The
 * fixture sets the host and maker address for every test, clears the silence and deadline
 * overrides, and points the port variable at each test's server just before starting.
 * RecordingSink runs on the worker thread and records each wParam together with the check's log
 * and running flag at that moment, under its mutex, then wakes any waiter. A test starts a check,
 * waits for the end notice, and joins the worker before it reads the final log. Parameterised
 * cases map one raw response to an expected log and offered text; the other tests cover split
 * answers, resets, size caps, silence, deadlines, aborts and destruction.
 */
#include "EnvironmentScope.h"
#include "LoopbackHttpServer.h"
#include "UnacceptingListener.h"
#include "update/CUpdateCheck.h"
#include "update/IUpdateProgressSink.h"

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A minimal 200 header block that ends with its blank CR LF line, so each test builds a full
// response by appending a body to it.
constexpr char HEADERS[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
// CONNECTING and CONNECTED are the log snapshots after the connect step and after the request
// step; the tests join them with the failure texts below to build whole expected logs.
constexpr char CONNECTING[] = "Connecting to http://www.maker.test ...\r\n";
constexpr char CONNECTED[] =
    "Connecting to http://www.maker.test ...\r\nConnected\r\nGetting information\r\n";
// The two-line failure text shown when no connection is made, or when the exchange stops on a
// reset, on silence or on the deadline; it follows CONNECTING or CONNECTED.
constexpr char SHORT_FAILURE[] = "Cannot connect to Quimbly\r\n"
                                 "Please check your internet connection and firewall settings\r\n";
// The closing line of every failure log, after either "Failed" or the short failure.
constexpr char VISIT[] = "Please visit http://www.maker.test to download the latest version\r\n";
// Follows CONNECTED when a body arrived but no usable version line was found in it, as in the
// NoUsableLine and CR LF body cases.
constexpr char INFORMATION_FAILURE[] =
    "Getting information failed.\r\nWe recommend you to visit "
    "http://www.maker.test, to download and install the latest version\r\n";
// Follows the latest-version line when a newer version exists; it ends with an extra blank line
// that the exact comparisons depend on.
constexpr char RECOMMENDATION[] =
    "You have Vetusweep 1.0\r\n"
    "We recommend you to visit http://www.maker.test, to download and install the "
    "latest version\r\n\r\n";

// Reads the expected request from request.http in the data directory that
// VETUSWEEP_UPDATE_TEST_DATA names. Binary mode keeps the CR LF pairs intact, and a file that
// cannot be read yields an empty string.
std::string GoldenRequest() {
    std::ifstream in(std::string(VETUSWEEP_UPDATE_TEST_DATA) + "/request.http", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A notice as the page received it: its wParam, and the log and the worker marker at that moment.
struct Notice {
    // Holds 0 for each step notice and 1 for the end notice, as the first test checks.
    int m_nWParam = 0;
    std::string m_strLog;
    // Holds IsRunning() at the time of the notice; the first test requires it to be false already
    // on the end notice.
    bool m_bRunning = false;
};

// Stands for the page: writes down every notice, and lets the test wait for the end notice.
class RecordingSink final : public IUpdateProgressSink {
public:
    // Keeps a reference to the check, so the check must outlive the sink. In the fixture, m_check
    // is declared first, which means it is built before the sink and destroyed after it.
    explicit RecordingSink(const CUpdateCheck& check) : m_check(check) {}

    // Reads Log and IsRunning inside the lock, so the stored order of snapshots matches the order
    // of the calls. The notify comes after the lock is released, so woken waiters do not block on
    // it at once.
    void PostUpdateProgress(int nWParam) override {
        {
            std::lock_guard lock(m_mutex);
            m_arrNotices.push_back({nWParam, m_check.Log(), m_check.IsRunning()});
        }
        m_changed.notify_all();
    }

    // The condition runs under the mutex once at the start and again on each wakeup. A notice that
    // is already recorded therefore satisfies it immediately, and the call returns false only when
    // the timeout runs out.
    bool WaitFor(const std::function<bool(const std::vector<Notice>&)>& condition,
                 std::chrono::milliseconds timeout) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, timeout, [&] { return condition(m_arrNotices); });
    }
    bool WaitForEnd(std::chrono::milliseconds timeout = 10s) {
        return WaitFor(
            [](const auto& arrNotices) {
                return !arrNotices.empty() && arrNotices.back().m_nWParam == UPDATE_PROGRESS_ENDED;
            },
            timeout);
    }
    // Only the log of the latest notice is tested. If a later notice changes the ending, the wait
    // continues until that ending returns or ten seconds pass.
    bool WaitForLogEnding(const std::string& strEnd) {
        return WaitFor(
            [&](const auto& arrNotices) {
                return !arrNotices.empty() && arrNotices.back().m_strLog.ends_with(strEnd);
            },
            10s);
    }
    // Returns a copy, so callers can index it while the worker goes on posting notices.
    std::vector<Notice> Notices() const {
        std::lock_guard lock(m_mutex);
        return m_arrNotices;
    }
    // Clearing before each start keeps the end notice of a previous check from satisfying
    // WaitForEnd.
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_arrNotices.clear();
    }

private:
    const CUpdateCheck& m_check;
    // Mutable so that the const Notices can lock it.
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Notice> m_arrNotices;
};

class UpdateExchangeTest : public testing::Test {
protected:
    // Runs one check against the port and waits for its end; gives how long it took.
    Clock::duration RunCheck(std::uint16_t nPort) {
        // The timer starts before Start, so the duration covers connecting as well as the
        // exchange.
        const Clock::time_point tStart = Clock::now();
        StartCheck(nPort);
        // EXPECT rather than ASSERT, so a timeout still moves on to Join instead of leaving a
        // worker running.
        EXPECT_TRUE(m_sink.WaitForEnd());
        // Join lets the worker thread finish before the duration is taken and before the test
        // reads the check or destroys the fixture.
        m_check.Join();
        return Clock::now() - tStart;
    }
    void StartCheck(std::uint16_t nPort) {
        // emplace destroys any earlier port scope before it sets the new one, so a second run in
        // the same test points at its own server.
        m_port.emplace("VETUSWEEP_UPDATE_PORT", std::to_string(nPort));
        m_sink.Clear();
        // ASSERT inside a void helper returns only from the helper. Start gives false while a
        // check is already running.
        ASSERT_TRUE(m_check.Start(&m_sink));
    }
    // Lets the worker send its request and sit in its event loop's waits.
    static void WaitInTheEventLoop(const LoopbackHttpServer& server) {
        const Clock::time_point tLimit = Clock::now() + 5s;
        while (server.Requests().empty() && Clock::now() < tLimit) {
            std::this_thread::sleep_for(10ms);
        }
        ASSERT_EQ(server.Requests().size(), 1U);
        std::this_thread::sleep_for(250ms);
    }
    // The log snapshot taken at the last notice, or an empty string if no notice came.
    std::string FinalLog() const {
        const std::vector<Notice> arrNotices = m_sink.Notices();
        return arrNotices.empty() ? std::string() : arrNotices.back().m_strLog;
    }

    // Each scope sets a variable, or removes it for nullopt, for the life of the fixture. Tests
    // that declare their own scope for the same name override it inside the test body.
    EnvironmentScope m_host{"VETUSWEEP_UPDATE_HOST", "127.0.0.1"};
    EnvironmentScope m_webHost{"VETUSWEEP_UPDATE_WEB_HOST", std::nullopt};
    EnvironmentScope m_maker{"VETUSWEEP_UPDATE_MAKER_ADDRESS", "http://www.maker.test"};
    EnvironmentScope m_silence{"VETUSWEEP_UPDATE_SILENCE_MS", std::nullopt};
    EnvironmentScope m_deadline{"VETUSWEEP_UPDATE_DEADLINE_MS", std::nullopt};
    // Optional because StartCheck sets the port anew for each run.
    std::optional<EnvironmentScope> m_port;
    CUpdateCheck m_check;
    RecordingSink m_sink{m_check};
};

TEST_F(UpdateExchangeTest, SendsTheRequestBytesAndReportsEachStepThenTheEnd) {
    // The body is a notice, a blank line, then one line giving the latest version and the version
    // it applies to; here both equal the installed 1.0.
    LoopbackHttpServer server(LoopbackHttpServer::Reply(std::string(HEADERS) + "Notice\n\n1.0;1.0\n"));
    RunCheck(server.Port());

    ASSERT_EQ(server.Requests().size(), 1U);
    EXPECT_EQ(server.Requests()[0], GoldenRequest());
    const std::vector<Notice> arrNotices = m_sink.Notices();
    // Five snapshots: the start text, connecting, connected, getting information, and the verdict,
    // which replaces the step log.
    ASSERT_EQ(arrNotices.size(), 5U);
    const std::string arrLogs[] = {"Checking for a new version of Vetusweep\r\n\r\n", CONNECTING,
                                   std::string(CONNECTING) + "Connected\r\n", CONNECTED,
                                   "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.0\r\n"
                                   "You have the latest version\r\n"};
    for (std::size_t i = 0; i < arrNotices.size(); ++i) {
        EXPECT_EQ(arrNotices[i].m_strLog, arrLogs[i]) << i;
        // Only the last notice carries 1; each earlier one carries 0.
        EXPECT_EQ(arrNotices[i].m_nWParam, i + 1 < arrNotices.size() ? 0 : 1) << i;
        EXPECT_EQ(arrNotices[i].m_bRunning, i + 1 < arrNotices.size())
            << "the marker goes before the end notice";
    }
    EXPECT_FALSE(m_check.IsRunning());
    EXPECT_EQ(m_check.Log(), arrLogs[4]);
}

// A case name used as the test-name suffix, the raw bytes the server sends, the expected final
// log, and the expected OfferedText after the check.
struct ExchangeCase {
    const char* m_pszName;
    std::string m_strResponse;
    std::string m_strLog;
    std::string m_strOffered;
};

class UpdateExchangeCases : public UpdateExchangeTest, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(UpdateExchangeCases, LogsWhatTheServerSent) {
    // Seeds the offered text with "earlier", so each case shows whether a check replaces it (with
    // "x" or empty) or leaves it alone.
    m_check.SetOfferedText("earlier");
    LoopbackHttpServer server(LoopbackHttpServer::Reply(GetParam().m_strResponse));
    RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), GetParam().m_strLog);
    // The log after Join and the snapshot at the end notice must both equal the expected text.
    EXPECT_EQ(FinalLog(), GetParam().m_strLog);
    EXPECT_EQ(m_check.OfferedText(), GetParam().m_strOffered);
}

// A std::string, so that the cases can use + to join it with string literals.
const std::string OK_HEADERS = HEADERS;
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, UpdateExchangeCases,
    testing::Values(
        ExchangeCase{"NoticeAndALineForThisVersion", OK_HEADERS + "Notice\n\n1.1;1.0;x",
                     "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n", "x"},
        ExchangeCase{"NewerForAnotherVersion", OK_HEADERS + "\n\n2.0;0.9;x",
                     std::string("The latest version of Vetusweep is 2.0\r\n") + RECOMMENDATION, ""},
        ExchangeCase{"NewerWithoutText", OK_HEADERS + "\n\n2.0;1.0",
                     std::string("The latest version of Vetusweep is 2.0\r\n") + RECOMMENDATION, ""},
        ExchangeCase{"NothingNewer", OK_HEADERS + "\n\n1.0;1.0\n0.9;0.9\n",
                     "The latest version of Vetusweep is 1.0\r\nYou have the latest version\r\n", "earlier"},
        ExchangeCase{"MinorNumbersCompareAsNumbers", OK_HEADERS + "\n\n1.5;1.0\n1.10;1.0\n",
                     std::string("The latest version of Vetusweep is 1.10\r\n") + RECOMMENDATION, ""},
        ExchangeCase{"CarriageReturnLineFeedBody", OK_HEADERS + "Notice\r\n\r\n1.1;1.0;x\r\n",
                     std::string(CONNECTED) + INFORMATION_FAILURE, "earlier"},
        ExchangeCase{"AMajorAloneIsSkipped", OK_HEADERS + "\n\n3\n3;1\n",
                     std::string("The latest version of Vetusweep is 3.0\r\n") + RECOMMENDATION, ""},
        ExchangeCase{"AnErrorStatusWithAGoodBody",
                     "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\n\r\nNotice\n\n1.1;1.0;x\n",
                     "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n", "x"},
        ExchangeCase{"NoHeaderEnd", "HTTP/1.0 200 OK\n\nNotice\n\n1.1;1.0;x\n",
                     std::string(CONNECTED) + "Failed\r\n" + VISIT, "earlier"},
        ExchangeCase{"NothingAtAll", "", std::string(CONNECTED) + "Failed\r\n" + VISIT, "earlier"},
        ExchangeCase{"NoUsableLine", OK_HEADERS + "Notice\n\n3\nsoon\n",
                     std::string(CONNECTED) + INFORMATION_FAILURE, "earlier"}),
    [](const testing::TestParamInfo<ExchangeCase>& caseInfo) { return caseInfo.param.m_pszName; });

// Cuts the response into 7-byte pieces that the server sends with a pause argument of 5 between
// them; the check must join the pieces into one answer.
TEST_F(UpdateExchangeTest, AnAnswerInPiecesIsPutTogether) {
    const std::string strResponse = OK_HEADERS + "Notice\n\n1.1;1.0;x\n";
    std::vector<std::string> arrPieces;
    // substr clamps the last piece to whatever bytes remain.
    for (std::size_t i = 0; i < strResponse.size(); i += 7) {
        arrPieces.push_back(strResponse.substr(i, 7));
    }
    LoopbackHttpServer server(LoopbackHttpServer::ReplyInPieces(arrPieces, 5));
    RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n");
}

// Only three notices arrive: the start, connecting and the end. The failure text goes straight
// after CONNECTING.
TEST_F(UpdateExchangeTest, WithNoServerListeningTheLogEndsWithTheConnectFailure) {
    RunCheck(LoopbackHttpServer::UnusedPort());
    const std::vector<Notice> arrNotices = m_sink.Notices();
    ASSERT_EQ(arrNotices.size(), 3U);
    EXPECT_EQ(arrNotices[1].m_strLog, CONNECTING);
    EXPECT_EQ(arrNotices[2].m_nWParam, 1);
    EXPECT_EQ(m_check.Log(), std::string(CONNECTING) + SHORT_FAILURE + VISIT);
}

// "::1" gives no IPv4 address, so the check fails at connect on port 80 without reaching any
// server.
TEST_F(UpdateExchangeTest, AHostWithoutAnIpv4AddressEndsWithTheConnectFailure) {
    EnvironmentScope host("VETUSWEEP_UPDATE_HOST", "::1");
    RunCheck(80);
    EXPECT_EQ(m_check.Log(), std::string(CONNECTING) + SHORT_FAILURE + VISIT);
}

TEST_F(UpdateExchangeTest, AResetAfterTheRequestIsTheShortFailureThenFailed) {
    LoopbackHttpServer server(LoopbackHttpServer::ResetAtOnce());
    RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), std::string(CONNECTED) + SHORT_FAILURE + "Failed\r\n" + VISIT);
}

// Deliberate change: the kept response stops at 1 MiB, whatever the server sends after it.
TEST_F(UpdateExchangeTest, TheResponseIsCappedAtOneMebibyte) {
    // Filler lines grow the response past 2 MiB, so the "late" line lies beyond the 1 MiB that is
    // kept and never affects the verdict, which stays 2.0 with "kept".
    std::string strResponse = OK_HEADERS + "Notice\n\n2.0;1.0;kept\n";
    while (strResponse.size() < 2 * 1024 * 1024) {
        strResponse += "0.1;0.1\n";
    }
    strResponse += "9.0;1.0;late\n";
    LoopbackHttpServer server(LoopbackHttpServer::Reply(strResponse));
    RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 2.0\r\nkept\r\n");
}

TEST_F(UpdateExchangeTest, AServerThatNeverStopsSendingEndsAtTheCap) {
    LoopbackHttpServer server(
        LoopbackHttpServer::ReplyEndlessly(OK_HEADERS + "Notice\n\n2.0;1.0;kept\n", "0.1;0.1\n"));
    RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 2.0\r\nkept\r\n");
    // Once the check has closed its side, the server's endless sends must fail and its one
    // connection must end.
    EXPECT_TRUE(server.WaitForEndedConnections(1)) << "the server's sends fail once the check has gone";
}

// Deliberate change: a silent server ends the exchange with the short connect failure.
TEST_F(UpdateExchangeTest, ASilentServerEndsTheExchangeAfterTheSilenceLimit) {
    // A 300 ms silence limit with a server that sends nothing and holds the connection, so the
    // elapsed time must land between 300 ms and 5 s.
    EnvironmentScope silence("VETUSWEEP_UPDATE_SILENCE_MS", "300");
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    const Clock::duration elapsed = RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), std::string(CONNECTED) + SHORT_FAILURE + "Failed\r\n" + VISIT);
    EXPECT_GE(elapsed, 300ms);
    EXPECT_LT(elapsed, 5s);
}

TEST_F(UpdateExchangeTest, SilenceAfterAWholeAnswerStillGivesItsVerdict) {
    EnvironmentScope silence("VETUSWEEP_UPDATE_SILENCE_MS", "300");
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(OK_HEADERS + "Notice\n\n1.1;1.0;x\n"));
    RunCheck(server.Port());
    const std::vector<Notice> arrNotices = m_sink.Notices();
    ASSERT_GE(arrNotices.size(), 2U);
    // The next-to-last notice shows the short failure from the silence, yet the final log still
    // gives the verdict from the complete body received before it.
    EXPECT_EQ(arrNotices[arrNotices.size() - 2].m_strLog, std::string(CONNECTED) + SHORT_FAILURE);
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n");
}

TEST_F(UpdateExchangeTest, ASlowServerThatKeepsSendingIsNotSilent) {
    // Each gap between pieces stays under the 500 ms limit, while the whole answer takes at least
    // 1000 ms. Silence is therefore measured between bytes and not across the whole exchange.
    EnvironmentScope silence("VETUSWEEP_UPDATE_SILENCE_MS", "500");
    LoopbackHttpServer server(
        LoopbackHttpServer::ReplyInPieces({OK_HEADERS, "Notice", "\n\n", "1.1;1.0;", "x\n"}, 200));
    const Clock::duration elapsed = RunCheck(server.Port());
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n");
    EXPECT_GE(elapsed, 1000ms) << "longer in all than the silence limit";
}

// Deliberate change: every byte ends a silence, so the whole exchange has a deadline too.
TEST_F(UpdateExchangeTest, TheDeadlineEndsAServerThatDripsItsAnswer) {
    // A 1000 ms deadline against 600 pieces sent 100 apart, which is about a minute of dripping.
    // The full answer comes in the first piece, so the verdict still comes from it.
    EnvironmentScope deadline("VETUSWEEP_UPDATE_DEADLINE_MS", "1000");
    std::vector<std::string> arrPieces = {OK_HEADERS + "Notice\n\n1.1;1.0;x\n"};
    // resize pads the vector with single newlines up to 600 entries.
    arrPieces.resize(600, "\n");
    LoopbackHttpServer server(LoopbackHttpServer::ReplyInPieces(arrPieces, 100));
    const Clock::duration elapsed = RunCheck(server.Port());
    const std::vector<Notice> arrNotices = m_sink.Notices();
    ASSERT_GE(arrNotices.size(), 2U);
    EXPECT_EQ(arrNotices[arrNotices.size() - 2].m_strLog, std::string(CONNECTED) + SHORT_FAILURE);
    EXPECT_EQ(m_check.Log(), "Notice\r\n\r\n\r\nThe latest version of Vetusweep is 1.1\r\nx\r\n");
    EXPECT_GE(elapsed, 1000ms);
    EXPECT_LT(elapsed, 5s) << "the drip goes on for a minute";
}

// Deliberate change: the connection is awaited in short waits, so the deadline and an abort end it too.
TEST_F(UpdateExchangeTest, TheDeadlineEndsAConnectionNeverAnsweredWithTheConnectFailure) {
    EnvironmentScope deadline("VETUSWEEP_UPDATE_DEADLINE_MS", "500");
    // A port that never accepts, so the connect waits until the 500 ms deadline ends it.
    UnacceptingListener listener;
    const Clock::duration elapsed = RunCheck(listener.Port());
    EXPECT_EQ(m_check.Log(), std::string(CONNECTING) + SHORT_FAILURE + VISIT);
    EXPECT_GE(elapsed, 500ms);
    EXPECT_LT(elapsed, 5s);
}

TEST_F(UpdateExchangeTest, AnAbortWhileTheConnectionIsNeverAnsweredEndsTheExchangeWithinAboutAWait) {
    UnacceptingListener listener;
    // StartCheck is used instead of RunCheck so the test can abort while the check is still
    // connecting.
    StartCheck(listener.Port());
    ASSERT_TRUE(m_sink.WaitForLogEnding(CONNECTING));
    // Gives the worker time to settle into its connect waits before the abort.
    std::this_thread::sleep_for(250ms);
    ASSERT_TRUE(m_check.IsRunning()) << "still connecting";
    const Clock::time_point tAbort = Clock::now();
    m_check.Abort();
    m_check.Join();
    EXPECT_LT(Clock::now() - tAbort, 1s);
    ASSERT_FALSE(m_sink.Notices().empty());
    EXPECT_EQ(m_sink.Notices().back().m_nWParam, 1);
    // An abort logs "Failed" with no short failure after CONNECTING.
    EXPECT_EQ(m_check.Log(), std::string(CONNECTING) + "Failed\r\n" + VISIT);
}

TEST_F(UpdateExchangeTest, AnAbortEndsTheExchangeWithinAboutAWait) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(server.Port());
    // Waits until the request step is logged, then until the request has reached the server, so
    // that the abort lands inside the event loop's waits.
    ASSERT_TRUE(m_sink.WaitForLogEnding("Getting information\r\n"));
    WaitInTheEventLoop(server);
    const Clock::time_point tAbort = Clock::now();
    m_check.Abort();
    m_check.Join();
    EXPECT_LT(Clock::now() - tAbort, 1s);
    EXPECT_FALSE(m_check.IsRunning());
    ASSERT_FALSE(m_sink.Notices().empty());
    EXPECT_EQ(m_sink.Notices().back().m_nWParam, 1);
    // An abort after the request gives "Failed" and the visit line, again without the short
    // failure.
    EXPECT_EQ(m_check.Log(), std::string(CONNECTED) + "Failed\r\n" + VISIT);
}

TEST_F(UpdateExchangeTest, AfterAnAbortTheNextCheckRunsInFull) {
    {
        // The inner scope destroys the silent server before the second run, so only the new server
        // can answer.
        LoopbackHttpServer silent(LoopbackHttpServer::ReplyThenHold(""));
        StartCheck(silent.Port());
        ASSERT_TRUE(m_sink.WaitForLogEnding("Getting information\r\n"));
        m_check.Abort();
        m_check.Join();
    }
    LoopbackHttpServer server(LoopbackHttpServer::Reply(OK_HEADERS + "\n\n1.0;1.0\n"));
    RunCheck(server.Port());
    // The second run gives a full verdict, which shows that no aborted state carries over into the
    // next Start.
    EXPECT_EQ(m_check.Log(), "The latest version of Vetusweep is 1.0\r\nYou have the latest version\r\n");
}

TEST_F(UpdateExchangeTest, OneCheckAtATime) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    StartCheck(server.Port());
    EXPECT_TRUE(m_check.IsRunning());
    // A second Start is refused while the first check is running; Release lets the held server end
    // the first check.
    EXPECT_FALSE(m_check.Start(&m_sink));
    server.Release();
    EXPECT_TRUE(m_sink.WaitForEnd());
    m_check.Join();
    EXPECT_FALSE(m_check.IsRunning());
}

TEST_F(UpdateExchangeTest, DestroyingTheCheckAbortsAndJoinsItsWorker) {
    LoopbackHttpServer server(LoopbackHttpServer::ReplyThenHold(""));
    // A check of its own, so the test can destroy it while its worker is still waiting. ownSink is
    // read only through Notices after the reset, and that call does not touch the check.
    auto pCheck = std::make_unique<CUpdateCheck>();
    RecordingSink ownSink(*pCheck);
    // The port is set directly because StartCheck works on the fixture's check and not on this
    // one.
    m_port.emplace("VETUSWEEP_UPDATE_PORT", std::to_string(server.Port()));
    ASSERT_TRUE(pCheck->Start(&ownSink));
    ASSERT_TRUE(ownSink.WaitForLogEnding("Getting information\r\n"));
    WaitInTheEventLoop(server);
    const Clock::time_point tStart = Clock::now();
    // reset must abort and join the worker within a second, and the end notice must have been
    // posted before it returns.
    pCheck.reset();
    EXPECT_LT(Clock::now() - tStart, 1s);
    ASSERT_FALSE(ownSink.Notices().empty());
    EXPECT_EQ(ownSink.Notices().back().m_nWParam, 1);
}

} // namespace
