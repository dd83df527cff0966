/*
 * Tests ShowInFileManager against a private D-Bus session bus in three cases: a file manager that
 * answers, no file manager on the bus, and a connection that never reached any bus.
 * RecordingFileManager claims the file manager's service name and object path on its own
 * connection, and it records each call's interface, member and arguments. COpenedUrls collects the
 * URLs opened as the fallback, so each test can check whether the folder was opened instead.
 */
#include "ui/search/FileManagerView.h"

#include "COpenedUrls.h"
#include "PrivateSessionBus.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr char SERVICE[] = "org.freedesktop.FileManager1";
// Longer than a call and its answer take on a private bus.
constexpr int ANSWER_MS = 5000;

// A file manager on the bus: it answers ShowItems and writes down the arguments of every call.
class RecordingFileManager final : public QDBusVirtualObject {
public:
    // No introspection data is returned, because the tests only need the call itself recorded.
    QString introspect(const QString&) const override { return {}; }
    // Records the call before replying with an empty answer. The first test relies on that reply:
    // an answered call opens nothing more.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        m_arrCalls.push_back({message.interface(), message.member()});
        m_arrArguments.push_back(message.arguments());
        connection.send(message.createReply());
        return true;
    }

    // Holds the interface and member of each call in arrival order, and m_arrArguments holds that
    // call's arguments at the same index.
    std::vector<std::pair<QString, QString>> m_arrCalls;
    std::vector<QVariantList> m_arrArguments;
};

TEST(FileManagerView, TheFileManagerOnTheBusShowsTheFileWithItsBytesKept) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    QDBusConnection fileManager = bus.Connect(QStringLiteral("file-manager"));
    RecordingFileManager recorder;
    ASSERT_TRUE(fileManager.registerService(QString::fromLatin1(SERVICE)));
    ASSERT_TRUE(
        fileManager.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &recorder));
    const COpenedUrls opener;

    // Folder and name are passed as raw bytes. The expected URL percent-encodes the space, the
    // byte that is not UTF-8 and the percent sign one by one, so the bytes are kept rather than
    // decoded as text.
    ShowInFileManager("/tmp/a b/", "c\xff%.txt", nullptr, bus.Connect(QStringLiteral("program")));

    // The call goes out asynchronously, so the test spins the event loop until the recorder has
    // seen it.
    ASSERT_TRUE(QTest::qWaitFor([&recorder] { return !recorder.m_arrCalls.empty(); }, ANSWER_MS));
    EXPECT_EQ(recorder.m_arrCalls[0], std::pair(QString::fromLatin1(SERVICE), QStringLiteral("ShowItems")));
    // The second ShowItems argument is an empty string.
    EXPECT_EQ(recorder.m_arrArguments[0],
              (QVariantList{QStringList{QStringLiteral("file:///tmp/a%20b/c%FF%25.txt")}, QString()}));
    // Answered, the call opens nothing more.
    QTest::qWait(200);
    EXPECT_TRUE(opener.Urls().empty());
}

TEST(FileManagerView, WithoutAFileManagerOnTheBusTheFolderOpens) {
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "dbus-daemon did not start";
    const COpenedUrls opener;

    // No service is registered on this bus, so the call fails and the containing folder is opened
    // instead of the file. The wait covers the round trip of that failure.
    ShowInFileManager("/tmp/a b/", "c.txt", nullptr, bus.Connect(QStringLiteral("program")));

    ASSERT_TRUE(QTest::qWaitFor([&opener] { return !opener.Urls().empty(); }, ANSWER_MS));
    EXPECT_EQ(opener.Urls(), std::vector<QUrl>{QUrl::fromEncoded("file:///tmp/a%20b/")});
}

TEST(FileManagerView, WithoutABusTheFolderOpensAtOnce) {
    const COpenedUrls opener;
    // A connection that never connected fails at once, so the folder URL is recorded before the
    // call returns, with no wait. Its high bytes come out percent-encoded as they stand.
    ShowInFileManager("/tmp/d\xe9j\xe0/", "x", nullptr, QDBusConnection(QStringLiteral("never-connected")));
    ASSERT_EQ(opener.Urls().size(), 1u);
    EXPECT_EQ(opener.Urls()[0].toEncoded(), "file:///tmp/d%E9j%E0/");
}

} // namespace
