/*
 * Tests a tray popup menu built from two names: the list of entries, their vertical layout and
 * widths, the painted banner, side strip, separators and highlight, choosing by keys and pointer,
 * and where the popup opens. The fixture builds a fresh menu for each test and spies on its
 * CommandChosen signal, so a test can check both how many commands were emitted and which ones.
 * Paint tests render the widget into an RGB32 image and compare pixels with palette colours
 * exactly, or with the gradient ends within a slack. Tests that send keys or pointer events call
 * Open first, so the popup is exposed before events reach it.
 */
#include "ui/shell/CTrayMenu.h"

#include "UserMouse.h"

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The two ends of the gradient shared by the banner and the strip. The dark end sits at the
// banner's left and the strip's top, and the light end at the banner's right and the strip's
// bottom.
const QColor GRADIENT_DARK(30, 30, 136);
const QColor GRADIENT_LIGHT(129, 129, 255);

// Whether two colours differ by at most nSlack in each channel: gradients are dithered by some paint
// engines.
bool Near(QRgb rgb, const QColor& colour, int nSlack = 4) {
    // Each channel is compared on its own. For example, qRgb(32, 28, 140) is near GRADIENT_DARK
    // with the default slack, because it differs by 2, 2 and 4.
    return std::abs(qRed(rgb) - colour.red()) <= nSlack && std::abs(qGreen(rgb) - colour.green()) <= nSlack &&
           std::abs(qBlue(rgb) - colour.blue()) <= nSlack;
}

// Both edges of rect are included, since QRect's right() and bottom() are inclusive. Only exact
// matches count, so antialiased pixels at the edge of glyphs are left out. A pixel of an RGB32
// image carries alpha 0xff, which equals QColor::rgb() of an opaque colour.
int CountPixels(const QImage& image, const QRect& rect, const QColor& colour) {
    int nCount = 0;
    for (int nY = rect.top(); nY <= rect.bottom(); ++nY) {
        for (int nX = rect.left(); nX <= rect.right(); ++nX) {
            nCount += image.pixel(nX, nY) == colour.rgb() ? 1 : 0;
        }
    }
    return nCount;
}

class TrayMenuTest : public testing::Test {
protected:
    // The popup opened, as its owner opens it.
    CTrayMenu& Open() {
        // Waits for the window to be exposed, so that later key clicks and pointer moves reach a
        // mapped popup. The test at the end of this file relies on this point: the popup's bottom
        // left lands at (300, 399).
        m_menu.ShowAt(QPoint(300, 400));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_menu));
        return m_menu;
    }

    QImage Picture() {
        // Rendering does not need the popup to be shown, so the paint tests that never call Open
        // still get a full picture.
        QImage image(m_menu.size(), QImage::Format_RGB32);
        m_menu.render(&image);
        return image;
    }

    // The popup's inner top left corner, from which the entries are laid out.
    QPoint Origin() const { return m_menu.ItemRect(0).topLeft(); }

    // The search starts at index 1, so the banner, which carries CMD_FIRST_PRODUCT as its command,
    // is never returned. An unknown command yields Items().size(). For example,
    // CMD_OPEN_MAIN_WINDOW yields 3.
    int PositionOf(int nCommand) const {
        const auto& arrItems = m_menu.Items();
        return static_cast<int>(
            std::find_if(arrItems.begin() + 1, arrItems.end(),
                         [nCommand](const CTrayMenuItem& item) { return item.m_nCommand == nCommand; }) -
            arrItems.begin());
    }

    // The two names become the entries at positions 1 and 13. The spy is declared after the menu,
    // so it is built after the menu and destroyed before it.
    CTrayMenu m_menu{QStringLiteral("Quimbly Disk Mapper"), QStringLiteral("Quimbly Folder Mirror"), nullptr};
    QSignalSpy m_spyChosen{&m_menu, &CTrayMenu::CommandChosen};
};

