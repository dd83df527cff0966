/*
 * Tests the help page against a fixture help file: its contents tree, the start topic with its
 * style sheet and picture, links, Back and Home, refused and contained links, pane sizes, blank
 * pages for bad files, scroll position and printing. The WindowHelpTest fixture builds the page as
 * a child of a host widget, and each test opens its own page. Helpers find the page's inner
 * widgets by type or by object name. They drive the page through simulated mouse clicks, so the
 * page's own signal handling runs as it would for a user.
 */
#include "ui/help/CWindowHelp.h"

#include "COpenedUrls.h"
#include "EnvironmentScope.h"
#include "TempTree.h"
#include "UserMouse.h"
#include "ui/common/DialogUnits.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QPrintDialog>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Topic addresses under the chm: scheme, which names paths inside the help file; tests compare
// QTextBrowser::source against them.
const QUrl START = QUrl(QStringLiteral("chm:/Introduction.html"));
const QUrl SECOND = QUrl(QStringLiteral("chm:/topics/Second.html"));
const QUrl THIRD = QUrl(QStringLiteral("chm:/topics/Third.html"));

// One contents entry as the tree shows it: its text, the topic it opens and the entries under it.
struct TreeEntry {
    QString m_strText;
    QUrl m_topic;
    std::vector<TreeEntry> m_arrChildren;

    // The defaulted comparison recurses through m_arrChildren, so one EXPECT_EQ checks the whole
    // tree at once.
    bool operator==(const TreeEntry&) const = default;
};

// Walks the tree depth first, reading column 0's text and the Qt::UserRole data as the topic. An
// entry with no topic yields an empty QUrl. Passing invisibleRootItem gives the top-level entries.
std::vector<TreeEntry> TreeEntries(const QTreeWidgetItem& parent) {
    std::vector<TreeEntry> arrEntries;
    for (int i = 0; i < parent.childCount(); ++i) {
        const QTreeWidgetItem& item = *parent.child(i);
        arrEntries.push_back({item.text(0), item.data(0, Qt::UserRole).toUrl(), TreeEntries(item)});
    }
    return arrEntries;
}

class WindowHelpTest : public testing::Test {
protected:
    // The page is a child of m_host and is deleted here, before the member host is destroyed after
    // this body.
    ~WindowHelpTest() override { delete m_pPage; }

    // Gives the page its preferred size and sizes the host to match. It then waits until the host
    // is exposed, so later clicks land on laid-out widgets.
    CWindowHelp& Open(const std::string& strHelpFile = VETUSWEEP_TEST_HELP_FILE) {
        m_pPage = new CWindowHelp(&m_host, strHelpFile);
        m_pPage->setGeometry(QRect(QPoint(0, 0), m_pPage->PreferredSize()));
        m_pPage->show();
        m_host.resize(m_pPage->PreferredSize());
        m_host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_host));
        return *m_pPage;
    }

    // Returns the first child of type T anywhere below the page; a missing one is reported as a
    // test failure.
    template <typename T> T& Find() const {
        auto* pWidget = m_pPage->findChild<T*>();
        EXPECT_NE(pWidget, nullptr);
        return *pWidget;
    }
    QTreeWidget& Tree() const { return Find<QTreeWidget>(); }
    QTextBrowser& Topic() const { return Find<QTextBrowser>(); }
    QWidget& HelpWindow() const {
        auto* pWindow = m_pPage->findChild<QWidget*>(QStringLiteral("Vetusweep Help"));
        EXPECT_NE(pWindow, nullptr);
        return *pWindow;
    }
    // Toolbar actions are found by an object name equal to their text, such as "Back" or "Home".
    QAction& Button(const char* pszText) const {
        auto* pAction = m_pPage->findChild<QAction*>(QString::fromLatin1(pszText));
        EXPECT_NE(pAction, nullptr) << pszText;
        return *pAction;
    }
    // Clicks the toolbar button that shows the action, rather than triggering it, so the press
    // takes the same path as a user's.
    void Press(const char* pszText) const {
        QAction& action = Button(pszText);
        QToolBar& toolBar = Find<QToolBar>();
        UserClick(*toolBar.widgetForAction(&action));
    }

    // The fixture topics start with their heading, so the first block's trimmed text identifies
    // which topic is shown.
    QString TopicHeading() const { return Topic().document()->firstBlock().text().trimmed(); }

    // Clicks the middle of the link whose text is strText in the topic shown.
    void ClickLink(const QString& strText) const {
        QTextBrowser& topic = Topic();
        const QTextCursor found = topic.document()->find(strText);
        // An ASSERT in a void helper returns only from this helper; the calling test goes on.
        ASSERT_FALSE(found.isNull()) << strText.toStdString();
        QTextCursor middle(topic.document());
        // The click aims at the middle of the match so it lands inside the link and not on its
        // edge. For example, a match over positions 10 to 20 gives position 15.
        middle.setPosition((found.selectionStart() + found.selectionEnd()) / 2);
        topic.ensureCursorVisible();
        // cursorRect is in viewport coordinates, which is why the click goes to the viewport.
        const QRect rect = topic.cursorRect(middle);
        UserClickAt(*topic.viewport(), QPoint(rect.center().x(), rect.center().y()));
    }

    QWidget m_host;
    CWindowHelp* m_pPage = nullptr;
};

