/*
 * Drives the search page's results context menu as a user does. Each test builds files in a
 * temporary tree and searches it through the page. It then right-clicks rows or presses keys and
 * checks the menu's four actions, along with what they change on disk, on the clipboard and in the
 * list. ResultsMenuTest adds helpers over SearchPageTest to find the CResultsMenu child, its
 * actions by text, the selected rows and a file's row. The trash lands under the tree because
 * XDG_DATA_HOME points there while the fixture lives. COpenedUrls captures the folders opened when
 * no file manager answers.
 */
#include "COpenedUrls.h"
#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "SearchPageFixture.h"
#include "StrictCsv.h"
#include "ui/search/CResultsMenu.h"
#include "ui/search/FileManagerView.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

class ResultsMenuTest : public SearchPageTest {
protected:
    // The tree searched, every row listed.
    void Search() {
        // AddLocation queues the folder chooser's answer before clicking the button that opens it.
        // Find then starts the job, and both waits must pass before any row is read.
        AddLocation(m_tree.Root());
        Find();
        ASSERT_TRUE(WaitForIdle());
        ASSERT_TRUE(WaitUntilProgressClosed());
    }

    // Looked up on each call as a child of the page.
    CResultsMenu* Menu() { return m_pPage->findChild<CResultsMenu*>(); }

    // Text must match exactly, so the save action's name must be given with the Unicode ellipsis.
    // A miss records a failure and returns null.
    QAction* Action(const QString& strText) {
        for (QAction* pAction : Menu()->actions()) {
            if (pAction->text() == strText) {
                return pAction;
            }
        }
        ADD_FAILURE() << "no action " << strText.toStdString();
        return nullptr;
    }

    // Column 1 holds the names and is also where SelectRows clicks. The point is in viewport
    // coordinates.
    QPoint RowCentre(int nRow) { return Results()->visualRect(Results()->model()->index(nRow, 1)).center(); }

    // A right click on the row, where a user asks for the menu.
    void RightClickRow(int nRow) {
        // A press and a release at the same viewport point make up the click that opens the menu.
        UserPress(*Results()->viewport(), RowCentre(nRow), Qt::RightButton);
        UserRelease(*Results()->viewport(), RowCentre(nRow), Qt::RightButton);
    }

    // Clicks the action in the menu shown, as a user does.
    void ChooseFromMenu(const QString& strText) {
        ASSERT_TRUE(Menu()->isVisible());
        // actionGeometry is in the menu's own coordinates, and UserClickAt clicks in those same
        // coordinates.
        UserClickAt(*Menu(), Menu()->actionGeometry(Action(strText)).center());
    }

    std::vector<int> SelectedListRows() {
        std::vector<int> arrRows;
        for (const QModelIndex& index : Results()->selectionModel()->selectedRows()) {
            arrRows.push_back(index.row());
        }
        // selectedRows follows the order of selection, so the rows are sorted before any
        // comparison.
        std::sort(arrRows.begin(), arrRows.end());
        return arrRows;
    }

    std::vector<bool> ActionsEnabled() {
        std::vector<bool> arrEnabled;
        for (const char* pszText :
             {"Move to Trash", "Open Containing Folder", "Copy Path", "Save List As\u2026"}) {
            arrEnabled.push_back(Action(QString::fromUtf8(pszText))->isEnabled());
        }
        return arrEnabled;
    }

    // The row of the list showing that name.
    int ListRowOf(const QString& strName) {
        // Rows move with sorting and deletion, so a file's row is found by its name. An absent
        // name fails the check and yields the row count, one past the last row.
        const std::vector<QString> arrNames = Column(*Results(), 1);
        const auto it = std::find(arrNames.begin(), arrNames.end(), strName);
        EXPECT_NE(it, arrNames.end()) << strName.toStdString();
        return static_cast<int>(it - arrNames.begin());
    }

    // The home trash lies on the tree's file system.
    const EnvironmentScope m_dataHome{"XDG_DATA_HOME", m_tree.Path("data")};
};