// The full expected layout: a banner with no text, the two name entries at either end, and
// separators between the groups of commands. m_bHasIcon must be true exactly when the icon id is
// non-zero.
TEST_F(TrayMenuTest, HoldsTheEntriesInOrder) {
    struct Row {
        const char* m_pszText;
        int m_nCommand;
        bool m_bBanner;
        bool m_bSeparator;
        int m_nIcon;
        bool m_bProduct;
    };
    const Row arrRows[] = {
        {"", CTrayMenu::CMD_FIRST_PRODUCT, true, false, 0, false},
        {"Quimbly Disk Mapper", 81, false, false, 0, true},
        {"", 0, false, true, 0, false},
        {"Open Main Window", 306, false, false, 90, false},
        {"", 0, false, true, 0, false},
        {"Lock/Unlock", 64, false, false, 92, false},
        {"", 0, false, true, 0, false},
        {"About", 300, false, false, 87, false},
        {"Help", 301, false, false, 89, false},
        {"Check the latest version", 308, false, false, 94, false},
        {"", 0, false, true, 0, false},
        {"Exit", 303, false, false, 88, false},
        {"", 0, false, true, 0, false},
        {"Quimbly Folder Mirror", 82, false, false, 0, true},
    };
    const auto& arrItems = m_menu.Items();
    // Asserted rather than expected, so the loop below never indexes past arrRows.
    ASSERT_EQ(arrItems.size(), std::size(arrRows));
    for (std::size_t i = 0; i < arrItems.size(); ++i) {
        SCOPED_TRACE(i);
        const CTrayMenuItem& item = arrItems[i];
        EXPECT_EQ(item.m_strText, arrRows[i].m_pszText);
        EXPECT_EQ(item.m_nCommand, arrRows[i].m_nCommand);
        EXPECT_EQ(item.m_bBanner, arrRows[i].m_bBanner);
        EXPECT_EQ(item.m_bSeparator, arrRows[i].m_bSeparator);
        EXPECT_EQ(item.m_nIconBitmap, arrRows[i].m_nIcon);
        EXPECT_EQ(item.m_bHasIcon, arrRows[i].m_nIcon != 0);
        EXPECT_EQ(item.m_bProductEntry, arrRows[i].m_bProduct);
    }
}

// Entries must sit flush one under another from the origin, with no gaps. Their summed heights
// must equal StripBottom, measured from the origin, and the popup adds the same margin above and
// below. For example, an origin at y 3 would make the popup StripBottom() + 6 tall.
TEST_F(TrayMenuTest, StacksTheEntriesWithTheirHeightsToTheStripBottom) {
    const int nItem = CTrayMenu::ItemHeight();
    const int nSeparator = CTrayMenu::SEPARATOR_HEIGHT;
    const int arrHeights[] = {CTrayMenu::BannerHeight(),
                              nItem,
                              nSeparator,
                              nItem,
                              nSeparator,
                              nItem,
                              nSeparator,
                              nItem,
                              nItem,
                              nItem,
                              nSeparator,
                              nItem,
                              nSeparator,
                              nItem};
    int nTop = Origin().y();
    for (int i = 0; i < static_cast<int>(std::size(arrHeights)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m_menu.ItemRect(i).top(), nTop);
        EXPECT_EQ(m_menu.ItemRect(i).height(), arrHeights[i]);
        EXPECT_EQ(m_menu.ItemRect(i).left(), Origin().x());
        nTop += arrHeights[i];
    }
    EXPECT_EQ(nTop - Origin().y(), m_menu.StripBottom());
    EXPECT_EQ(m_menu.height(), m_menu.StripBottom() + 2 * Origin().y());
}

// In the first case the name "A" is short, so "Check the latest version" sets the width. In the
// second case the long name is the widest text. Either way the width never falls below
// MinTextWidth.
TEST_F(TrayMenuTest, EveryEntryIsAsWideAsTheWidestTextNeeds) {
    struct Case {
        QString m_strProduct;
        QString m_strWidest;
    };
    const QString strLong = QStringLiteral("Quimbly Very Long Product Name For A Wide Menu");
    for (const Case& c : {Case{"A", "Check the latest version"}, Case{strLong, strLong}}) {
        SCOPED_TRACE(c.m_strProduct.toStdString());
        const CTrayMenu menu(c.m_strProduct, QStringLiteral("B"), nullptr);
        const int nText =
            std::max(CTrayMenu::MinTextWidth(), menu.fontMetrics().horizontalAdvance(c.m_strWidest));
        for (int i = 0; i < static_cast<int>(menu.Items().size()); ++i) {
            // Besides what an entry measures, a menu keeps room for a check mark.
            EXPECT_EQ(menu.ItemRect(i).width(), CTrayMenu::ICON_WIDTH + CTrayMenu::STRIP_WIDTH + nText + 12)
                << i;
        }
    }
}