TEST_F(WindowHelpTest, ContentsTreeHoldsTheContentsFile) {
    Open();
    const std::vector<TreeEntry> arrExpected = {
        {QStringLiteral("Start"), START, {}},
        {QStringLiteral("Topics & more"),
         QUrl(),
         {{QStringLiteral("Second"), SECOND, {}}, {QStringLiteral("Third"), THIRD, {}}}},
    };
    // The heading "Topics & more" has no topic of its own (empty QUrl) and holds the two topic
    // entries.
    EXPECT_EQ(TreeEntries(*Tree().invisibleRootItem()), arrExpected);
}

TEST_F(WindowHelpTest, OpensAtTheStartTopicWithItsPictureAndStyleSheet) {
    Open();
    QTextBrowser& topic = Topic();
    EXPECT_EQ(topic.source(), START);
    EXPECT_EQ(topic.documentTitle(), QStringLiteral("Fixture start"));
    EXPECT_EQ(TopicHeading(), QStringLiteral("Start topic"));
    // The heading's colour comes from style.css inside the help file.
    const QTextBlock heading = topic.document()->firstBlock();
    EXPECT_EQ(heading.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
    // Laid out with the topic, the picture was read from the help file and is kept as a pixmap.
    const QImage image =
        topic.document()
            ->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("chm:/images/dot.png")))
            .value<QPixmap>()
            .toImage();
    // Asserted first so the pixel checks never read a null image.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(4, 4));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(0, 255, 0));
}

// The tree entry to click and the heading expected once it is chosen.
struct ChosenTopic {
    const char* m_pszEntry;
    const char* m_pszHeading;
};

class WindowHelpTopicTest : public WindowHelpTest, public testing::WithParamInterface<ChosenTopic> {};

TEST_P(WindowHelpTopicTest, ChoosingAnEntryShowsItsTopic) {
    Open();
    // Leaves the start topic first, so choosing "Start" proves the entry replaces whatever is
    // shown.
    ClickLink(QStringLiteral("Go to second"));
    const auto found =
        Tree().findItems(QString::fromUtf8(GetParam().m_pszEntry), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1);
    UserClickAt(*Tree().viewport(), Tree().visualItemRect(found.front()).center());
    EXPECT_EQ(TopicHeading(), QString::fromUtf8(GetParam().m_pszHeading));
}

// The entry's topic shows whatever was shown before, the start topic included.
constexpr ChosenTopic CHOSEN_TOPICS[] = {
    {"Start", "Start topic"},
    {"Second", "Second topic"},
    {"Third", "Third topic: \xC3\x9Cn\xC3\xAF"
              "code"},
};

// One test per entry in CHOSEN_TOPICS.
INSTANTIATE_TEST_SUITE_P(Entries, WindowHelpTopicTest, testing::ValuesIn(CHOSEN_TOPICS));

