// Every text of every window fits its control, whatever the desktop's font: the main window with its five
// pages, the progress window, the three boxes, the password prompt and the tray menu, built anew in each
// font of the table. The same tests run again at device pixel ratio 2.
#include "TempTree.h"
#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "engine/CScanEntriesThread.h"
#include "ui/common/CAnswerBox.h"
#include "ui/common/CAnswerBoxFull.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/CMessageBox.h"
#include "ui/common/CPage.h"
#include "ui/progress/CWindowProgressUnDelete.h"
#include "ui/search/CCustomList.h"
#include "ui/search/CWindowWiperEntries.h"
#include "ui/search/DatePickerFormat.h"
#include "ui/settings/CCheckPassword.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/CTrayMenu.h"
#include "ui/shell/CWindowLeftPanel.h"
#include "ui/shell/PageKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A test name and the point size to use.
struct FontCase {
    const char* m_pszName;
    double m_dPoints;
};

// Debian's desktop font at the size the templates were drawn for, and at the sizes desktops use.
const FontCase FONT_CASES[] = {{"Points8", 8}, {"Points9", 9}, {"Points10", 10}, {"Points11", 11}};

// Every page the main window shows; EveryPageOfTheMainWindow visits each one.
const int PAGE_KEYS[] = {PAGE_SETTINGS, PAGE_DELETE_FILES, PAGE_ABOUT, PAGE_HELP, PAGE_CHECK_UPDATES};

// Where a tray menu entry's text starts: right of the strip, the picture and the highlight's gap.
constexpr int TRAY_TEXT_LEFT = CTrayMenu::STRIP_WIDTH + 1 + CTrayMenu::ICON_WIDTH + 4;

// Class name, object name, and the owning window's object name and title, used to name a control
// in failure messages.
std::string Describe(const QWidget& control) {
    return QStringLiteral("%1 %2 in %3")
        .arg(QString::fromLatin1(control.metaObject()->className()), control.objectName(),
             control.window()->objectName() + QLatin1Char(' ') + control.window()->windowTitle())
        .toStdString();
}

// A push button's text needs its width plus the style's margin and frame, as the style sizes buttons.
QSize PushButtonTextNeed(const QPushButton& button) {
    // For a 60-pixel text, a button margin of 6 and a frame of 2, the need is 60 + 6 + 2 * 2 = 70
    // pixels across, and the font height plus 4 from top to bottom.
    const QStyle* pStyle = button.style();
    const int nMargin = pStyle->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &button);
    const int nFrame = 2 * pStyle->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &button);
    const QFontMetrics metrics = button.fontMetrics();
    return {metrics.horizontalAdvance(button.text()) + nMargin + nFrame, metrics.height() + nFrame};
}

// The edit-field sub-control is the area the current text is drawn in, without the arrow.
QRect ComboTextRect(const QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    option.editable = list.isEditable();
    return list.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &list);
}

// The widest item text in pixels; an empty list gives 0.
int WidestItem(const QComboBox& list) {
    int nWidest = 0;
    for (int i = 0; i < list.count(); ++i) {
        nWidest = std::max(nWidest, list.fontMetrics().horizontalAdvance(list.itemText(i)));
    }
    return nWidest;
}

// The widest text the picker shows in a year: each month on a two-digit day, at the latest hour.
int WidestPickerText(const QDateTimeEdit& picker, const QLocale& locale, const QString& strFormat) {
    int nWidest = 0;
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        // Day 28 exists in every month, so each date is valid and still has two digits.
        const QDateTime dt(QDate(2026, nMonth, 28), QTime(23, 58, 58));
        nWidest = std::max(nWidest, picker.fontMetrics().horizontalAdvance(locale.toString(dt, strFormat)));
    }
    return nWidest;
}

// The item view keeps a focus frame's margin and a pixel on either side of a cell's text.
int CellTextNeed(const QWidget& list, const QString& strText) {
    // With a focus frame margin of 2, each side keeps 3 pixels, so a 50-pixel text needs 56.
    const int nMargin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    return list.fontMetrics().horizontalAdvance(strText) + 2 * nMargin;
}

