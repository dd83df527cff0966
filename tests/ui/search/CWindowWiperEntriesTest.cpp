/*
 * Drives the search page through its controls, each picked out by a numeric id with the fixture's
 * helpers, and checks what a user would see. This covers the type edit and its radio buttons, the
 * date and size criteria that enable or reveal the pickers they need, the locations list, and the
 * results table with its sorting and deletion. Searches and deletions run as worker jobs, so a
 * test that starts one waits with WaitForIdle or WaitUntilProgressClosed before reading results.
 * Message boxes are answered by a BoxAnswerer, which uses its queued answers in the order the
 * boxes appear and records each box's title and text in Seen. The closing parameterised suite
 * presses one key in a focused control and then checks both lists, the Delete button and the
 * progress window's caption.
 */
#include "ui/search/CWindowWiperEntries.h"

#include "SearchPageFixture.h"
#include "app/CAppData.h"
#include "engine/WorkerMessages.h"
#include "ui/common/DialogUnits.h"
#include "ui/progress/CWindowProgressUnDelete.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>

namespace {

TEST_F(SearchPageTest, OpensWithTheTemplatesControlsAndStates) {
    EXPECT_EQ(Page().objectName(), "143");
    // Sizes and positions are compared through the fixture's scaling helpers rather than as raw
    // pixels.
    EXPECT_EQ(Page().PreferredSize(), ScaledSize(QSize(530, 520)));
    EXPECT_TRUE(ControlOf<QRadioButton>(Page(), 1213)->isChecked());
    EXPECT_FALSE(ControlOf<QRadioButton>(Page(), 1215)->isChecked());
    // The type edit starts with the default pattern and stays disabled while the first radio
    // button (1213) is checked.
    EXPECT_EQ(Edit(1218)->text(), "*.doc");
    EXPECT_FALSE(Edit(1218)->isEnabled());
    EXPECT_EQ(List(1214)->currentText(), "Modified Date");
    EXPECT_EQ(List(1221)->currentText(), "any");
    EXPECT_EQ(List(1225)->currentText(), "any");
    EXPECT_EQ(List(1228)->currentText(), "MB");
    EXPECT_EQ(List(1245)->currentText(), "Date");
    EXPECT_EQ(Edit(1232)->text(), "0");
    EXPECT_EQ(Edit(1233)->text(), "10");
    EXPECT_TRUE(Button(1216)->isEnabled());
    // Before any location or result exists, only the Add button (1216) is usable.
    for (const int nId : {1217, 1240, 1237, 1224}) {
        EXPECT_FALSE(Button(nId)->isEnabled()) << nId;
    }
    // The found-files total stays hidden until a search has run.
    EXPECT_TRUE(Control(1244)->isHidden());
    EXPECT_EQ(ControlOf<QDateTimeEdit>(Page(), 1241)->time(), QTime(0, 0, 0));
    EXPECT_EQ(ControlOf<QDateTimeEdit>(Page(), 1242)->time(), QTime(23, 59, 59));
    // The time pickers start out spanning the whole day, 00:00:00 to 23:59:59.
    EXPECT_EQ(ControlOf<QDateTimeEdit>(Page(), 1239)->date(), QDate::currentDate());
    // Grown to the right only when its text needs it, and about its middle only when its indicator does.
    const QRect rectAllFiles = DialogRect(76, 10, 37, 8);
    EXPECT_EQ(Control(1213)->geometry(), FittedToText(rectAllFiles, Control(1213)->sizeHint()));
    EXPECT_GE(Control(1213)->width(), rectAllFiles.width());
    // The results area already follows the page's size.
    const QSize sizePage = ScaledSize(PAGE_SIZE);
    EXPECT_EQ(Control(1219)->geometry(),
              QRect(ScaledPixelsX(9), ScaledPixelsY(315), sizePage.width() - ScaledPixelsX(18),
                    sizePage.height() - ScaledPixelsY(355)));
    // This group keeps a fixed rectangle, unlike the results area above it.
    EXPECT_EQ(Control(1230)->geometry(), DialogRect(8, 124, 255, 56));
}

TEST_F(SearchPageTest, DateModeAndPrecisionEnableThePickersTheyUse) {
    struct Case {
        const char* m_pszDateMode;
        const char* m_pszPrecision;
        // From date, from time, to date, to time, precision list, the From/To labels.
        std::array<bool, 6> m_arrEnabled;
    };
    const Case arrCases[] = {
        {"any", "Date", {false, false, false, false, false, false}},
        {"is", "Date", {true, false, false, false, true, false}},
        {"is before", "Date and Time", {true, true, false, false, true, false}},
        {"is after", "Date", {true, false, false, false, true, false}},
        {"is between", "Date", {true, false, true, false, true, true}},
        {"is between", "Date and Time", {true, true, true, true, true, true}},
    };
    for (const Case& c : arrCases) {
        SCOPED_TRACE(std::string(c.m_pszDateMode) + " / " + c.m_pszPrecision);
        // Choosing "is" first makes every case a real change of date mode, even when the previous
        // case ended in the same mode. It also means the precision is set while its list is
        // enabled.
        Choose(1221, "is");
        Choose(1245, c.m_pszPrecision);
        Choose(1221, c.m_pszDateMode);
        const std::array<bool, 6> arrEnabled = {Control(1239)->isEnabled(), Control(1241)->isEnabled(),
                                                Control(1243)->isEnabled(), Control(1242)->isEnabled(),
                                                Control(1245)->isEnabled(), Control(1236)->isEnabled()};
        EXPECT_EQ(arrEnabled, c.m_arrEnabled);
        // In every mode the four pickers and the precision list stay visible and are only
        // disabled. Only the From/To labels (1236) and control 1226 are hidden, and only outside
        // "is between".
        for (const int nId : {1239, 1241, 1243, 1242, 1245}) {
            EXPECT_TRUE(Control(nId)->isVisible()) << nId;
        }
        EXPECT_EQ(Control(1236)->isVisible(), c.m_arrEnabled[5]);
        EXPECT_EQ(Control(1226)->isVisible(), c.m_arrEnabled[5]);
    }
}

TEST_F(SearchPageTest, ChangingThePrecisionResetsTheTimes) {
    Choose(1221, "is between");
    Choose(1245, "Date and Time");
    ControlOf<QDateTimeEdit>(Page(), 1241)->setTime(QTime(8, 30, 0));
    ControlOf<QDateTimeEdit>(Page(), 1242)->setTime(QTime(9, 15, 0));
    // Going back to Date resets both times to the whole day and disables the from-time picker. The
    // to-date picker stays usable because the mode is still "is between".
    Choose(1245, "Date");
    EXPECT_EQ(ControlOf<QDateTimeEdit>(Page(), 1241)->time(), QTime(0, 0, 0));
    EXPECT_EQ(ControlOf<QDateTimeEdit>(Page(), 1242)->time(), QTime(23, 59, 59));
    EXPECT_FALSE(Control(1241)->isEnabled());
    EXPECT_TRUE(Control(1243)->isEnabled());
}

TEST_F(SearchPageTest, SizeModesShowTheNumbersTheyUse) {
    struct Case {
        const char* m_pszMode;
        bool m_bFromEnabled;
        bool m_bToShown;
        bool m_bUnitEnabled;
    };
    for (const Case& c : {Case{"is between", true, true, true}, Case{"is more than", true, false, true},
                          Case{"is less than", true, false, true}, Case{"any", false, false, false}}) {
        SCOPED_TRACE(c.m_pszMode);
        // The from number (1232) is always visible and is only disabled for "any". The to number
        // and controls 1234 and 1235 appear only for "is between".
        Choose(1225, c.m_pszMode);
        EXPECT_EQ(Control(1232)->isEnabled(), c.m_bFromEnabled);
        EXPECT_TRUE(Control(1232)->isVisible());
        EXPECT_EQ(Control(1233)->isVisible(), c.m_bToShown);
        EXPECT_EQ(Control(1233)->isEnabled(), c.m_bToShown);
        EXPECT_EQ(Control(1234)->isVisible(), c.m_bToShown);
        EXPECT_EQ(Control(1235)->isVisible(), c.m_bToShown);
        EXPECT_EQ(Control(1228)->isEnabled(), c.m_bUnitEnabled);
    }
}

TEST_F(SearchPageTest, BetweenSizesProposeFromPlusTenAndEmptyNumbersBecomeZero) {
    Choose(1225, "is more than");
    Edit(1232)->setText("25");
    // Switching to "is between" proposes the from value plus ten, so 25 becomes 35.
    Choose(1225, "is between");
    EXPECT_EQ(Edit(1233)->text(), "35");
    Edit(1233)->setText("99");
    Edit(1232)->clear();
    // Changing an unrelated list (1214) turns the emptied from number into 0 but leaves the typed
    // to value of 99 alone.
    Choose(1214, "Created Date");
    EXPECT_EQ(Edit(1232)->text(), "0");
    EXPECT_EQ(Edit(1233)->text(), "99");
    // The from value is now 0, so the proposal is 10.
    Choose(1225, "is between");
    EXPECT_EQ(Edit(1233)->text(), "10");
    // Near the largest number the proposal stops there; a longer number reads as the largest.
    for (const auto& [pszFrom, pszTo] : {std::pair{"2147483637", "2147483647"},
                                         {"2147483640", "2147483647"},
                                         {"2147483647", "2147483647"},
                                         {"99999999999", "2147483647"}}) {
        // Trace: 2147483637 plus ten lands exactly on 2147483647. 2147483640 plus ten would pass
        // it and is held at 2147483647.
        Edit(1232)->setText(pszFrom);
        Choose(1225, "is between");
        EXPECT_EQ(Edit(1233)->text(), pszTo) << pszFrom;
    }
    // Only digits can be typed.
    Edit(1232)->clear();
    QTest::keyClicks(Edit(1232), "4a2");
    EXPECT_EQ(Edit(1232)->text(), "42");
}

TEST_F(SearchPageTest, AllFilesPutsTheDefaultTypeBack) {
    // The second radio button (1215) enables the type edit and unchecks 1213.
    UserClick(*Control(1215));
    EXPECT_TRUE(Edit(1218)->isEnabled());
    EXPECT_FALSE(ControlOf<QRadioButton>(Page(), 1213)->isChecked());
    Edit(1218)->setText("*.txt");
    UserClick(*Control(1213));
    // Returning to all files throws away the typed *.txt and restores *.doc.
    EXPECT_EQ(Edit(1218)->text(), "*.doc");
    EXPECT_FALSE(Edit(1218)->isEnabled());
    EXPECT_TRUE(ControlOf<QRadioButton>(Page(), 1213)->isChecked());
    EXPECT_FALSE(ControlOf<QRadioButton>(Page(), 1215)->isChecked());
    // Clicking the chosen one again keeps it chosen.
    UserClick(*Control(1213));
    EXPECT_TRUE(ControlOf<QRadioButton>(Page(), 1213)->isChecked());
}

TEST_F(SearchPageTest, FindRefusesInOrderAndEmptiesTheResultsFirst) {
    MakeTree();
    m_appData.m_results.AppendRow("old.doc", "doc", "", "/x/", 1, {});
    m_appData.m_nFoundCount = 1;
    // A stale result row and found count are put in place first, so the test can show that a
    // refused Find still clears them.
    Page().RefreshResults();
    ASSERT_EQ(Rows(*Results()).size(), 1u);
    UserClick(*Control(1215));
    Edit(1218)->setText("doc");
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // "doc" lacks the "*." form, so the first refusal is about the type. By then the results are
    // already empty and the total reads 0.
    Find();
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strTitle, "Warning");
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Please enter the file type in the following format: *.doc");
    EXPECT_TRUE(Rows(*Results()).empty());
    EXPECT_EQ(ControlOf<QLabel>(Page(), 1244)->text(), "Total number of found files: 0");
    Edit(1218)->setText("*.doc");
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // With a valid type but no location, Find refuses again and no job is requested.
    Find();
    ASSERT_EQ(answerer.Seen().size(), 2u);
    EXPECT_EQ(answerer.Seen()[1].m_strText, "Please select any folder.");
    EXPECT_EQ(m_appData.m_nRequestedJob, CAppData::JOB_NONE);
}