// Exact dark at two opposite corners shows the frame. One row inside it, the gradient runs from
// dark at the left to light at the right, and blue grows towards the centre. White text must
// appear in a 60 by 12 box around the centre and nowhere in the top left 20 by 20 area.
TEST_F(TrayMenuTest, PaintsTheBannerWithItsGradientNameAndFrame) {
    const QImage image = Picture();
    const QRect rectBanner = m_menu.ItemRect(0);
    const int nMiddle = rectBanner.center().y();
    EXPECT_EQ(image.pixel(rectBanner.topLeft()), GRADIENT_DARK.rgb());
    EXPECT_EQ(image.pixel(rectBanner.bottomRight()), GRADIENT_DARK.rgb());
    EXPECT_TRUE(Near(image.pixel(rectBanner.left() + 1, rectBanner.top() + 2), GRADIENT_DARK, 6));
    EXPECT_TRUE(Near(image.pixel(rectBanner.right() - 1, rectBanner.top() + 2), GRADIENT_LIGHT, 6));
    EXPECT_GT(qBlue(image.pixel(rectBanner.center().x(), rectBanner.top() + 2)),
              qBlue(image.pixel(rectBanner.left() + 1, rectBanner.top() + 2)));
    // The name in white, in the middle.
    EXPECT_GT(CountPixels(image, QRect(rectBanner.center().x() - 30, nMiddle - 6, 60, 12), Qt::white), 10);
    EXPECT_EQ(CountPixels(image, QRect(rectBanner.left() + 2, rectBanner.top() + 2, 20, 20), Qt::white), 0);
}

TEST_F(TrayMenuTest, PaintsTheStripWithItsGradientAndTheMakersName) {
    const QImage image = Picture();
    const QPoint ptOrigin = Origin();
    // The strip starts below the banner. nBottom is the strip's last pixel row, because
    // StripBottom is measured from the origin.
    const int nTop = ptOrigin.y() + CTrayMenu::BannerHeight();
    const int nBottom = ptOrigin.y() + m_menu.StripBottom() - 1;
    // The strip's gradient runs vertically, dark at its top and light at its bottom, across its
    // whole STRIP_WIDTH.
    EXPECT_TRUE(Near(image.pixel(ptOrigin.x(), nTop), GRADIENT_DARK, 6));
    EXPECT_TRUE(Near(image.pixel(ptOrigin.x(), nBottom), GRADIENT_LIGHT, 6));
    EXPECT_TRUE(Near(image.pixel(ptOrigin.x() + CTrayMenu::STRIP_WIDTH - 1, nBottom), GRADIENT_LIGHT, 6));
    // The strip ends where the entries begin.
    EXPECT_EQ(image.pixel(ptOrigin.x() + CTrayMenu::STRIP_WIDTH + 1, nBottom),
              m_menu.palette().color(QPalette::Window).rgb());
    // The name runs up from the bottom: white in the lower part of the strip, none in its top.
    const int nLowerWhite =
        CountPixels(image, QRect(ptOrigin.x(), nBottom - 100, CTrayMenu::STRIP_WIDTH, 100), Qt::white);
    EXPECT_GT(nLowerWhite, 30);
    // The top 60 rows of the strip stay free of white, because the text starts at the strip's
    // bottom.
    EXPECT_EQ(CountPixels(image, QRect(ptOrigin.x(), nTop, CTrayMenu::STRIP_WIDTH, 60), Qt::white), 0);
}