// Width and height are checked separately, so a failure says which way the text is cut.
void ExpectFits(const QWidget& control, QSize sizeNeeded, const QSize& sizeHad, const QString& strText) {
    EXPECT_LE(sizeNeeded.width(), sizeHad.width())
        << Describe(control) << " cuts \"" << strText.toStdString() << "\" across";
    EXPECT_LE(sizeNeeded.height(), sizeHad.height())
        << Describe(control) << " cuts \"" << strText.toStdString() << "\" from top to bottom";
}

void ExpectLabelFits(const QLabel& label) {
    // Wrapped labels, labels showing a picture and empty labels are skipped, since their size hint
    // is not the one-line text they must hold.
    if (!label.wordWrap() && label.pixmap().isNull() && !label.text().isEmpty()) {
        ExpectFits(label, label.sizeHint(), label.size(), label.text());
    }
}

void ExpectListFits(const CCustomList& list) {
    const QHeaderView& header = *list.horizontalHeader();
    for (int nColumn = 0; nColumn < header.count(); ++nColumn) {
        const QString strHeading = list.model()->headerData(nColumn, Qt::Horizontal).toString();
        // A heading needs the same cell margins as any cell; CellTextNeed measures it with the
        // header's own font.
        EXPECT_LE(CellTextNeed(header, strHeading), header.sectionSize(nColumn))
            << Describe(list) << " cuts the heading " << strHeading.toStdString();
    }
    // The first column must hold a six-digit row number.
    EXPECT_LE(CellTextNeed(list, QStringLiteral("100000")), list.columnWidth(0))
        << Describe(list) << " cuts the row number 100000";
}

void ExpectTextsFit(const QWidget& window) {
    // findChildren searches all descendants, so controls inside frames and sub-widgets are checked
    // too.
    for (const QLabel* pLabel : window.findChildren<QLabel*>()) {
        ExpectLabelFits(*pLabel);
    }
    for (const QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
        // Check boxes and radio buttons are measured by their size hints and push buttons by
        // PushButtonTextNeed; other buttons, such as tool buttons, are not checked.
        if (qobject_cast<const QCheckBox*>(pButton) != nullptr ||
            qobject_cast<const QRadioButton*>(pButton) != nullptr) {
            ExpectFits(*pButton, pButton->sizeHint(), pButton->size(), pButton->text());
        } else if (const auto* pPush = qobject_cast<const QPushButton*>(pButton)) {
            ExpectFits(*pPush, PushButtonTextNeed(*pPush), pPush->size(), pPush->text());
        }
    }
    for (const QComboBox* pList : window.findChildren<QComboBox*>()) {
        const QRect rectText = ComboTextRect(*pList);
        // The widest item must fit the text area across, and the font's ascent from top to bottom;
        // the message shows the first item's text.
        ExpectFits(*pList, QSize(WidestItem(*pList), pList->fontMetrics().ascent()), rectText.size(),
                   pList->itemText(0));
    }
    for (const QDateTimeEdit* pPicker : window.findChildren<QDateTimeEdit*>()) {
        // Measured in the picker's own locale and display format.
        const int nWidest = WidestPickerText(*pPicker, pPicker->locale(), pPicker->displayFormat());
        ExpectFits(*pPicker, QSize(nWidest, pPicker->fontMetrics().ascent()),
                   DatePickerTextRect(*pPicker).size(), pPicker->text());
    }
    for (const CGroupFrame* pFrame : window.findChildren<CGroupFrame*>()) {
        // The caption's right edge must stay inside the frame.
        EXPECT_LE(pFrame->CaptionRect().right(), pFrame->width()) << Describe(*pFrame) << " cuts its caption";
    }
    for (const CCustomList* pList : window.findChildren<CCustomList*>()) {
        ExpectListFits(*pList);
    }
}

// The lines of frame, two pixels thick, as rectangles of its parent.
std::vector<QRect> FrameLines(const CGroupFrame& frame) {
    // For a frame at (10, 20), 100 by 50, with TopLineY 6: the top line runs at y 26 and the
    // bottom line at y 68, both x 10 to 109, and the side lines run from y 26 for 69 - 26 = 43
    // pixels.
    const QRect rect = frame.geometry();
    const int nTop = rect.top() + frame.TopLineY();
    return {QRect(rect.left(), nTop, rect.width(), 2), QRect(rect.left(), rect.bottom() - 1, rect.width(), 2),
            QRect(rect.left(), nTop, 2, rect.bottom() - nTop),
            QRect(rect.right() - 1, nTop, 2, rect.bottom() - nTop)};
}