TEST_F(SearchPageTest, FindListsTheFilesWithTheirColumnsAndTotals) {
    MakeTree();
    AddLocation(m_tree.Root());
    UserClick(*Control(1215));
    // With the pattern "*." all four files of the tree are found, including plain with its empty
    // type.
    Edit(1218)->setText("*.");
    Find();
    ASSERT_TRUE(WaitForIdle());
    EXPECT_EQ(ControlOf<QLabel>(Page(), 1244)->text(), "Total number of found files: 4");
    EXPECT_TRUE(Control(1244)->isVisible());
    std::vector<std::vector<QString>> arrRows = Rows(*Results());
    ASSERT_EQ(arrRows.size(), 4u);
    std::map<QString, std::vector<QString>> mapByName;
    for (std::size_t i = 0; i < arrRows.size(); ++i) {
        // The number column follows display order 1..4, whatever order the worker found the files
        // in. Rows are matched by name after that.
        EXPECT_EQ(arrRows[i][0], QString::number(i + 1));
        mapByName[arrRows[i][1]] = arrRows[i];
    }
    const QString strRoot = QString::fromStdString(m_tree.Root());
    EXPECT_EQ(mapByName["list.txt"], (std::vector<QString>{mapByName["list.txt"][0], "list.txt", "txt",
                                                           strRoot + "/b/", "1200", "03/03/24 12:00:00"}));
    // The type column is lower case even for the upper-case extension of Notes.DOC.
    EXPECT_EQ(mapByName["Notes.DOC"][2], "doc");
    EXPECT_EQ(mapByName["plain"][3], strRoot + "/b/a/");
    EXPECT_TRUE(Button(1224)->isEnabled());
    EXPECT_TRUE(Button(1217)->isEnabled());
}

