/*
 * Tests a side panel that shows the pages of one group at a time in a tree and asks its owner
 * before any page change. The owner is a MessageRecorder, which records every WM_SHOWPAGE message
 * with its page key as the WParam, and refuses when m_bRefuse is set. The selection moves only
 * when the owner accepts. Showing a group first sends 0, announcing that no item is selected, and
 * then the group's first page. The fixture shows a host window holding the panel, so clicks and
 * key presses reach the tree through real events.
 */
#include "ui/shell/CWindowLeftPanel.h"

#include "MessageRecorder.h"
#include "UserMouse.h"
#include "ui/common/WindowMessages.h"
#include "ui/shell/PageKeys.h"

#include <QApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Keys = std::vector<std::intptr_t>;

QStringList ItemTexts(const QTreeWidget& tree) {
    QStringList arrTexts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        arrTexts << tree.topLevelItem(i)->text(0);
    }
    return arrTexts;
}

// A page key is stored as each item's Qt::UserRole data in column 0.
Keys ItemKeys(const QTreeWidget& tree) {
    Keys arrKeys;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        arrKeys.push_back(tree.topLevelItem(i)->data(0, Qt::UserRole).toInt());
    }
    return arrKeys;
}

QStringList SelectedTexts(const QTreeWidget& tree) {
    QStringList arrTexts;
    for (const QTreeWidgetItem* pItem : tree.selectedItems()) {
        arrTexts << pItem->text(0);
    }
    return arrTexts;
}

// Gives an empty string when the tree has no current item.
QString CurrentText(const QTreeWidget& tree) {
    return tree.currentItem() != nullptr ? tree.currentItem()->text(0) : QString();
}

class WindowLeftPanelTest : public testing::Test {
protected:
    // The panel fills the left 140 pixels of a 300 by 300 window. The window is shown before the
    // test, so pointer events can land on the tree.
    WindowLeftPanelTest() {
        m_window.resize(300, 300);
        m_panel.setGeometry(0, 0, 140, 300);
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QTreeWidget& Tree() {
        // The tree is looked up by its object name on every call, so a test gets it however the
        // panel has changed since.
        auto* pTree = m_panel.findChild<QTreeWidget*>(QStringLiteral("154"));
        EXPECT_NE(pTree, nullptr);
        return *pTree;
    }

    // Texts are unique within a group, so exactly one match is expected.
    QTreeWidgetItem& Item(const QString& strText) {
        const QList<QTreeWidgetItem*> arrItems = Tree().findItems(strText, Qt::MatchExactly);
        EXPECT_EQ(arrItems.size(), 1) << strText.toStdString();
        return *arrItems.value(0);
    }

    // Clicks the item's text as the user does.
    void Click(const QString& strText, Qt::KeyboardModifiers modifiers = {}) {
        QTreeWidget& tree = Tree();
        // visualItemRect is in viewport coordinates, so the click is sent to the viewport, not to
        // the tree.
        UserClickAt(*tree.viewport(), tree.visualItemRect(&Item(strText)).center(), modifiers);
    }

    // Focusing the panel must pass the focus on to the tree; the key is then sent to whatever
    // holds the focus.
    void Press(Qt::Key key) {
        m_panel.setFocus();
        ASSERT_EQ(QApplication::focusWidget(), &Tree());
        QTest::keyClick(QApplication::focusWidget(), key);
    }

    // A window of its own, so that events reach the tree through it.
    QWidget m_window;
    QObject m_owner;
    // m_owner is declared before the recorder that filters it and before the panel that sends to
    // it, so both of those are built after the owner and destroyed before it.
    MessageRecorder m_requests{m_owner, WM_SHOWPAGE};
    CWindowLeftPanel m_panel{&m_owner, &m_window};
};

// Before InitializePanel the group is -1, the tree is empty and no message has been sent. The tree
// keeps filling the panel after a resize.
TEST_F(WindowLeftPanelTest, IsAPlainTreeFillingThePanelAndEmptyUntilInitialised) {
    EXPECT_STREQ(m_panel.metaObject()->className(), "CWindowLeftPanel");
    EXPECT_EQ(m_panel.CurrentGroup(), -1);
    QTreeWidget& tree = Tree();
    EXPECT_EQ(tree.topLevelItemCount(), 0);
    EXPECT_TRUE(tree.isVisible());
    EXPECT_EQ(tree.geometry(), m_panel.rect());
    EXPECT_TRUE(tree.isHeaderHidden());
    EXPECT_TRUE(tree.rootIsDecorated());
    EXPECT_EQ(tree.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(m_requests.WParams().empty());

    m_panel.resize(200, 250);
    EXPECT_EQ(tree.geometry(), QRect(0, 0, 200, 250));
}

// InitializePanel returns 0 and shows the tools group. It sends only the first page's key with
// LParam 0, without the leading 0 that ShowGroup sends.
TEST_F(WindowLeftPanelTest, InitialisingShowsTheToolsGroupAndAsksForSettings) {
    EXPECT_EQ(m_panel.InitializePanel(), 0);

    QTreeWidget& tree = Tree();
    EXPECT_EQ(ItemTexts(tree), QStringList({"Settings", "Delete Files"}));
    EXPECT_EQ(ItemKeys(tree), Keys({PAGE_SETTINGS, PAGE_DELETE_FILES}));
    EXPECT_EQ(SelectedTexts(tree), QStringList({"Settings"}));
    EXPECT_EQ(CurrentText(tree), "Settings");
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS}));
    EXPECT_EQ(m_requests.LParams(), Keys({0}));
    EXPECT_EQ(m_panel.CurrentGroup(), CWindowLeftPanel::GROUP_TOOLS);
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem* pItem = tree.topLevelItem(i);
        EXPECT_EQ(pItem->childCount(), 0);
        EXPECT_TRUE(pItem->icon(0).isNull());
        EXPECT_FALSE(pItem->flags().testFlag(Qt::ItemIsUserCheckable));
        EXPECT_FALSE(pItem->data(0, Qt::CheckStateRole).isValid());
    }
}