// The separator at position 2. Its middle row is Shadow, the row below it is Light and the row
// above it is Window.
TEST_F(TrayMenuTest, PaintsASeparatorAsTwoLines) {
    const QImage image = Picture();
    const QRect rectSeparator = m_menu.ItemRect(2);
    const int nLeft = Origin().x() + CTrayMenu::STRIP_WIDTH + 1;
    const int nMiddle = rectSeparator.top() + CTrayMenu::SEPARATOR_HEIGHT / 2;
    const QPalette palette = m_menu.palette();
    for (const int nX : {nLeft + 2, rectSeparator.center().x(), rectSeparator.right() - 2}) {
        SCOPED_TRACE(nX);
        EXPECT_EQ(image.pixel(nX, nMiddle), palette.color(QPalette::Shadow).rgb());
        EXPECT_EQ(image.pixel(nX, nMiddle + 1), palette.color(QPalette::Light).rgb());
        EXPECT_EQ(image.pixel(nX, nMiddle - 1), palette.color(QPalette::Window).rgb());
    }
    // The lines are inset: they run from nLeft + 2 to right() - 2, so the pixel just outside each
    // end keeps the Window colour.
    EXPECT_EQ(image.pixel(nLeft + 1, nMiddle), palette.color(QPalette::Window).rgb());
    EXPECT_EQ(image.pixel(rectSeparator.right() - 1, nMiddle), palette.color(QPalette::Window).rgb());
}

// Hovering over the entry for opening the main window selects it. The highlight starts right of
// the icon column, has a white border, a Highlight fill and HighlightedText text. imageBefore is
// taken before the move, so that the same area can be shown unselected.
TEST_F(TrayMenuTest, PaintsTheSelectedEntryInTheSelectedColours) {
    Open();
    const int nPosition = PositionOf(CTrayMenu::CMD_OPEN_MAIN_WINDOW);
    const QRect rectItem = m_menu.ItemRect(nPosition);
    const QPalette palette = m_menu.palette();
    const QImage imageBefore = Picture();
    UserMove(m_menu, rectItem.center());
    ASSERT_EQ(m_menu.SelectedItem(), nPosition);
    const QImage image = Picture();
    const int nIconLeft = Origin().x() + CTrayMenu::STRIP_WIDTH + 1;
    const QRect rectHighlight(QPoint(nIconLeft + CTrayMenu::ICON_WIDTH, rectItem.top()),
                              rectItem.bottomRight());
    // The highlight, framed in white, right of the picture.
    EXPECT_EQ(image.pixel(rectHighlight.topLeft()), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(rectHighlight.right(), rectHighlight.center().y()), QColor(Qt::white).rgb());
    EXPECT_EQ(image.pixel(rectHighlight.right() - 1, rectHighlight.center().y()),
              palette.color(QPalette::Highlight).rgb());
    EXPECT_GT(CountPixels(image, rectHighlight, palette.color(QPalette::HighlightedText)), 10);
    // The picture sunk on its left and top, raised on its right and bottom; black in it shows through.
    EXPECT_EQ(image.pixel(nIconLeft, rectItem.top()), palette.color(QPalette::Dark).rgb());
    EXPECT_EQ(image.pixel(nIconLeft + 1, rectItem.top() + 1), palette.color(QPalette::Light).rgb());
    EXPECT_EQ(image.pixel(nIconLeft + CTrayMenu::ICON_WIDTH - 2, rectItem.bottom()),
              palette.color(QPalette::Shadow).rgb());
    EXPECT_EQ(CountPixels(image, QRect(nIconLeft, rectItem.top(), CTrayMenu::ICON_WIDTH, rectItem.height()),
                          Qt::black),
              0);
    // Not selected, the same entry shows the menu's colours.
    EXPECT_EQ(imageBefore.pixel(rectHighlight.topLeft()), palette.color(QPalette::Window).rgb());
    EXPECT_EQ(imageBefore.pixel(nIconLeft, rectItem.top()), palette.color(QPalette::Window).rgb());
    EXPECT_EQ(CountPixels(imageBefore, rectHighlight, palette.color(QPalette::Highlight)), 0);
}