TEST_F(SearchPageTest, HeaderClicksSortAndRememberTheDirection) {
    MakeTree();
    AddLocation(m_tree.Root());
    Find();
    ASSERT_TRUE(WaitForIdle());
    // Sizes 5, 40, 300 and 1200 sort as numbers; as text, 1200 would come before 300.
    ClickHeader(*Results(), 4);
    EXPECT_EQ(Column(*Results(), 4), (std::vector<QString>{"5", "40", "300", "1200"}));
    ClickHeader(*Results(), 4);
    EXPECT_EQ(Column(*Results(), 4), (std::vector<QString>{"1200", "300", "40", "5"}));
    // The header's sort indicator mirrors the model's sorted column and direction.
    const QHeaderView* pHeader = ControlOf<QTableView>(*m_pPage, 1219)->horizontalHeader();
    EXPECT_TRUE(pHeader->isSortIndicatorShown());
    EXPECT_EQ(pHeader->sortIndicatorSection(), 4);
    EXPECT_EQ(pHeader->sortIndicatorOrder(), Qt::DescendingOrder);
    ClickHeader(*Results(), 2);
    const std::vector<QString> arrTypes = Column(*Results(), 2);
    // The file with no extension has an empty type and sorts first.
    EXPECT_EQ(arrTypes, (std::vector<QString>{"", "doc", "doc", "txt"}));
    // Names sort without regard to case.
    ClickHeader(*Results(), 1);
    EXPECT_EQ(Column(*Results(), 1), (std::vector<QString>{"list.txt", "Notes.DOC", "plain", "report.doc"}));
    ClickHeader(*Results(), 5);
    // Date order ascending is Notes.DOC, list.txt, report.doc, plain.
    EXPECT_EQ(Column(*Results(), 1), (std::vector<QString>{"Notes.DOC", "list.txt", "report.doc", "plain"}));
    EXPECT_EQ(pHeader->sortIndicatorSection(), 5);
    EXPECT_EQ(pHeader->sortIndicatorOrder(), Qt::AscendingOrder);
    // A new search shows the table order; the date column, sorted last ascending, now sorts descending.
    Find();
    ASSERT_TRUE(WaitForIdle());
    // A new search hides the indicator. The remembered date-ascending state still makes the next
    // click on Date sort descending, which reverses the previous date order.
    EXPECT_FALSE(pHeader->isSortIndicatorShown());
    ClickHeader(*Results(), 5);
    EXPECT_EQ(Column(*Results(), 1), (std::vector<QString>{"plain", "report.doc", "list.txt", "Notes.DOC"}));
    // A click on the locations list's header sorts nothing.
    const std::vector<std::vector<QString>> arrBefore = Rows(*Results());
    ClickHeader(*Locations(), 0);
    EXPECT_EQ(Rows(*Results()), arrBefore);
}