// Each ShowGroup sends 0 and then the first page, as the final sequence shows. An unknown group,
// 7, empties the tree but is still recorded as current, and only its 0 is sent.
TEST_F(WindowLeftPanelTest, ShowGroupReplacesTheItemsAnnouncesNoItemAndSelectsTheFirst) {
    m_panel.InitializePanel();

    m_panel.ShowGroup(CWindowLeftPanel::GROUP_HELP);
    EXPECT_EQ(ItemTexts(Tree()), QStringList({"About", "Help", "Check for updates"}));
    EXPECT_EQ(ItemKeys(Tree()), Keys({PAGE_ABOUT, PAGE_HELP, PAGE_CHECK_UPDATES}));
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"About"}));
    EXPECT_EQ(m_panel.CurrentGroup(), CWindowLeftPanel::GROUP_HELP);

    m_panel.ShowGroup(CWindowLeftPanel::GROUP_TOOLS);
    EXPECT_EQ(ItemTexts(Tree()), QStringList({"Settings", "Delete Files"}));
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Settings"}));

    m_panel.ShowGroup(7);
    EXPECT_EQ(Tree().topLevelItemCount(), 0);
    EXPECT_EQ(m_panel.CurrentGroup(), 7);
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, 0, PAGE_ABOUT, 0, PAGE_SETTINGS, 0}));
}

// With the owner refusing, the group's items are still shown; only the selection of the first page
// is refused, so nothing is selected.
TEST_F(WindowLeftPanelTest, AGroupWhoseFirstPageIsRefusedIsShownWithNothingSelected) {
    m_panel.InitializePanel();
    m_requests.m_bRefuse = true;

    m_panel.ShowGroup(CWindowLeftPanel::GROUP_HELP);

    EXPECT_EQ(ItemTexts(Tree()), QStringList({"About", "Help", "Check for updates"}));
    EXPECT_TRUE(SelectedTexts(Tree()).isEmpty());
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, 0, PAGE_ABOUT}));
}

// A refused click is recorded, but the selected and current items stay on Settings. Once the owner
// accepts, both move. A click on the page already shown sends no message.
TEST_F(WindowLeftPanelTest, AClickAsksForThePageAndMovesTheSelectionOnlyWhenAccepted) {
    m_panel.InitializePanel();
    m_requests.m_bRefuse = true;

    Click("Delete Files");
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, PAGE_DELETE_FILES}));
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Settings"}));
    EXPECT_EQ(CurrentText(Tree()), "Settings");

    m_requests.m_bRefuse = false;
    Click("Delete Files");
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, PAGE_DELETE_FILES, PAGE_DELETE_FILES}));
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Delete Files"}));
    EXPECT_EQ(CurrentText(Tree()), "Delete Files");

    // The page on display is not asked for again.
    Click("Delete Files");
    EXPECT_EQ(m_requests.WParams().size(), 3u);
}