// Nothing is selected on opening. The steps trace the moves: Down goes to 1; Down skips separator
// 2 to reach 3; Down skips 4 to reach 5; Up goes to 3, then 1. Up from 1 wraps to 13, passing over
// the banner, and Down from 13 wraps back to 1. Return on 3 hides the menu and emits its command
// once.
TEST_F(TrayMenuTest, KeysMovePastTheBannerAndSeparatorsAndChoose) {
    Open();
    EXPECT_EQ(m_menu.SelectedItem(), -1);
    const std::pair<Qt::Key, int> arrSteps[] = {
        {Qt::Key_Down, 1}, {Qt::Key_Down, 3}, {Qt::Key_Down, 5}, {Qt::Key_Up, 3},
        {Qt::Key_Up, 1},   {Qt::Key_Up, 13},  {Qt::Key_Down, 1}, {Qt::Key_Down, 3},
    };
    for (const auto& [key, nSelected] : arrSteps) {
        QTest::keyClick(&m_menu, key);
        EXPECT_EQ(m_menu.SelectedItem(), nSelected);
    }
    QTest::keyClick(&m_menu, Qt::Key_Return);
    EXPECT_FALSE(m_menu.isVisible());
    ASSERT_EQ(m_spyChosen.size(), 1);
    EXPECT_EQ(m_spyChosen[0][0].toInt(), CTrayMenu::CMD_OPEN_MAIN_WINDOW);
}

// Escape hides the popup even with an entry selected, and no command is emitted.
TEST_F(TrayMenuTest, EscapeClosesWithoutACommand) {
    Open();
    QTest::keyClick(&m_menu, Qt::Key_Down);
    QTest::keyClick(&m_menu, Qt::Key_Escape);
    EXPECT_FALSE(m_menu.isVisible());
    EXPECT_TRUE(m_spyChosen.isEmpty());
}

// Positions 0, 2 and 12 are the banner and two separators. Hovering over them selects nothing, and
// a click leaves the popup open.
TEST_F(TrayMenuTest, TheBannerAndSeparatorsCannotBeChosen) {
    Open();
    for (const int nPosition : {0, 2, 12}) {
        SCOPED_TRACE(nPosition);
        const QPoint pt = m_menu.ItemRect(nPosition).center();
        UserMove(m_menu, pt);
        EXPECT_EQ(m_menu.SelectedItem(), -1);
        UserClickAt(m_menu, pt);
        EXPECT_TRUE(m_menu.isVisible());
    }
    EXPECT_TRUE(m_spyChosen.isEmpty());
}

TEST_F(TrayMenuTest, AClickChoosesTheEntryUnderThePointer) {
    // The menu is reopened on every round, because each choice hides it. takeFirst empties the
    // spy, so each round again expects exactly one emission.
    for (const int nCommand : {CTrayMenu::CMD_EXIT, CTrayMenu::CMD_SECOND_PRODUCT, CTrayMenu::CMD_LOCK}) {
        SCOPED_TRACE(nCommand);
        Open();
        const QPoint pt = m_menu.ItemRect(PositionOf(nCommand)).center();
        UserMove(m_menu, pt);
        UserClickAt(m_menu, pt);
        EXPECT_FALSE(m_menu.isVisible());
        ASSERT_EQ(m_spyChosen.size(), 1);
        EXPECT_EQ(m_spyChosen.takeFirst()[0].toInt(), nCommand);
    }
}

// Worked cases for a 200 by 217 popup on a 1000 by 800 screen. At (500, 500) the top is 500 - 217
// = 283. At (900, 500), 900 + 200 overruns 1000, so x becomes 700. At (-50, 900), x is clamped to
// 0 and y to 800 - 217 = 583.
TEST_F(TrayMenuTest, OpensAboveAndRightOfTheCursorWhereTheScreenHasRoom) {
    struct Case {
        QPoint m_ptCursor;
        QPoint m_ptExpected;
    };
    const QSize size(200, 217);
    const QRect rectScreen(0, 0, 1000, 800);
    const Case arrCases[] = {
        {{500, 500}, {500, 283}},                         // bottom left corner at the cursor
        {{500, 100}, {500, 100}},                         // too near the top: below the cursor
        {{900, 500}, {700, 283}},                         // too near the right: left of the cursor
        {{900, 100}, {700, 100}}, {{-50, 900}, {0, 583}}, // off the screen: kept on it
    };
    for (const Case& c : arrCases) {
        EXPECT_EQ(CTrayMenu::PopupPosition(c.m_ptCursor, size, rectScreen), c.m_ptExpected)
            << c.m_ptCursor.x();
    }
    Open();
    // QRect's bottom() is top + height - 1, so a bottom left corner at the cursor (300, 400) reads
    // as (300, 399).
    EXPECT_EQ(m_menu.geometry().bottomLeft(), QPoint(300, 399));
}

} // namespace