TEST_F(SearchPageTest, DeleteRemovesExactlyTheSortedRowsChosen) {
    MakeTree();
    AddLocation(m_tree.Root());
    Find();
    ASSERT_TRUE(WaitForIdle());
    ClickHeader(*Results(), 4);
    ClickHeader(*Results(), 4);
    // Largest first: list.txt, report.doc, plain, Notes.DOC; the user picks the first and the third.
    SelectRows(*Results(), {0, 2});
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Yes"));
    // Deletion must act on the files shown at view rows 0 and 2, not on table rows 0 and 2.
    UserClick(*Button(1224));
    ASSERT_TRUE(WaitForIdle());
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Do you really want to delete selected file(s)?");
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("b/list.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("b/a/plain")));
    EXPECT_TRUE(std::filesystem::exists(m_tree.Path("report.doc")));
    EXPECT_TRUE(std::filesystem::exists(m_tree.Path("Notes.DOC")));
    // The two remaining rows are renumbered 1 and 2, while the total keeps the search's count of
    // 4.
    EXPECT_EQ(Column(*Results(), 0), (std::vector<QString>{"1", "2"}));
    std::vector<QString> arrNames = Column(*Results(), 1);
    std::sort(arrNames.begin(), arrNames.end());
    EXPECT_EQ(arrNames, (std::vector<QString>{"Notes.DOC", "report.doc"}));
    EXPECT_EQ(ControlOf<QLabel>(Page(), 1244)->text(), "Total number of found files: 4");
}

TEST_F(SearchPageTest, DeleteAsksFirstAndNeedsASelection) {
    MakeTree();
    AddLocation(m_tree.Root());
    Find();
    ASSERT_TRUE(WaitForIdle());
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // Delete with nothing selected shows only a prompt and asks for no confirmation.
    UserClick(*Button(1224));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strText, "Please select any file.");
    SelectRows(*Results(), {1});
    answerer.Queue(BoxAnswerer::Click("No"));
    // Answering No leaves all four rows and requests no job. The tree still has six entries: the
    // four files and the folders b and b/a.
    UserClick(*Button(1224));
    EXPECT_EQ(Rows(*Results()).size(), 4u);
    EXPECT_EQ(m_appData.m_nRequestedJob, CAppData::JOB_NONE);
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator(m_tree.Root()),
                            std::filesystem::recursive_directory_iterator()),
              6);
}