TEST_F(ResultsMenuTest, OpensFromTheMouseTheMenuKeyAndShiftF10WithItsFourActions) {
    MakeTree();
    Search();
    RightClickRow(2);
    // The menu appears through the event loop, so the test waits for it instead of checking at
    // once.
    ASSERT_TRUE(QTest::qWaitFor([this] { return Menu()->isVisible(); }));
    std::vector<QString> arrTexts;
    for (const QAction* pAction : Menu()->actions()) {
        if (!pAction->isSeparator()) {
            arrTexts.push_back(pAction->text());
        }
    }
    EXPECT_EQ(arrTexts, (std::vector<QString>{"Move to Trash", "Open Containing Folder", "Copy Path",
                                              QString::fromUtf8("Save List As\u2026")}));
    // The menu opens at the click point itself, mapped to screen coordinates.
    EXPECT_EQ(Menu()->pos(), Results()->viewport()->mapToGlobal(RowCentre(2)));
    // The right click also selects the row under it.
    EXPECT_EQ(SelectedListRows(), std::vector<int>{2});
    EXPECT_EQ(Action("Copy Path")->shortcut(), QKeySequence(QKeySequence::Copy));
    EXPECT_EQ(Action(QString::fromUtf8("Save List As\u2026"))->shortcut(),
              QKeySequence(QKeySequence::SaveAs));
    // Trash has no shortcut, unlike Copy Path and Save List As, which use the platform's standard
    // sequences.
    EXPECT_TRUE(Action("Move to Trash")->shortcut().isEmpty());
    Menu()->hide();

    // From the keyboard the menu opens at the current row.
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                                         std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
        Results()->setFocus();
        QTest::keyClick(Results(), key, modifiers);
        EXPECT_TRUE(Menu()->isVisible()) << key;
        // The expected point is the centre of whichever row is current.
        const QRect rectRow = Results()->visualRect(Results()->currentIndex());
        EXPECT_EQ(Menu()->pos(), Results()->viewport()->mapToGlobal(rectRow.center())) << key;
        Menu()->hide();
    }
}

TEST_F(ResultsMenuTest, ActionsFollowTheSelectionAndTheRowsShown) {
    Results()->setFocus();
    QTest::keyClick(Results(), Qt::Key_Menu);
    // Before any search the list is empty, so every action is disabled, even Save List As.
    EXPECT_EQ(ActionsEnabled(), (std::vector<bool>{false, false, false, false})) << "no search yet";
    Menu()->hide();
    MakeTree();
    Search();
    QTest::keyClick(Results(), Qt::Key_Menu);
    // With rows listed but none selected, only saving the list applies.
    EXPECT_EQ(ActionsEnabled(), (std::vector<bool>{false, false, false, true})) << "rows, none selected";
    Menu()->hide();
    RightClickRow(1);
    // One selected row enables the three actions that work on the selection.
    EXPECT_EQ(ActionsEnabled(), (std::vector<bool>{true, true, true, true})) << "a row selected";
}

TEST_F(ResultsMenuTest, MoveToTrashMovesTheSelectedFilesWithTheirRecordsAndRemovesTheirRows) {
    MakeTree();
    Search();
    ClickHeader(*Results(), 4);
    // The second click on the size heading sorts it descending.
    ClickHeader(*Results(), 4);
    // Largest first: list.txt (1200), report.doc, plain (40), Notes.DOC.
    SelectRows(*Results(), {0, 2});
    // Rows 0 and 2 are list.txt and plain, 1200 + 40 = 1240 bytes, which the question shows as 1.2
    // KB. Right-clicking the selected row 2 keeps both rows selected.
    RightClickRow(2);
    BoxAnswerer answerer;
    // The confirmation's answer is queued before the box opens. The answerer then reports what
    // each box showed.
    answerer.Queue(BoxAnswerer::Click("Yes"));
    ChooseFromMenu("Move to Trash");
    ASSERT_TRUE(WaitForIdle());
    ASSERT_TRUE(WaitUntilProgressClosed());

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_strText,
              "Do you really want to move selected file(s) to the trash?\n2 files, 1.2 KB");
    EXPECT_EQ(Page().ProgressWindow().windowTitle(), "Moving Files to Trash");
    // Both files leave the tree for the trash's files folder with their sizes intact, and each
    // gets a .trashinfo record naming its former path.
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("b/list.txt")));
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("b/a/plain")));
    EXPECT_EQ(std::filesystem::file_size(m_tree.Path("data/Trash/files/list.txt")), 1200u);
    EXPECT_EQ(std::filesystem::file_size(m_tree.Path("data/Trash/files/plain")), 40u);
    EXPECT_TRUE(ReadBytes(m_tree.Path("data/Trash/info/list.txt.trashinfo"))
                    .starts_with("[Trash Info]\nPath=" + m_tree.Path("b/list.txt") + "\nDeletionDate="));
    // Row order after the deletion is not checked, so the names are sorted first.
    std::vector<QString> arrNames = Column(*Results(), 1);
    std::sort(arrNames.begin(), arrNames.end());
    EXPECT_EQ(arrNames, (std::vector<QString>{"Notes.DOC", "report.doc"}));
    // The found total stays at the search's count of 4, although two rows left the list.
    EXPECT_EQ(ControlOf<QLabel>(Page(), 1244)->text(), "Total number of found files: 4");
}

