/*
 * Tests the results list. It covers tips for cells cut short, header tips per section as columns
 * are resized and scrolled, tip wrapping, header clicks with the left button only, whole-row
 * selection and the refusal to edit cells. The fixture puts three rows in the results table,
 * refreshes the model, applies WIDTHS to the columns and shows the list at 450 by 200. TipAt sends
 * a tooltip event straight to the header's viewport and reads QToolTip's state after it. The
 * destructor hides any tip and waits for it to go, so no tip lingers into the next test.
 */
#include "ui/search/CCustomList.h"

#include "UserMouse.h"
#include "app/CAppData.h"
#include "ui/common/DialogUnits.h"
#include "ui/search/CResultsModel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

struct TipCase {
    int m_nX;
    const char* m_pszTip;
};

// The column edges fall at 30, 160, 205, 355, 430 and 580 pixels, so x = 29 lies in column 0 and x
// = 31 in column 1.
constexpr int WIDTHS[] = {30, 130, 45, 150, 75, 150};
const char* const TIPS[] = {"Number", "File Name", "File Type", "File Location", "File Size", "Date"};

class CustomListTest : public testing::Test {
protected:
    CustomListTest() {
        m_appData.m_results.AppendRow("a.txt", "txt", "03/07/10 14:05:09", "/home/", 1, {});
        m_appData.m_results.AppendRow("b.txt", "txt", "03/07/10 14:05:09", "/home/", 2, {});
        m_appData.m_results.AppendRow("c.txt", "txt", "03/07/10 14:05:09", "/home/", 3, {});
        m_model.Refresh();
        m_list.setModel(&m_model);
        // The loop relies on the model having no more columns than WIDTHS and TIPS have entries.
        for (int nColumn = 0; nColumn < m_model.columnCount(); ++nColumn) {
            m_list.setColumnWidth(nColumn, WIDTHS[nColumn]);
        }
        m_list.resize(450, 200);
        m_list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_list));
    }

    ~CustomListTest() override {
        QToolTip::hideText();
        EXPECT_TRUE(TipGoes());
    }

    // Whether the tip shown, if any, goes away; a tip leaves after a short delay.
    static bool TipGoes() {
        return QTest::qWaitFor([] { return !QToolTip::isVisible(); });
    }

    void SetAllTips() {
        m_list.EnableHeaderTips();
        for (int nColumn = 0; nColumn < m_model.columnCount(); ++nColumn) {
            EXPECT_TRUE(m_list.SetHeaderTip(nColumn, TIPS[nColumn]));
        }
    }

    QWidget& HeaderArea() const { return *m_list.horizontalHeader()->viewport(); }

    // The vertical middle of the header, at x pixels from its left edge.
    QPoint HeaderPoint(int nX) const { return {nX, HeaderArea().height() / 2}; }

    // The tip shown once the mouse rests at nX on the header; empty when none is shown.
    QString TipAt(int nX) {
        const QPoint pt = HeaderPoint(nX);
        QHelpEvent event(QEvent::ToolTip, pt, HeaderArea().mapToGlobal(pt));
        QApplication::sendEvent(&HeaderArea(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    QPoint CellCentre(int nRow, int nColumn) const {
        return m_list.visualRect(m_model.index(nRow, nColumn)).center();
    }

    QList<int> SelectedRows() const {
        QList<int> arrRows;
        for (const QModelIndex& index : m_list.selectionModel()->selectedRows()) {
            arrRows << index.row();
        }
        std::sort(arrRows.begin(), arrRows.end());
        return arrRows;
    }

    CAppData m_appData;
    CResultsModel m_model{m_appData};
    CCustomList m_list;
};

TEST_F(CustomListTest, ACellCutShortShowsItsWholeTextAsItsTipAndCutsInTheMiddle) {
    // A long folder holding markup, so it is cut short and shows whether the tip escapes the
    // markup.
    const std::string strFolder = "/home/user/projects/<b>archive</b> of the year two thousand/reports/";
    m_appData.m_results.AppendRow("d.txt", "txt", "03/07/10 14:05:09", strFolder, 4, {});
    m_model.Refresh();
    // The end of a path tells most; it stays in view.
    EXPECT_EQ(m_list.textElideMode(), Qt::ElideMiddle);
    const auto cellTip = [this](int nRow) {
        const QPoint pt = CellCentre(nRow, 3);
        QHelpEvent event(QEvent::ToolTip, pt, m_list.viewport()->mapToGlobal(pt));
        QApplication::sendEvent(m_list.viewport(), &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Row 3 is the appended row; column 3 holds the folder.
    const QString strTip = cellTip(3);
    // Shown as plain text, markup and all.
    EXPECT_TRUE(strTip.contains(QString::fromStdString(strFolder).toHtmlEscaped())) << strTip.toStdString();
    QToolTip::hideText();
    ASSERT_TRUE(TipGoes());
    // Row 0's short folder fits its cell, so it shows no tip.
    EXPECT_EQ(cellTip(0), QString());
}

TEST_F(CustomListTest, SetHeaderTipRefusesAColumnTheHeaderDoesNotHave) {
    m_list.EnableHeaderTips();
    // Only sections 0 to 5 exist; 6 and -1 are refused and leave no tip.
    EXPECT_FALSE(m_list.SetHeaderTip(6, "beyond"));
    EXPECT_FALSE(m_list.SetHeaderTip(-1, "before"));
    EXPECT_EQ(m_list.HeaderTip(6), "");
    EXPECT_TRUE(m_list.SetHeaderTip(5, "Date"));
    EXPECT_EQ(m_list.HeaderTip(5), "Date");
}

TEST_F(CustomListTest, TheSectionUnderTheMouseShowsItsTip) {
    SetAllTips();
    // Each x tests a point near a column edge or inside a column, following the edges of WIDTHS.
    const TipCase arrCases[] = {{5, "Number"},      {29, "Number"},     {31, "File Name"},
                                {159, "File Name"}, {161, "File Type"}, {206, "File Location"},
                                {360, "File Size"}, {440, "Date"}};
    for (const TipCase& c : arrCases) {
        EXPECT_EQ(TipAt(c.m_nX), c.m_pszTip) << "at x " << c.m_nX;
    }
}

TEST_F(CustomListTest, TipsFollowAResizedColumn) {
    SetAllTips();
    EXPECT_EQ(TipAt(80), "File Name");
    EXPECT_EQ(TipAt(235), "File Location");

    // Column 0 now spans 0 to 99, which moves the edges: 80 falls in Number, 235 in File Type (230
    // to 274) and 280 in File Location.
    m_list.setColumnWidth(0, 100);

    EXPECT_EQ(TipAt(80), "Number");
    EXPECT_EQ(TipAt(235), "File Type");
    EXPECT_EQ(TipAt(280), "File Location");
}

TEST_F(CustomListTest, TipsFollowAScrolledHeader) {
    SetAllTips();
    // Header x values move by the scroll: 5 maps to 105 in File Name, and 65 maps to 165 in File
    // Type.
    m_list.horizontalScrollBar()->setValue(100);
    EXPECT_EQ(TipAt(5), "File Name");
    EXPECT_EQ(TipAt(65), "File Type");
}

TEST_F(CustomListTest, ASectionWithoutATipHidesTheTipShown) {
    m_list.EnableHeaderTips();
    m_list.SetHeaderTip(1, "File Name");
    EXPECT_EQ(TipAt(80), "File Name");
    // Column 0 has no tip, so resting on it must hide the tip shown for column 1.
    TipAt(10);
    EXPECT_TRUE(TipGoes());
}

TEST_F(CustomListTest, NoTipsBeforeTheyAreEnabled) {
    m_list.SetHeaderTip(1, "File Name");
    EXPECT_EQ(TipAt(80), "");
}

TEST_F(CustomListTest, ALongTipWrapsAtBlanksWithinTheWidth) {
    SetAllTips();
    const QString strTip = "The folder that holds the file, ending with a slash";
    m_list.SetHeaderTip(3, strTip);

    const QString strShown = TipAt(206);

    const QStringList arrLines = strShown.split('\n');
    EXPECT_GE(arrLines.size(), 3);
    // Joining the lines with blanks gives back the tip, so breaks fall only at blanks and nothing
    // is lost.
    EXPECT_EQ(arrLines.join(' '), strTip);
    const QFontMetrics metrics(QToolTip::font());
    const int nMaxWidth = ScaledPixelsX(CCustomList::MAX_TIP_WIDTH);
    for (const QString& strLine : arrLines) {
        EXPECT_LE(metrics.horizontalAdvance(strLine), nMaxWidth) << strLine.toStdString();
    }
    // Greedy filling: the first line plus the next word would exceed the width.
    EXPECT_GT(metrics.horizontalAdvance(arrLines[0] + ' ' + arrLines[1].section(' ', 0, 0)), nMaxWidth)
        << "each line takes as many words as fit";
}

TEST_F(CustomListTest, AWordWiderThanATipKeepsALineOfItsOwn) {
    const QString strWord = "/home/user/projects/vetusweep/build/release/";
    ASSERT_GT(QFontMetrics(QToolTip::font()).horizontalAdvance(strWord),
              ScaledPixelsX(CCustomList::MAX_TIP_WIDTH));
    EXPECT_EQ(CCustomList::WrapTipText("In " + strWord + " now"), "In\n" + strWord + "\nnow");
    // A run of blanks collapses to one, and empty text stays empty.
    EXPECT_EQ(CCustomList::WrapTipText("File  Size"), "File Size");
    EXPECT_EQ(CCustomList::WrapTipText(""), "");
}

TEST_F(CustomListTest, OnlyTheLeftButtonReportsAHeaderClick) {
    QSignalSpy clicks(&m_list, &CCustomList::HeaderClicked);
    // Right and middle presses on section 1 must emit nothing.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        UserPress(HeaderArea(), HeaderPoint(80), button);
        UserRelease(HeaderArea(), HeaderPoint(80), button);
    }
    EXPECT_EQ(clicks.count(), 0);

    UserClickAt(HeaderArea(), HeaderPoint(80));
    UserPress(HeaderArea(), HeaderPoint(80), Qt::RightButton);
    UserRelease(HeaderArea(), HeaderPoint(80), Qt::RightButton);

    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1);
    // The header click only reports the section; the model stays unsorted.
    EXPECT_EQ(m_model.SortedColumn(), -1) << "the list does not sort by itself";
}

TEST_F(CustomListTest, ClicksSelectWholeRowsAndCtrlAddsRows) {
    UserClickAt(*m_list.viewport(), CellCentre(0, 2));
    UserClickAt(*m_list.viewport(), CellCentre(2, 4), Qt::ControlModifier);

    EXPECT_EQ(SelectedRows(), (QList<int>{0, 2}));
    // Every column of each selected row is selected, so the count is rows times columns.
    EXPECT_EQ(m_list.selectionModel()->selectedIndexes().size(), 2 * m_model.columnCount());
}

TEST_F(CustomListTest, NeitherADoubleClickNorF2EditsACell) {
    // Cells their model lets edit, so that only the list can refuse.
    QStandardItemModel model(2, 2);
    model.setItem(1, 1, new QStandardItem(QStringLiteral("cell")));
    ASSERT_TRUE(model.flags(model.index(1, 1)).testFlag(Qt::ItemIsEditable));
    m_list.setModel(&model);
    const QPoint ptCell = m_list.visualRect(model.index(1, 1)).center();

    QTest::mouseDClick(m_list.viewport(), Qt::LeftButton, {}, ptCell);
    EXPECT_EQ(m_list.findChild<QLineEdit*>(), nullptr);
    m_list.setCurrentIndex(model.index(1, 1));
    QTest::keyClick(&m_list, Qt::Key_F2);
    EXPECT_EQ(m_list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(model.item(1, 1)->text(), "cell");
    // The list goes back to m_model so it no longer uses the local model when that model is
    // destroyed at the end of the test.
    m_list.setModel(&m_model);
}

} // namespace