TEST_F(SearchPageTest, ButtonsStayDisabledWhileASearchRuns) {
    MakeTree();
    AddLocation(m_tree.Root());
    AddLocation(m_tree.Path("b"));
    // A location is selected, so only the running job can be what keeps Remove (1240) disabled.
    SelectRows(*Locations(), {0});
    // A location gone by the search's end makes the worker ask while the job still runs.
    std::filesystem::rename(m_tree.Path("b"), m_tree.Path("c"));
    BoxAnswerer answerer;
    std::map<int, bool> mapEnabled;
    // The handler runs while the box is up, so it records the button states in the middle of the
    // job before pressing Skip.
    answerer.Queue([&](QDialog& box) {
        for (const int nId : {1216, 1217, 1224, 1240, 1237}) {
            mapEnabled[nId] = Button(nId)->isEnabled();
        }
        BoxAnswerer::Click("Skip")(box);
    });
    Find();
    ASSERT_TRUE(answerer.WaitForAnswers(1));
    ASSERT_TRUE(WaitForIdle());
    // During the search only Add stays enabled. Remove and Empty list stay disabled despite the
    // selected location and return once the job ends.
    EXPECT_EQ(mapEnabled, (std::map<int, bool>{
                              {1216, true}, {1217, false}, {1224, false}, {1240, false}, {1237, false}}));
    EXPECT_TRUE(Button(1240)->isEnabled());
    EXPECT_TRUE(Button(1237)->isEnabled());
}

TEST_F(SearchPageTest, RemoveAndEmptyFollowTheSelectionWhileADeletionRuns) {
    MakeTree();
    AddLocation(m_tree.Root());
    Find();
    ASSERT_TRUE(WaitForIdle());
    SelectRows(*Results(), {0});
    // The file is gone by the time the worker comes to it: it asks while the deletion runs.
    const std::string strFirst = Rows(*Results())[0][3].toStdString() + Rows(*Results())[0][1].toStdString();
    std::filesystem::remove(strFirst);
    BoxAnswerer answerer;
    // The first answer confirms the deletion; the second handles the box the worker raises for the
    // missing file.
    answerer.Queue(BoxAnswerer::Click("Yes"));
    std::map<int, bool> mapEnabled;
    answerer.Queue([&](QDialog& box) {
        // The location is selected while the deletion is still running, to show that Remove reacts
        // at once.
        SelectRows(*Locations(), {0});
        for (const int nId : {1216, 1217, 1224, 1240, 1237}) {
            mapEnabled[nId] = Button(nId)->isEnabled();
        }
        BoxAnswerer::Click("Skip")(box);
    });
    UserClick(*Button(1224));
    ASSERT_TRUE(answerer.WaitForAnswers(2));
    ASSERT_TRUE(WaitForIdle());
    // Unlike during a search, Remove and Empty list follow the selection and the list while a
    // deletion runs; Find and Delete stay disabled.
    EXPECT_EQ(mapEnabled,
              (std::map<int, bool>{{1216, true}, {1217, false}, {1224, false}, {1240, true}, {1237, true}}));
}