TEST_F(ResultsMenuTest, AFileReplacedSinceTheSearchIsRefusedWithTheFailurePrompt) {
    MakeTree();
    Search();
    // Another file under the listed name: made first, so it cannot take the listed file's inode.
    m_tree.AddFile("report.new", 300);
    // The replacement has 300 bytes, the same size as the listed report.doc, so only the file's
    // identity tells the two apart.
    std::filesystem::rename(m_tree.Path("report.new"), m_tree.Path("report.doc"));
    RightClickRow(ListRowOf("report.doc"));
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Yes"));
    bool bTrashEnabledWhileAsking = true;
    // The second box is the failure prompt. The trash action's state is read while it is open, and
    // then the file is skipped.
    answerer.Queue([this, &bTrashEnabledWhileAsking](QDialog& box) {
        bTrashEnabledWhileAsking = Action("Move to Trash")->isEnabled();
        BoxAnswerer::Click("Skip")(box);
    });
    ChooseFromMenu("Move to Trash");
    // The test waits until both boxes, the confirmation and the failure, have been answered.
    ASSERT_TRUE(answerer.WaitForAnswers(2, JOB_TIMEOUT_MS));
    ASSERT_TRUE(WaitForIdle());

    EXPECT_EQ(answerer.Seen()[1].m_strText.toStdString(),
              "File  \"" + m_tree.Path("report.doc") + "\" cannot be moved to the trash.");
    EXPECT_FALSE(bTrashEnabledWhileAsking) << "a second job beside the running one";
    // The replacement is untouched, nothing reached the trash, and all four rows stay.
    EXPECT_EQ(std::filesystem::file_size(m_tree.Path("report.doc")), 300u);
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("data/Trash/files/report.doc")));
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("data/Trash/info/report.doc.trashinfo")));
    EXPECT_EQ(Rows(*Results()).size(), 4u);
}

TEST_F(ResultsMenuTest, CopyPathPutsTheSelectedPathsOnTheClipboardAsTheirTextOnePerLine) {
    // One name holds a byte that is not valid UTF-8.
    const std::string arrNames[] = {"bad\xff name.txt", "plain.txt", "with space.txt"};
    for (const std::string& strName : arrNames) {
        m_tree.AddFile("sub/" + strName);
    }
    Search();
    // Sorting by name ascending gives the order the next check expects.
    ClickHeader(*Results(), 1);
    // The name that is no UTF-8 shows as the system decodes it.
    EXPECT_EQ(Column(*Results(), 1),
              (std::vector<QString>{QFile::decodeName("bad\xff name.txt"), "plain.txt", "with space.txt"}));
    SelectRows(*Results(), {0, 2});
    Results()->setFocus();
    // Ctrl+C on the list triggers Copy Path through its shortcut, without opening the menu.
    QTest::keyClick(Results(), Qt::Key_C, Qt::ControlModifier);

    const QMimeData* pCopied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(pCopied, nullptr);
    const std::string strFirst = m_tree.Path("sub/" + arrNames[0]);
    const std::string strThird = m_tree.Path("sub/" + arrNames[2]);
    // The text form decodes each path as QFile does and joins the paths with a newline, with none
    // after the last.
    EXPECT_EQ(pCopied->text(), QFile::decodeName(QByteArray::fromStdString(strFirst)) + "\n" +
                                   QFile::decodeName(QByteArray::fromStdString(strThird)));
    // The URLs keep the bytes exactly, for a file manager's paste.
    ASSERT_EQ(pCopied->urls().size(), 2);
    // The first URL's path is taken fully encoded and percent-decoded back to bytes, so the check
    // compares bytes, not text decoded from them.
    EXPECT_EQ(
        QByteArray::fromPercentEncoding(pCopied->urls()[0].path(QUrl::FullyEncoded).toLatin1()).toStdString(),
        strFirst);
    EXPECT_EQ(pCopied->urls()[1].toLocalFile().toStdString(), strThird);
}