TEST_F(WindowHelpTest, AHeadingWithoutATopicKeepsTheTopicShown) {
    Open();
    const auto found = Tree().findItems(QStringLiteral("Topics & more"), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    UserClickAt(*Tree().viewport(), Tree().visualItemRect(found.front()).center());
    // The source is still START: choosing an entry without a topic does not navigate.
    EXPECT_EQ(Topic().source(), START);
}

TEST_F(WindowHelpTest, LinksBetweenTopicsAreFollowedAndBackAndHomeReturn) {
    Open();
    // Nothing has been visited yet, so Back starts disabled.
    EXPECT_FALSE(Button("Back").isEnabled());
    ClickLink(QStringLiteral("Go to second"));
    EXPECT_EQ(Topic().source(), SECOND);
    EXPECT_EQ(TopicHeading(), QStringLiteral("Second topic"));
    // Relative to the topic's own folder.
    ClickLink(QStringLiteral("On to third"));
    EXPECT_EQ(Topic().source(), THIRD);
    EXPECT_TRUE(Button("Back").isEnabled());
    Press("Back");
    EXPECT_EQ(Topic().source(), SECOND);
    Press("Home");
    EXPECT_EQ(Topic().source(), START);
    EXPECT_EQ(TopicHeading(), QStringLiteral("Start topic"));
}

TEST_F(WindowHelpTest, AWebLinkOpensInTheBrowserAndTheTopicStays) {
    // Created before the page opens so it records every URL handed to the browser.
    COpenedUrls opened;
    Open();
    ClickLink(QStringLiteral("Web page"));
    EXPECT_EQ(opened.Urls(), std::vector<QUrl>{QUrl(QStringLiteral("https://www.vetusweep.example/page"))});
    EXPECT_EQ(Topic().source(), START);
}

// Links that lead out of the help file to anything but a web page do nothing at all.
class WindowHelpRefusedLinkTest : public WindowHelpTest, public testing::WithParamInterface<const char*> {};

TEST_P(WindowHelpRefusedLinkTest, DoesNothing) {
    COpenedUrls opened;
    Open();
    ClickLink(QString::fromLatin1(GetParam()));
    EXPECT_TRUE(opened.Urls().empty());
    EXPECT_EQ(Topic().source(), START);
    EXPECT_EQ(TopicHeading(), QStringLiteral("Start topic"));
    // Back stays disabled, which shows the refused link left no history entry.
    EXPECT_FALSE(Button("Back").isEnabled());
}

// The only refused link in the fixture's start topic is "Local file".
INSTANTIATE_TEST_SUITE_P(Links, WindowHelpRefusedLinkTest, testing::Values("Local file"));

TEST_F(WindowHelpTest, ALinkClimbingOutOfTheHelpFileStaysInsideIt) {
    COpenedUrls opened;
    Open();
    ClickLink(QStringLiteral("Escaping path"));
    EXPECT_TRUE(opened.Urls().empty());
    // The file holds no /etc/hostname: nothing is shown, nothing is read from the disk.
    EXPECT_EQ(Topic().source(), QUrl(QStringLiteral("chm:/etc/hostname")));
    EXPECT_TRUE(Topic().toPlainText().isEmpty());
    // Back still works after the empty topic, so the failed address did enter the history.
    Press("Back");
    EXPECT_EQ(TopicHeading(), QStringLiteral("Start topic"));
}

TEST_F(WindowHelpTest, TheContentsPaneStartsAt250PixelsWithItsTabOnTop) {
    Open();
    auto& tabs = Find<QTabWidget>();
    // 250 reference pixels, scaled by ScaledPixelsX for the screen.
    EXPECT_EQ(tabs.width(), ScaledPixelsX(250));
    EXPECT_EQ(tabs.tabPosition(), QTabWidget::North);
    EXPECT_EQ(tabs.tabText(0), QStringLiteral("Contents"));
}

TEST_F(WindowHelpTest, TheHelpWindowFillsThePageOnEveryResize) {
    CWindowHelp& page = Open();
    // The sizes include one below the preferred size, and the help window must still fill the page
    // exactly.
    for (const QSize sizeReference : {QSize(480, 450), QSize(900, 700), QSize(300, 200), QSize(640, 480)}) {
        const QSize size = ScaledSize(sizeReference);
        m_host.resize(size);
        page.resize(size);
        EXPECT_EQ(HelpWindow().geometry(), QRect(QPoint(0, 0), size));
    }
    // The contents pane keeps its width through every resize.
    EXPECT_EQ(Find<QTabWidget>().width(), ScaledPixelsX(250));
}

// A help file that is missing or not a help file leaves a blank page, with no message box.
struct BlankCase {
    const char* m_pszName;
    const char* m_pszContent;
};

class WindowHelpBlankTest : public WindowHelpTest, public testing::WithParamInterface<BlankCase> {};

// Covers three kinds of file: none at all, a text file that is not a help file, and an empty file.
// Each must leave the page with no children and no visible window other than the host. It must
// also leave the page drawn in one colour, checked on every seventh pixel in both directions.
TEST_P(WindowHelpBlankTest, LeavesThePageBlank) {
    TempTree tree;
    const std::string strPath = tree.Path("VSWP.chm");
    // A null m_pszContent means the file is never created.
    if (GetParam().m_pszContent != nullptr) {
        std::ofstream(strPath, std::ios::binary) << GetParam().m_pszContent;
    }
    CWindowHelp& page = Open(strPath);
    EXPECT_FALSE(page.IsHelpShown());
    EXPECT_TRUE(page.findChildren<QWidget*>().isEmpty());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&m_host));
    for (QWidget* pTop : QApplication::topLevelWidgets()) {
        EXPECT_TRUE(pTop == &m_host || !pTop->isVisible()) << pTop->metaObject()->className();
    }
    const QImage shot = page.grab().toImage();
    const QColor background = shot.pixelColor(0, 0);
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7) {
            ASSERT_EQ(shot.pixelColor(x, y), background) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WindowHelpBlankTest,
                         testing::Values(BlankCase{"missing", nullptr},
                                         BlankCase{"text", "<html>Help</html>"}, BlankCase{"empty", ""}));

} // namespace