TEST_F(SearchPageTest, LocationsAreAddedOnceAndRemovedByTheirRows) {
    // The folders five and Five differ only in case and are kept as two separate locations.
    for (const char* pszFolder : {"one", "two", "three", "four", "five", "Five"}) {
        m_tree.AddFolder(pszFolder);
    }
    BoxAnswerer answerer;
    for (const char* pszFolder : {"one", "two", "three", "four", "five", "Five"}) {
        AddLocation(m_tree.Path(pszFolder));
    }
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // Adding two again is refused with a box, and the list keeps its six rows.
    AddLocation(m_tree.Path("two"));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strText, "This folder is already in list");
    ASSERT_EQ(Rows(*Locations()).size(), 6u);
    EXPECT_EQ(Rows(*Locations())[1], (std::vector<QString>{"2", QString::fromStdString(m_tree.Path("two"))}));
    EXPECT_TRUE(Button(1237)->isEnabled());
    EXPECT_FALSE(Button(1240)->isEnabled());
    // Rows 1 and 3 hold two and four. Selecting them enables Remove, and the confirmation counts 2
    // items.
    SelectRows(*Locations(), {1, 3});
    EXPECT_TRUE(Button(1240)->isEnabled());
    answerer.Queue(BoxAnswerer::Click("Yes"));
    UserClick(*Button(1240));
    EXPECT_EQ(answerer.Seen()[1].m_strText, "Do you want to remove 2 item(s) from list?");
    EXPECT_EQ(Column(*Locations(), 0), (std::vector<QString>{"1", "2", "3", "4"}));
    // m_arrLocations keeps the remaining folders in the order they were added.
    EXPECT_EQ(m_appData.m_arrLocations, (std::vector<std::string>{m_tree.Path("one"), m_tree.Path("three"),
                                                                  m_tree.Path("five"), m_tree.Path("Five")}));
    EXPECT_FALSE(Button(1240)->isEnabled());
    answerer.Queue(BoxAnswerer::Click("No"));
    // Answering No to emptying the list keeps all four locations.
    UserClick(*Button(1237));
    EXPECT_EQ(m_appData.m_arrLocations.size(), 4u);
    answerer.Queue(BoxAnswerer::Click("Yes"));
    UserClick(*Button(1237));
    EXPECT_EQ(answerer.Seen()[3].m_strText, "Do you want to empty list?");
    EXPECT_TRUE(m_appData.m_arrLocations.empty());
    EXPECT_FALSE(Button(1240)->isEnabled());
    EXPECT_FALSE(Button(1237)->isEnabled());
}

TEST_F(SearchPageTest, TheRootIsAddedAsASlash) {
    // The root is stored as the single slash it was given.
    AddLocation("/");
    EXPECT_EQ(m_appData.m_arrLocations, std::vector<std::string>{"/"});
}

TEST_F(SearchPageTest, OnlyTheResultsAreaFollowsThePageSize) {
    // The Find button's rectangle is taken before the resize to show that it does not move.
    const QRect rectFind = Control(1217)->geometry();
    const QSize size = ScaledSize(QSize(700, 650));
    m_pPage->resize(size);
    const int nWidth = size.width();
    const int nHeight = size.height();
    // After the resize, the group 1147 and the results table stretch with the page. Delete and the
    // total label keep their sizes and are pinned to the bottom edge, Delete to the right edge as
    // well.
    EXPECT_EQ(Control(1147)->geometry(), QRect(ScaledPixelsX(6), ScaledPixelsY(300),
                                               nWidth - ScaledPixelsX(12), nHeight - ScaledPixelsY(310)));
    EXPECT_EQ(Control(1219)->geometry(), QRect(ScaledPixelsX(9), ScaledPixelsY(315),
                                               nWidth - ScaledPixelsX(18), nHeight - ScaledPixelsY(355)));
    EXPECT_EQ(Control(1224)->geometry(), QRect(nWidth - ScaledPixelsX(158), nHeight - ScaledPixelsY(39),
                                               ScaledPixelsX(150), ScaledPixelsY(25)));
    EXPECT_EQ(Control(1244)->geometry(),
              QRect(ScaledPixelsX(9), nHeight - ScaledPixelsY(39), ScaledPixelsX(200), ScaledPixelsY(25)));
    EXPECT_EQ(Control(1217)->geometry(), rectFind);
}