// No control lies on a frame's line or its caption, and no two controls lie on each other.
void ExpectNothingCovered(const QWidget& parent) {
    std::vector<const QWidget*> arrControls;
    std::vector<const CGroupFrame*> arrFrames;
    // Only direct children are compared, since geometries are in the parent's coordinates; frames
    // are collected apart and child windows are left out.
    for (const QWidget* pChild : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (const auto* pFrame = qobject_cast<const CGroupFrame*>(pChild)) {
            arrFrames.push_back(pFrame);
        } else if (!pChild->isWindow()) {
            arrControls.push_back(pChild);
        }
    }
    for (const CGroupFrame* pFrame : arrFrames) {
        std::vector<QRect> arrLines = FrameLines(*pFrame);
        // The caption rectangle is in the frame's own coordinates, so it is moved into the
        // parent's.
        arrLines.push_back(pFrame->CaptionRect().translated(pFrame->pos()));
        for (const QWidget* pControl : arrControls) {
            for (const QRect& rectLine : arrLines) {
                EXPECT_FALSE(pControl->geometry().intersects(rectLine))
                    << Describe(*pControl) << " lies on a line of " << Describe(*pFrame);
            }
        }
    }
    // Each unordered pair of controls is compared once.
    for (std::size_t i = 0; i < arrControls.size(); ++i) {
        for (std::size_t j = i + 1; j < arrControls.size(); ++j) {
            EXPECT_FALSE(arrControls[i]->geometry().intersects(arrControls[j]->geometry()))
                << Describe(*arrControls[i]) << " and " << Describe(*arrControls[j]) << " overlap";
        }
    }
}

class WindowFit : public testing::TestWithParam<FontCase> {
protected:
    // The application font is saved before the parameter's size replaces it, and restored in the
    // destructor so later tests run with the font they expect.
    WindowFit() : m_fontBefore(QApplication::font()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(GetParam().m_dPoints);
        QApplication::setFont(font);
        m_appData.m_strInstallDir = m_install.Root() + "/";
    }

    ~WindowFit() override { QApplication::setFont(m_fontBefore); }

    // Returns the window shown and exposed on screen, so sizes and layouts are final before the
    // checks.
    std::unique_ptr<CMainWindow> OpenMainWindow() {
        auto pWindow = std::make_unique<CMainWindow>(m_appData);
        pWindow->InitializeMainWindow();
        pWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pWindow.get()));
        return pWindow;
    }

    // Declared first, so it is saved before the other members are built.
    const QFont m_fontBefore;
    TempTree m_install;
    CAppData m_appData;
};

TEST_P(WindowFit, EveryPageOfTheMainWindow) {
    const auto pWindow = OpenMainWindow();
    // The totals line at the largest count a search reaches.
    m_appData.m_nFoundCount = CScanEntriesThread::RESULT_LIMIT;
    pWindow->findChild<CWindowWiperEntries*>()->RefreshResults();
    for (const int nKey : PAGE_KEYS) {
        SCOPED_TRACE(nKey);
        // The tests treat 0 as a successful page switch.
        ASSERT_EQ(pWindow->ShowPage(nKey), 0);
        // Lets the page switch and its layout finish before measuring.
        QApplication::processEvents();
        CPage* pPage = nullptr;
        // The last visible page found is the one checked.
        for (CPage* pCandidate : pWindow->findChildren<CPage*>()) {
            pPage = pCandidate->isVisible() ? pCandidate : pPage;
        }
        ASSERT_NE(pPage, nullptr);
        // The least room the window gives a page; the test screen may be too small for the whole window.
        pPage->resize(pPage->PreferredSize());
        ExpectTextsFit(*pPage);
        ExpectNothingCovered(*pPage);
    }
}

TEST_P(WindowFit, TheNavigationPanelAtItsFirstWidth) {
    const auto pWindow = OpenMainWindow();
    auto* pPanel = pWindow->findChild<CWindowLeftPanel*>();
    const auto* pTree = pPanel->findChild<QTreeWidget*>();
    for (const int nGroup : {CWindowLeftPanel::GROUP_TOOLS, CWindowLeftPanel::GROUP_HELP}) {
        // Each group puts its own items into the tree, so both groups are measured.
        pPanel->ShowGroup(nGroup);
        for (int i = 0; i < pTree->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* pItem = pTree->topLevelItem(i);
            const QRect rectItem = pTree->visualItemRect(pItem);
            // An item's text ends at the item's left edge plus the text and its cell margins,
            // which must lie within the viewport.
            const int nTextRight = rectItem.left() + CellTextNeed(*pTree, pItem->text(0));
            EXPECT_LE(nTextRight, pTree->viewport()->width()) << pItem->text(0).toStdString();
        }
    }
}