namespace {

TEST_F(WindowHelpTest, EachTopicOpensAtItsTop) {
    // As the main window does it: the page shows, then gets its size, too low for the whole topic.
    m_pPage = new CWindowHelp(&m_host, VETUSWEEP_TEST_HELP_FILE);
    m_host.resize(480, 150);
    m_host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    m_pPage->show();
    m_pPage->setGeometry(0, 0, 480, 150);
    QScrollBar& bar = *Topic().verticalScrollBar();
    // Layout of the topic happens in later events, so the test waits until the scroll bar has a
    // range. The message explains the failure when the topic fits without scrolling.
    ASSERT_TRUE(QTest::qWaitFor([&bar] { return bar.maximum() > 0; })) << "the topic fits the view";
    EXPECT_EQ(bar.value(), 0);
    // Before each choice the view is scrolled to the bottom, so a value of 0 afterwards proves the
    // new topic opened at its top; Start comes last, proving the same for a topic shown before.
    for (const char* pszEntry : {"Second", "Third", "Start"}) {
        bar.setValue(bar.maximum());
        const auto found =
            Tree().findItems(QString::fromLatin1(pszEntry), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        UserClickAt(*Tree().viewport(), Tree().visualItemRect(found.front()).center());
        EXPECT_EQ(bar.value(), 0) << pszEntry;
    }
    bar.setValue(bar.maximum());
    ClickLink(QStringLiteral("Go to second"));
    Press("Home");
    EXPECT_EQ(bar.value(), 0);
}

TEST_F(WindowHelpTest, PrintShowsAnIconWhateverTheTheme) {
    Open();
    EXPECT_FALSE(Button("Print").icon().isNull());
    // The icon must yield a real 24-pixel image, not only a non-null QIcon.
    EXPECT_FALSE(Button("Print").icon().pixmap(24).isNull());
}

TEST_F(WindowHelpTest, PrintProposesAFileInTheHomeFolder) {
    // The program runs in its installation folder, below the home folder.
    TempTree home;
    home.AddFolder(".local/opt/vetusweep");
    // HOME points at a temporary tree, and the working folder sits two levels below it, as an
    // installed program would run.
    const EnvironmentScope homeScope("HOME", home.Root());
    const std::filesystem::path formerFolder = std::filesystem::current_path();
    std::filesystem::current_path(home.Path(".local/opt/vetusweep"));
    Open();
    QString strProposed;
    // Queued before Press, this runs from the event loop while the print dialog is up. It reads
    // the proposed file name and rejects the dialog so that Press can return.
    QTimer::singleShot(0, [&strProposed] {
        QPrintDialog* pDialog = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&pDialog] {
            for (QWidget* pWindow : QApplication::topLevelWidgets()) {
                if (auto* pPrint = qobject_cast<QPrintDialog*>(pWindow); pPrint && pPrint->isVisible()) {
                    pDialog = pPrint;
                }
            }
            return pDialog != nullptr;
        }));
        if (pDialog != nullptr) {
            if (auto* pFileName = pDialog->findChild<QLineEdit*>(QStringLiteral("filename"))) {
                strProposed = pFileName->text();
            }
            pDialog->reject();
        }
    });
    Press("Print");
    // The working folder is restored before the expectation, so a failure does not leave it
    // changed.
    std::filesystem::current_path(formerFolder);
    // The proposed PDF lands in the home folder and not in the current folder.
    EXPECT_EQ(strProposed, QString::fromStdString(home.Path("Vetusweep Help.pdf")));
}

} // namespace