TEST_F(SearchPageTest, AddOpensTheChooserInTheHomeFolderOverTheMainWindow) {
    ChooserSeen seen;
    // The chooser is answered with the tree root, and its start folder and parent are recorded in
    // seen.
    ChooseFolderWhenAsked(m_tree.Root(), &seen);
    UserClick(*Button(1216));
    EXPECT_EQ(seen.m_strStartFolder, QDir::homePath());
    EXPECT_EQ(seen.m_pParent, &m_window);
    EXPECT_EQ(m_appData.m_arrLocations, std::vector<std::string>{m_tree.Root()});
}

TEST_F(SearchPageTest, BothListsCentreTheHeadingsTheirColumnsCentre) {
    const auto Alignment = [](QAbstractItemView& view, int nColumn) {
        return view.model()->headerData(nColumn, Qt::Horizontal, Qt::TextAlignmentRole).toInt();
    };
    // Converted to int so it can be compared with the int taken from headerData.
    const int nCentre = Qt::Alignment(Qt::AlignCenter).toInt();
    const int nLeft = Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter).toInt();
    EXPECT_EQ(Alignment(*Locations(), 0), nCentre);
    EXPECT_EQ(Alignment(*Locations(), 1), nCentre);
    EXPECT_EQ(Alignment(*Results(), 0), nCentre);
    for (int nColumn = 1; nColumn < 6; ++nColumn) {
        EXPECT_EQ(Alignment(*Results(), nColumn), nLeft) << nColumn;
    }
}

TEST_F(SearchPageTest, DatesAreTypedIntoPickersWithoutTheWeekday) {
    Choose(1221, "is between");
    for (const int nId : {1239, 1243}) {
        auto* pPicker = ControlOf<QDateTimeEdit>(Page(), nId);
        EXPECT_TRUE(pPicker->calendarPopup()) << nId;
        EXPECT_EQ(pPicker->alignment(), Qt::AlignRight | Qt::AlignVCenter) << nId;
        // Typing 2023 into the year section and 17 into the day section, then pressing Tab, must
        // give 17 March 2023. The shown text keeps the year and names no weekday.
        pPicker->setDate(QDate(2024, 3, 9));
        pPicker->setFocus();
        pPicker->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(pPicker, "2023");
        pPicker->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(pPicker, "17");
        QTest::keyClick(pPicker, Qt::Key_Tab);
        EXPECT_EQ(pPicker->date(), QDate(2023, 3, 17)) << nId;
        EXPECT_TRUE(pPicker->text().contains(QStringLiteral("2023"))) << pPicker->text().toStdString();
        EXPECT_FALSE(pPicker->text().contains(QLocale().dayName(5))) << pPicker->text().toStdString();
    }
}

// What the page has before a key is pressed.
enum class Before { Nothing, TypeChosen, LocationAdded, Searched, RowSelected };

// One key press in one focused control, the page state set up before it, and the outcome expected
// after it.
struct KeyCase {
    const char* m_pszName;
    Before m_before;
    // The control holding the focus when the key is pressed.
    int m_nFocusId;
    Qt::Key m_key;
    // The box the key brings up and the button that answers it; null for no box.
    const char* m_pszBoxText;
    const char* m_pszAnswer;
    // Once the key and any job it started are done: the rows of both lists, whether Delete is enabled,
    // and the caption the page gave the progress window (the template's while it has given none).
    int m_nLocations;
    int m_nResults;
    bool m_bDeleteEnabled;
    const char* m_pszProgressCaption;
};