// A click on empty space below the items, or a Ctrl click on the selected item, would otherwise
// clear a single selection. Here Settings stays selected and no request is sent.
TEST_F(WindowLeftPanelTest, ClicksBesideTheItemsAndCtrlClicksNeverLeaveTheTreeWithoutSelection) {
    m_panel.InitializePanel();
    QTreeWidget& tree = Tree();
    const QPoint ptBelowItems(10, tree.viewport()->height() - 5);
    ASSERT_EQ(tree.itemAt(ptBelowItems), nullptr);

    UserClickAt(*tree.viewport(), ptBelowItems);
    Click("Settings", Qt::ControlModifier);

    EXPECT_EQ(SelectedTexts(tree), QStringList({"Settings"}));
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS}));
}

// Keys follow the same rule as clicks. While refusals are on, Down asks for "Check for updates"
// and Up asks for "About", and both are refused. Home asks for "About". Up on the first item sends
// nothing, which is why the sequence ends with PAGE_ABOUT.
TEST_F(WindowLeftPanelTest, ArrowKeysAskAndMoveExactlyAsClicksDo) {
    m_panel.InitializePanel();
    m_panel.ShowGroup(CWindowLeftPanel::GROUP_HELP);

    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Help"}));
    m_requests.m_bRefuse = true;
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Help"}));
    EXPECT_EQ(CurrentText(Tree()), "Help");
    Press(Qt::Key_Up);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Help"}));
    m_requests.m_bRefuse = false;
    Press(Qt::Key_Down);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Check for updates"}));
    Press(Qt::Key_Home);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"About"}));
    Press(Qt::Key_Up);

    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"About"}));
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, 0, PAGE_ABOUT, PAGE_HELP, PAGE_CHECK_UPDATES,
                                          PAGE_ABOUT, PAGE_CHECK_UPDATES, PAGE_ABOUT}));
}

// PAGE_SETTINGS is not in the help group, and 0 is not a page, so neither sends a message nor
// moves the selection. The refused PAGE_CHECK_UPDATES is still recorded.
TEST_F(WindowLeftPanelTest, SelectPageAsksForAPageOfTheGroupOnDisplayAndIgnoresOthers) {
    m_panel.InitializePanel();
    m_panel.ShowGroup(CWindowLeftPanel::GROUP_HELP);

    m_panel.SelectPage(PAGE_SETTINGS);
    m_panel.SelectPage(0);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"About"}));
    m_panel.SelectPage(PAGE_HELP);
    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Help"}));
    m_requests.m_bRefuse = true;
    m_panel.SelectPage(PAGE_CHECK_UPDATES);

    EXPECT_EQ(SelectedTexts(Tree()), QStringList({"Help"}));
    EXPECT_EQ(m_requests.WParams(), Keys({PAGE_SETTINGS, 0, PAGE_ABOUT, PAGE_HELP, PAGE_CHECK_UPDATES}));
}

// A panel with no owner, or with an owner that never filters the message, takes the change as
// accepted. Each panel is placed at x 150, beside the fixture's panel, and raised, so the click
// lands on it; it is hidden again before the next one.
TEST_F(WindowLeftPanelTest, WithoutAnOwnerOrWithOneThatDoesNotAnswerEveryChangeIsAllowed) {
    QObject silentOwner;
    CWindowLeftPanel withoutOwner(nullptr, &m_window);
    CWindowLeftPanel withSilentOwner(&silentOwner, &m_window);
    for (CWindowLeftPanel* pPanel : {&withoutOwner, &withSilentOwner}) {
        pPanel->setGeometry(150, 0, 140, 300);
        pPanel->show();
        pPanel->raise();
        pPanel->InitializePanel();
        auto* pTree = pPanel->findChild<QTreeWidget*>(QStringLiteral("154"));
        ASSERT_NE(pTree, nullptr);
        EXPECT_EQ(SelectedTexts(*pTree), QStringList({"Settings"}));
        UserClickAt(*pTree->viewport(), pTree->visualItemRect(pTree->topLevelItem(1)).center());
        EXPECT_EQ(SelectedTexts(*pTree), QStringList({"Delete Files"}));
        pPanel->hide();
    }
}

// The inactive highlight colours must equal the active ones, so the selection does not fade when
// the tree loses the focus.
TEST_F(WindowLeftPanelTest, TheSelectionLooksTheSameWithoutTheFocus) {
    const QPalette& palette = Tree().palette();
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
              palette.color(QPalette::Active, QPalette::Highlight));
    EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::HighlightedText),
              palette.color(QPalette::Active, QPalette::HighlightedText));
}

} // namespace