TEST_F(ResultsMenuTest, SaveListAsWritesTheListInItsOrderAsCsvStartingInTheHomeFolder) {
    // A quote, a comma and a line break in the names exercise CSV quoting.
    for (const char* pszName : {"plain.txt", "quote\"and,comma.txt", "two\nlines.txt"}) {
        m_tree.AddFile(std::string("sub/") + pszName, 7);
    }
    Search();
    ClickHeader(*Results(), 1);
    // Two clicks sort the names descending.
    ClickHeader(*Results(), 1);
    RightClickRow(0);
    QString strProposed;
    const std::string strSaved = m_tree.Path("saved.csv");
    // Records the name the dialog proposes, then replaces it with the target file and accepts.
    AnswerFileDialog([&strProposed, &strSaved](QFileDialog& dialog) {
        strProposed = dialog.selectedFiles().value(0);
        dialog.selectFile(QString::fromStdString(strSaved));
        static_cast<QDialog&>(dialog).accept();
    });
    ChooseFromMenu(QString::fromUtf8("Save List As\u2026"));
    // The file is written after the dialog closes, so the test waits for it to appear.
    ASSERT_TRUE(QTest::qWaitFor([&strSaved] { return std::filesystem::exists(strSaved); }));

    EXPECT_EQ(strProposed, QDir::home().filePath("vetusweep-results.csv"));
    // The expected CSV is this header followed by each listed row's cells as shown, in list order.
    std::vector<std::vector<std::string>> arrExpected = {{"N", "Name", "Type", "Location", "Size", "Date"}};
    for (const std::vector<QString>& arrRow : Rows(*Results())) {
        arrExpected.emplace_back();
        for (const QString& strCell : arrRow) {
            arrExpected.back().push_back(strCell.toStdString());
        }
    }
    // The header plus the three files.
    ASSERT_EQ(arrExpected.size(), 4u);
    EXPECT_EQ(arrExpected[1][1], "two\nlines.txt") << "in the list's order, names descending";
    // ReadStrictCsv parses the file back, so the quoting of the quote, the comma and the line
    // break must round-trip exactly.
    EXPECT_EQ(ReadStrictCsv(ReadBytes(strSaved)), arrExpected);
}

TEST_F(ResultsMenuTest, AListThatCannotBeSavedIsReportedAndNoFileIsLeft) {
    MakeTree();
    Search();
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));
    // The folder does not exist, so the save fails. SaveList is called directly, without the
    // dialog.
    const QString strPath = QString::fromStdString(m_tree.Path("missing/list.csv"));
    EXPECT_FALSE(Page().SaveList(strPath));
    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen()[0].m_strText.startsWith("The list cannot be saved to \"" + strPath + "\": "))
        << answerer.Seen()[0].m_strText.toStdString();
    // A failed save creates no folder on the way.
    EXPECT_FALSE(std::filesystem::exists(m_tree.Path("missing")));
}

TEST_F(ResultsMenuTest, OpenContainingFolderOpensTheFolderOfTheRowClicked) {
    const COpenedUrls opener;
    MakeTree();
    Search();
    SelectRows(*Results(), {0});
    // Row 0 is selected before list.txt is right-clicked, and the folder opened is the clicked
    // row's folder, b, with a trailing slash.
    RightClickRow(ListRowOf("list.txt"));
    ChooseFromMenu("Open Containing Folder");
    // The tests' session bus has no file manager: the folder opens as the desktop opens folders.
    ASSERT_EQ(opener.Urls().size(), 1u);
    EXPECT_EQ(opener.Urls()[0].toLocalFile().toStdString(), m_tree.Path("b") + "/");
}

TEST_F(ResultsMenuTest, TheTotalsTipGivesTheSelectionsAndTheListsCountAndSize) {
    MakeTree();
    Search();
    const QLabel* pTotals = ControlOf<QLabel>(Page(), 1244);
    // With nothing selected the tip shows zero. The list's 300 + 5 + 1200 + 40 = 1545 bytes show
    // as 1.5 KB.
    EXPECT_EQ(pTotals->toolTip(), "Selected: 0 files, 0 B\nListed: 4 files, 1.5 KB");
    // One click sorts by size ascending, so row 0 is Notes.DOC and row 2 is report.doc.
    ClickHeader(*Results(), 4);
    // report.doc (300) and Notes.DOC (5).
    SelectRows(*Results(), {2, 0});
    EXPECT_EQ(pTotals->toolTip(), "Selected: 2 files, 305 B\nListed: 4 files, 1.5 KB");
}

} // namespace