TEST_P(WindowFit, TheProgressWindow) {
    const auto pWindow = OpenMainWindow();
    // The progress window is checked without being shown.
    const QWidget& progress = pWindow->findChild<CWindowWiperEntries*>()->ProgressWindow();
    ExpectTextsFit(progress);
    ExpectNothingCovered(progress);
}

TEST_P(WindowFit, TheThreeBoxes) {
    const QString strText =
        QStringLiteral("Cannot delete the file \"/home/user/a rather long folder name/and a "
                       "file.txt\". Access is denied. Do you want to go on?");
    // All five buttons are given, so the box lays out its fullest row.
    const ChoiceButtons buttons{{true, true, true, true, true},
                                {"Retry", "Ignore", "Cancel", "Skip", "Skip all"}};
    const CMessageBox notice(nullptr, QStringLiteral("Warning"), QStringLiteral("Caption"), strText,
                             IDI_BOX_EXCLAMATION);
    const CAnswerBox question(nullptr, QStringLiteral("Warning"), QString(), strText, IDI_BOX_QUESTION);
    const CAnswerBoxFull choice(nullptr, QStringLiteral("Warning"), QString(), strText, IDI_BOX_EXCLAMATION,
                                buttons);
    for (const QDialog* pBox : std::initializer_list<const QDialog*>{&notice, &question, &choice}) {
        SCOPED_TRACE(pBox->objectName().toStdString());
        ExpectTextsFit(*pBox);
        // The box text lives in a QTextEdit found by its object name.
        const auto* pText = pBox->findChild<QTextEdit*>(QStringLiteral("151"));
        ASSERT_NE(pText, nullptr);
        // One pixel of slack is allowed between the document's height and the control's.
        EXPECT_LE(pText->document()->size().height(), pText->height() + 1) << "the box cuts its text";
        ExpectNothingCovered(*pBox);
    }
}

TEST_P(WindowFit, ThePasswordPrompt) {
    // The prompt is checked without being shown.
    const CCheckPassword prompt(m_appData);
    ExpectTextsFit(prompt);
    ExpectNothingCovered(prompt);
}

TEST_P(WindowFit, TheTrayMenu) {
    const auto pWindow = OpenMainWindow();
    const CTrayMenu& menu = *pWindow->findChild<CTrayMenu*>();
    const QFontMetrics metrics = menu.fontMetrics();
    for (int i = 0; i < static_cast<int>(menu.Items().size()); ++i) {
        const CTrayMenuItem& item = menu.Items()[static_cast<std::size_t>(i)];
        // Separators and banners carry no text to fit.
        if (item.m_bSeparator || item.m_bBanner) {
            continue;
        }
        const QRect rectItem = menu.ItemRect(i);
        // Each entry's text starts at TRAY_TEXT_LEFT and must end inside the entry's rectangle.
        EXPECT_LE(TRAY_TEXT_LEFT + metrics.horizontalAdvance(item.m_strText), rectItem.width())
            << item.m_strText.toStdString();
        EXPECT_LE(metrics.height(), rectItem.height()) << item.m_strText.toStdString();
    }
}

// Test names come from m_pszName, so each must be unique.
INSTANTIATE_TEST_SUITE_P(Fonts, WindowFit, testing::ValuesIn(FONT_CASES),
                         [](const testing::TestParamInfo<FontCase>& info) { return info.param.m_pszName; });