// Gives each SearchPageTest instance a KeyCase through GetParam.
class SearchPageKeys : public SearchPageTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(SearchPageKeys, DoWhatTheFocusedControlDoes) {
    const KeyCase& c = GetParam();
    MakeTree();
    if (c.m_before == Before::TypeChosen) {
        UserClick(*Control(1215));
    }
    // Every stage from LocationAdded on adds the tree root; TypeChosen does not.
    if (c.m_before >= Before::LocationAdded) {
        AddLocation(m_tree.Root());
    }
    if (c.m_before >= Before::Searched) {
        Find();
        ASSERT_TRUE(WaitForIdle());
        // Waiting for the progress window to close as well keeps the search's window from being
        // taken for one the key opened.
        ASSERT_TRUE(WaitUntilProgressClosed());
    }
    if (c.m_before == Before::RowSelected) {
        SelectRows(*Results(), {0});
    }
    BoxAnswerer answerer;
    if (c.m_pszBoxText != nullptr) {
        answerer.Queue(BoxAnswerer::Click(QString::fromLatin1(c.m_pszAnswer)));
    }
    // With Add focused, the chooser is answered with the root, so Enter adds exactly one location.
    if (c.m_nFocusId == 1216) {
        ChooseFolderWhenAsked(m_tree.Root());
    }
    // The window must be active and the control must hold focus, otherwise the key would go
    // elsewhere; both are checked before the press.
    m_window.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == &m_window; }));
    Control(c.m_nFocusId)->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), Control(c.m_nFocusId));

    QTest::keyClick(QApplication::focusWidget(), c.m_key);

    // A job the key started has ended once its window has closed.
    ASSERT_TRUE(WaitUntilProgressClosed());
    // Exactly one box is seen when the case expects one, and none otherwise.
    ASSERT_EQ(answerer.Seen().size(), c.m_pszBoxText != nullptr ? 1u : 0u);
    if (c.m_pszBoxText != nullptr) {
        EXPECT_EQ(answerer.Seen()[0].m_strText, c.m_pszBoxText);
    }
    EXPECT_TRUE(m_pPage->isVisible());
    EXPECT_EQ(Rows(*Locations()).size(), static_cast<std::size_t>(c.m_nLocations));
    EXPECT_EQ(Rows(*Results()).size(), static_cast<std::size_t>(c.m_nResults));
    EXPECT_EQ(Button(1224)->isEnabled(), c.m_bDeleteEnabled);
    // The caption names the last job the page ran. Cases where no job ran keep the template's
    // caption.
    EXPECT_EQ(Page().ProgressWindow().windowTitle(), c.m_pszProgressCaption);
}

// Trace of DeleteKeyInTheResults: after a search, view row 0 is selected and Delete is pressed in
// the results table. The confirmation is answered Yes, leaving 3 of the 4 results and the deletion
// job's caption. EnterOnDeleteWithoutASelection uses the keypad Enter key rather than Return.
constexpr KeyCase KEY_CASES[] = {
    {"EnterInTheTypeEdit", Before::TypeChosen, 1218, Qt::Key_Return, nullptr, nullptr, 0, 0, false,
     "Chronowisp"},
    {"EscInTheTypeEdit", Before::TypeChosen, 1218, Qt::Key_Escape, nullptr, nullptr, 0, 0, false,
     "Chronowisp"},
    {"EnterOnAdd", Before::Nothing, 1216, Qt::Key_Return, nullptr, nullptr, 1, 0, false, "Chronowisp"},
    {"EnterOnFind", Before::LocationAdded, 1217, Qt::Key_Return, nullptr, nullptr, 1, 4, true,
     "Files Searching"},
    {"EnterOnEmptyList", Before::LocationAdded, 1237, Qt::Key_Return, "Do you want to empty list?", "Yes", 0,
     0, false, "Chronowisp"},
    {"EnterOnDeleteWithoutASelection", Before::Searched, 1224, Qt::Key_Enter, "Please select any file.", "Ok",
     1, 4, true, "Files Searching"},
    {"DeleteKeyInTheResults", Before::RowSelected, 1219, Qt::Key_Delete,
     "Do you really want to delete selected file(s)?", "Yes", 1, 3, true, "Deleting Files"},
    {"DeleteKeyInTheResultsWithoutASelection", Before::Searched, 1219, Qt::Key_Delete,
     "Please select any file.", "Ok", 1, 4, true, "Files Searching"},
    {"DeleteKeyBeforeAnySearch", Before::Nothing, 1219, Qt::Key_Delete, nullptr, nullptr, 0, 0, false,
     "Chronowisp"},
};

// Each instance is named after its case, so every name must stay a valid test name.
INSTANTIATE_TEST_SUITE_P(Cases, SearchPageKeys, testing::ValuesIn(KEY_CASES),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.m_pszName);
                         });

} // namespace