// A font too large for the screen still leaves a window the user can fit on it, frame and all.
TEST(ScreenFit, TheLeastSizeNeverExceedsTheScreen) {
    // Saved here and restored at the end, so later tests keep their font.
    const QFont fontBefore = QApplication::font();
    QFont font(QStringLiteral("DejaVu Sans"));
    // At 20 points the Delete Files page asks for more height than the screen has.
    font.setPointSize(20);
    QApplication::setFont(font);
    TempTree install;
    CAppData appData;
    appData.m_strInstallDir = install.Root() + "/";
    {
        CMainWindow window(appData);
        window.InitializeMainWindow();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(window.ShowPage(PAGE_DELETE_FILES), 0);
        // The frame size is what the window manager adds around the client area.
        const QSize sizeFrame = window.frameGeometry().size() - window.size();
        const QSize sizeScreen = window.screen()->availableGeometry().size();
        const QSize sizePage = window.findChild<CWindowWiperEntries*>()->PreferredSize();
        // The page alone asks for more than the screen has.
        EXPECT_GT(sizePage.height(), sizeScreen.height());
        // The window's minimum size plus its frame must fit the screen's available area in both
        // directions.
        EXPECT_LE(window.minimumWidth() + sizeFrame.width(), sizeScreen.width());
        EXPECT_LE(window.minimumHeight() + sizeFrame.height(), sizeScreen.height());
    }
    QApplication::setFont(fontBefore);
}

// Every input and list of a window has a name of its own for screen readers and accessibility tools.
void ExpectInputsNamed(const QWidget& window) {
    QStringList arrNames;
    // All descendants are searched, so inputs inside frames count as well.
    for (const QWidget* pControl : window.findChildren<QWidget*>()) {
        const bool bInput = qobject_cast<const QLineEdit*>(pControl) != nullptr ||
                            qobject_cast<const QComboBox*>(pControl) != nullptr ||
                            qobject_cast<const QAbstractSpinBox*>(pControl) != nullptr ||
                            qobject_cast<const QTextEdit*>(pControl) != nullptr ||
                            qobject_cast<const QPlainTextEdit*>(pControl) != nullptr ||
                            (qobject_cast<const QAbstractItemView*>(pControl) != nullptr &&
                             qobject_cast<const QHeaderView*>(pControl) == nullptr);
        // Parts of another control (a drop-down list's popup, a picker's line) are named by their owner.
        const bool bOwnControl = pControl->window() == &window && pControl->parentWidget() != nullptr &&
                                 qobject_cast<const QAbstractSpinBox*>(pControl->parentWidget()) == nullptr &&
                                 qobject_cast<const QComboBox*>(pControl->parentWidget()) == nullptr;
        // A parent must exist and must not be a spin box or combo box, so inner parts such as a
        // picker's line edit are skipped.
        if (bInput && bOwnControl) {
            EXPECT_FALSE(pControl->accessibleName().isEmpty()) << Describe(*pControl) << " has no name";
            arrNames.append(pControl->accessibleName());
        }
    }
    // Missing names are already reported above, so they are dropped before the duplicate check.
    arrNames.removeAll(QString());
    // A set built from the names is smaller than the list exactly when a name repeats.
    EXPECT_EQ(arrNames.size(), QSet<QString>(arrNames.begin(), arrNames.end()).size())
        << arrNames.join(QLatin1Char(',')).toStdString();
}

TEST(AccessibleNames, EveryInputAndListHasItsCaption) {
    TempTree install;
    CAppData appData;
    appData.m_strInstallDir = install.Root() + "/";
    // The window is never shown; names are checked on the built controls alone.
    CMainWindow window(appData);
    window.InitializeMainWindow();
    ExpectInputsNamed(window);
    const CCheckPassword prompt(appData);
    ExpectInputsNamed(prompt);
}

// The date pickers show a whole date in every language Qt knows.
TEST(DatePickerFit, EveryLocaleShowsItsLongestDateWhole) {
    TempTree install;
    CAppData appData;
    appData.m_strInstallDir = install.Root() + "/";
    // The Delete Files page is built by itself with no parent window.
    CWindowWiperEntries page(appData, nullptr);
    const auto* pPicker = page.findChild<QDateTimeEdit*>(QStringLiteral("1239"));
    ASSERT_NE(pPicker, nullptr);
    // The room is measured once, with the picker's current font.
    const int nRoom = DatePickerTextRect(*pPicker).width();
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        // FittingDateFormat picks the format for each locale, and the widest date it shows in that
        // locale must fit the room.
        const QString strFormat = FittingDateFormat(*pPicker, locale);
        EXPECT_LE(WidestPickerText(*pPicker, locale, strFormat), nRoom)
            << locale.name().toStdString() << " " << strFormat.toStdString();
    }
}

} // namespace
