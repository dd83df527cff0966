/*
 * Builds the tray icon's popup menu, paints it itself, and handles its mouse and keyboard input.
 * The constructor fills m_arrItems top to bottom: the banner, the product entries, the commands
 * and the separators. LayOutItems then measures all of them once and fixes the popup's size,
 * leaving m_arrItemRects parallel to m_arrItems, index for index. Painting, hit testing and
 * selection all work by position in these two vectors, and m_nSelected holds the highlighted
 * position or -1. Choosing a selectable position hides the popup first, then emits CommandChosen
 * with that entry's command.
 */
#include "ui/shell/CTrayMenu.h"

#include "ui/common/DialogUnits.h"
#include "ui/common/DisplayNameText.h"
#include "ui/common/KeyedBitmap.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {

// Left edges within an entry: its picture, the highlight of an entry with a picture, and its text.
constexpr int ICON_LEFT = CTrayMenu::STRIP_WIDTH + 1;
// With the header's sizes these are 26, 46 and 50 pixels from the popup's inner left edge: the
// picture cell is 19 pixels wide from 26, and the text starts four pixels into the highlight.
constexpr int HIGHLIGHT_LEFT = ICON_LEFT + CTrayMenu::ICON_WIDTH;
constexpr int TEXT_LEFT = HIGHLIGHT_LEFT + 4;
// Menus give every entry room for a check mark beside what it measures; without it the text, which starts
// right of the picture's highlight, would run past the edge.
constexpr int CHECK_MARK_ROOM = 12;
// The popup's edge, around the entries.
constexpr int FRAME_WIDTH = 1;
// The strip's text stays one pixel clear of the entries.
constexpr int STRIP_TEXT_WIDTH = CTrayMenu::STRIP_WIDTH - 1;
constexpr int STRIP_FONT_PIXELS = 18;
constexpr QColor GRADIENT_DARK(30, 30, 136);
constexpr QColor GRADIENT_LIGHT(129, 129, 255);
constexpr QColor ICON_TRANSPARENT(0, 0, 0);

// The maker's name, written up the strip.
const QString STRIP_TEXT = QStringLiteral("  Quimbly");

// Sunken on the left and top, raised on the right and bottom: the picture of a selected entry stands out.
void DrawIconEdges(QPainter& painter, const QRect& rect, const QPalette& palette) {
    const int nLeft = rect.left();
    const int nTop = rect.top();
    const int nRight = rect.right();
    const int nBottom = rect.bottom();
    // The top and left get Dark, then Light one pixel inside; the right and bottom get Shadow,
    // then Midlight one pixel inside, so every side is two pixels deep.
    painter.fillRect(nLeft, nTop, rect.width(), 1, palette.color(QPalette::Dark));
    painter.fillRect(nLeft, nTop, 1, rect.height(), palette.color(QPalette::Dark));
    painter.fillRect(nLeft + 1, nTop + 1, rect.width() - 2, 1, palette.color(QPalette::Light));
    painter.fillRect(nLeft + 1, nTop + 1, 1, rect.height() - 2, palette.color(QPalette::Light));
    painter.fillRect(nRight, nTop, 1, rect.height(), palette.color(QPalette::Shadow));
    painter.fillRect(nLeft, nBottom, rect.width(), 1, palette.color(QPalette::Shadow));
    painter.fillRect(nRight - 1, nTop + 1, 1, rect.height() - 2, palette.color(QPalette::Midlight));
    painter.fillRect(nLeft + 1, nBottom - 1, rect.width() - 2, 1, palette.color(QPalette::Midlight));
}

// A one-pixel frame just inside rect.
void FrameRect(QPainter& painter, const QRect& rect, const QColor& colour) {
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws a rectangle one pixel wider and taller than the rect given, so
    // shrinking it by one keeps the frame within rect.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

} // namespace

CTrayMenu::CTrayMenu(const QString& strFirstProduct, const QString& strSecondProduct, QWidget* pParent)
    : QWidget(pParent, Qt::Popup | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("2"));
    setMouseTracking(true);
    // The banner goes in first, at position 0, and MeasureItem gives it BannerHeight.
    CTrayMenuItem banner;
    banner.m_bBanner = true;
    // The banner keeps the command of the entry it was put above; being disabled, it never gives it.
    banner.m_nCommand = CMD_FIRST_PRODUCT;
    m_arrItems.push_back(banner);
    // The reference AddItem returns is used at once, before the next push_back can move the
    // elements.
    AddItem(strFirstProduct, CMD_FIRST_PRODUCT).m_bProductEntry = true;
    AddSeparator();
    AddItem(QStringLiteral("Open Main Window"), CMD_OPEN_MAIN_WINDOW, 90);
    AddSeparator();
    AddItem(QStringLiteral("Lock/Unlock"), CMD_LOCK, 92);
    AddSeparator();
    AddItem(QStringLiteral("About"), CMD_ABOUT, 87);
    AddItem(QStringLiteral("Help"), CMD_HELP, 89);
    AddItem(QStringLiteral("Check the latest version"), CMD_CHECK_UPDATES, 94);
    AddSeparator();
    AddItem(QStringLiteral("Exit"), CMD_EXIT, 88);
    AddSeparator();
    AddItem(strSecondProduct, CMD_SECOND_PRODUCT).m_bProductEntry = true;
    // Runs only after every entry is in, because every rect takes the width of the widest entry.
    LayOutItems();
}

CTrayMenuItem& CTrayMenu::AddItem(const QString& strText, int nCommand, int nIconBitmap) {
    CTrayMenuItem item;
    item.m_strText = strText;
    // An entry without a picture (id 0) gets a highlight that runs the full width from ICON_LEFT
    // in PaintItem.
    item.m_bHasIcon = nIconBitmap != 0;
    item.m_nIconBitmap = nIconBitmap;
    item.m_nCommand = nCommand;
    return m_arrItems.emplace_back(item);
}

void CTrayMenu::AddSeparator() {
    CTrayMenuItem item;
    item.m_bSeparator = true;
    m_arrItems.push_back(item);
}

// With a smaller font the scaled height could fall below the 20-pixel picture; the max keeps the
// picture whole.
int CTrayMenu::ItemHeight() {
    // Never lower than its picture.
    return std::max(ScaledPixelsY(ITEM_HEIGHT), ICON_WIDTH);
}

int CTrayMenu::BannerHeight() {
    return ScaledPixelsY(BANNER_HEIGHT);
}

int CTrayMenu::MinTextWidth() {
    return ScaledPixelsX(MIN_TEXT_WIDTH);
}

QSize CTrayMenu::MeasureItem(const CTrayMenuItem& item) const {
    int nHeight = ItemHeight();
    if (item.m_bBanner) {
        nHeight = BannerHeight();
    } else if (item.m_nCommand == 0) {
        nHeight = SEPARATOR_HEIGHT;
    }
    const int nTextWidth = fontMetrics().horizontalAdvance(item.m_strText);
    // Width is picture plus strip plus text, the text never counted narrower than MinTextWidth: a
    // 60-pixel text at the reference font counts as 100, giving 145.
    return {ICON_WIDTH + STRIP_WIDTH + std::max(MinTextWidth(), nTextWidth), nHeight};
}

// Every entry is as wide as the widest one, as in any menu.
void CTrayMenu::LayOutItems() {
    int nWidth = 0;
    std::vector<int> arrHeights;
    for (const CTrayMenuItem& item : m_arrItems) {
        const QSize size = MeasureItem(item);
        // CHECK_MARK_ROOM is added before taking the maximum: an entry measured at 145 makes every
        // row 157 wide, and the popup 159 with its frame.
        nWidth = std::max(nWidth, size.width() + CHECK_MARK_ROOM);
        arrHeights.push_back(size.height());
    }
    int nTop = 0;
    for (const int nHeight : arrHeights) {
        // Rects stack with no gaps from y 0, in m_arrItems order. At the reference font these are
        // 25 for the banner, 8 entries of 20 and 5 separators of 6, ending at 215.
        m_arrItemRects.emplace_back(0, nTop, nWidth, nHeight);
        nTop += nHeight;
    }
    setFixedSize(nWidth + 2 * FRAME_WIDTH, nTop + 2 * FRAME_WIDTH);
}

int CTrayMenu::StripBottom() const {
    // QRect::bottom is top + height - 1, so adding one gives the total height of the entries, the
    // popup's inner height.
    return m_arrItemRects.back().bottom() + 1;
}

QRect CTrayMenu::ItemRect(int nPosition) const {
    // at() throws std::out_of_range for a bad position; the frame offset turns inner coordinates
    // into popup coordinates.
    return m_arrItemRects.at(static_cast<std::size_t>(nPosition)).translated(FRAME_WIDTH, FRAME_WIDTH);
}

QPoint CTrayMenu::PopupPosition(const QPoint& ptCursor, const QSize& size, const QRect& rectScreen) {
    int nX = ptCursor.x();
    // If the popup's right edge would pass the free area's right edge, it flips to the cursor's
    // left: a cursor at x 1850 with width 159 and right edge 1919 gives 2009 > 1920, so nX becomes
    // 1691.
    if (nX + size.width() > rectScreen.right() + 1) {
        nX = ptCursor.x() - size.width();
    }
    // The popup opens above the cursor first; if its top would rise above the free area it opens
    // below instead. A cursor at y 100 with height 217 gives -117, so nY becomes 100.
    int nY = ptCursor.y() - size.height();
    if (nY < rectScreen.top()) {
        nY = ptCursor.y();
    }
    // The clamp keeps a popup that fits neither way on screen; one larger than the area is pinned
    // to the area's left or top edge.
    nX = std::max(rectScreen.left(), std::min(nX, rectScreen.right() + 1 - size.width()));
    nY = std::max(rectScreen.top(), std::min(nY, rectScreen.bottom() + 1 - size.height()));
    return {nX, nY};
}

void CTrayMenu::ShowAt(const QPoint& ptCursor) {
    // Clears any highlight left from the last time the popup was open.
    m_nSelected = -1;
    const QScreen* pScreen = QGuiApplication::screenAt(ptCursor);
    if (pScreen == nullptr) {
        // screenAt returns null for a point on no screen; the primary screen is the fallback.
        pScreen = QGuiApplication::primaryScreen();
    }
    move(PopupPosition(ptCursor, size(), pScreen->availableGeometry()));
    show();
}

void CTrayMenu::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    FrameRect(painter, rect(), palette().color(QPalette::Dark));
    // From here on, drawing uses inner coordinates, the same ones m_arrItemRects holds.
    painter.translate(FRAME_WIDTH, FRAME_WIDTH);
    for (int i = 0; i < static_cast<int>(m_arrItems.size()); ++i) {
        PaintItem(painter, i);
    }
    // The strip is drawn last, in the left column that the entries below the banner leave
    // unpainted.
    PaintStrip(painter);
}

void CTrayMenu::PaintItem(QPainter& painter, int nPosition) const {
    const CTrayMenuItem& item = m_arrItems[static_cast<std::size_t>(nPosition)];
    const QRect rectItem = m_arrItemRects[static_cast<std::size_t>(nPosition)];
    // Ordinary entries paint only from ICON_LEFT rightwards, leaving the strip's column free; only
    // the banner paints its whole rect.
    const QRect rectFull(QPoint(ICON_LEFT, rectItem.top()), rectItem.bottomRight());
    const QRect rectIcon(ICON_LEFT, rectItem.top(), ICON_WIDTH - 1, rectItem.height());
    const QRect rectText(QPoint(TEXT_LEFT, rectItem.top()), rectItem.bottomRight());
    // An entry with a picture is highlighted from 46 onwards, beside its picture; an entry without
    // one is highlighted from 26.
    const QRect rectHighlight =
        item.m_bHasIcon ? QRect(QPoint(HIGHLIGHT_LEFT, rectItem.top()), rectItem.bottomRight()) : rectFull;
    painter.fillRect(rectFull, palette().color(QPalette::Window));
    if (item.m_bBanner) {
        PaintBanner(painter, rectItem);
        return;
    }
    if (item.m_bSeparator) {
        PaintSeparator(painter, rectFull);
        return;
    }
    const bool bSelected = nPosition == m_nSelected;
    const QColor colourBack = palette().color(bSelected ? QPalette::Highlight : QPalette::Window);
    const QColor colourText = palette().color(bSelected ? QPalette::HighlightedText : QPalette::WindowText);
    // An unselected entry's frame takes the background colour, so no frame shows.
    const QColor colourFrame = bSelected ? QColor(Qt::white) : colourBack;
    if (bSelected && item.m_bHasIcon) {
        DrawIconEdges(painter, rectIcon, palette());
    }
    painter.fillRect(rectHighlight, colourBack);
    FrameRect(painter, rectHighlight, colourFrame);
    painter.setPen(colourText);
    painter.drawText(rectText, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.m_strText);
    if (item.m_bHasIcon) {
        painter.drawPixmap(rectIcon.topLeft(), KeyedBitmap(item.m_nIconBitmap, ICON_TRANSPARENT));
    }
}

void CTrayMenu::PaintBanner(QPainter& painter, const QRect& rectItem) const {
    // The gradient runs across the banner; the strip uses the same two colours from top to bottom.
    QLinearGradient gradient(rectItem.topLeft(), rectItem.topRight());
    gradient.setColorAt(0, GRADIENT_DARK);
    gradient.setColorAt(1, GRADIENT_LIGHT);
    painter.fillRect(rectItem, gradient);
    QFont fontBold = font();
    fontBold.setBold(true);
    painter.setFont(fontBold);
    painter.setPen(Qt::white);
    painter.drawText(rectItem, Qt::AlignCenter | Qt::TextSingleLine, DisplayNameText());
    // Restores the normal font on the painter so the entries painted after the banner are not
    // bold.
    painter.setFont(font());
    FrameRect(painter, rectItem, GRADIENT_DARK);
}

void CTrayMenu::PaintSeparator(QPainter& painter, const QRect& rectFull) const {
    // Two one-pixel lines, shadow above light, are centred in the 6-pixel row and inset two pixels
    // on each side: for a row at top 0 they lie on rows 3 and 4.
    const int nMiddle = rectFull.top() + rectFull.height() / 2;
    const int nLength = rectFull.width() - 4;
    painter.fillRect(rectFull.left() + 2, nMiddle, nLength, 1, palette().color(QPalette::Shadow));
    painter.fillRect(rectFull.left() + 2, nMiddle + 1, nLength, 1, palette().color(QPalette::Light));
}

void CTrayMenu::PaintStrip(QPainter& painter) const {
    // The strip starts below the banner, which spans the full width, and ends with the last entry:
    // 25 to 215 at the reference font, so 190 tall.
    const QRect rectStrip(0, BannerHeight(), STRIP_WIDTH, StripBottom() - BannerHeight());
    QLinearGradient gradient(rectStrip.topLeft(), rectStrip.bottomLeft());
    gradient.setColorAt(0, GRADIENT_DARK);
    gradient.setColorAt(1, GRADIENT_LIGHT);
    painter.fillRect(rectStrip, gradient);
    QFont fontStrip = font();
    fontStrip.setFamily(QStringLiteral("Tahoma"));
    fontStrip.setPixelSize(STRIP_FONT_PIXELS);
    fontStrip.setItalic(true);
    painter.save();
    painter.setFont(fontStrip);
    painter.setPen(Qt::white);
    // Turned a quarter to the left, the text starts at the strip's bottom and runs upwards.
    painter.translate(0, StripBottom());
    painter.rotate(-90);
    // After the rotation the rect's width runs up the strip and its height runs across it.
    painter.drawText(QRect(0, 0, rectStrip.height(), STRIP_TEXT_WIDTH),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, STRIP_TEXT);
    painter.restore();
}

int CTrayMenu::ItemAt(const QPoint& pt) const {
    // Mouse positions are in popup coordinates, so the frame is subtracted before comparing with
    // the inner rects; a point on the frame or outside gives -1.
    const QPoint ptInner = pt - QPoint(FRAME_WIDTH, FRAME_WIDTH);
    const auto it = std::find_if(m_arrItemRects.begin(), m_arrItemRects.end(),
                                 [&ptInner](const QRect& rect) { return rect.contains(ptInner); });
    return it != m_arrItemRects.end() ? static_cast<int>(it - m_arrItemRects.begin()) : -1;
}

bool CTrayMenu::IsSelectable(int nPosition) const {
    // Positions out of range, including -1, are not selectable, so Select and Choose accept any
    // int.
    if (nPosition < 0 || nPosition >= static_cast<int>(m_arrItems.size())) {
        return false;
    }
    const CTrayMenuItem& item = m_arrItems[static_cast<std::size_t>(nPosition)];
    return !item.m_bBanner && !item.m_bSeparator;
}

void CTrayMenu::Select(int nPosition) {
    // Hovering the banner or a separator clears the highlight instead of keeping the previous one.
    const int nSelected = IsSelectable(nPosition) ? nPosition : -1;
    if (nSelected != m_nSelected) {
        m_nSelected = nSelected;
        // Repaints only when the selection changes, so mouse moves within one entry cost nothing.
        update();
    }
}

void CTrayMenu::StepSelection(int nStep) {
    const int nCount = static_cast<int>(m_arrItems.size());
    int nPosition = m_nSelected;
    if (nPosition < 0) {
        // With nothing selected, Down starts at the last position, so its first step wraps to 0
        // (the banner) and goes on to 1; Up starts at 0 and wraps to the last entry.
        nPosition = nStep > 0 ? nCount - 1 : 0;
    }
    // At most nCount steps, so a menu with nothing selectable leaves the selection as it is
    // instead of looping forever.
    for (int i = 0; i < nCount; ++i) {
        // Adding nCount keeps the sum non-negative before %, for a step of -1.
        nPosition = (nPosition + nStep + nCount) % nCount;
        if (IsSelectable(nPosition)) {
            Select(nPosition);
            return;
        }
    }
}

void CTrayMenu::Choose(int nPosition) {
    if (!IsSelectable(nPosition)) {
        return;
    }
    // The popup is gone before the command runs, as the command may open a window of its own.
    hide();
    emit CommandChosen(m_arrItems[static_cast<std::size_t>(nPosition)].m_nCommand);
}

void CTrayMenu::mouseMoveEvent(QMouseEvent* pEvent) {
    Select(ItemAt(pEvent->position().toPoint()));
}

void CTrayMenu::mouseReleaseEvent(QMouseEvent* pEvent) {
    // A release off every entry, or on the banner or a separator, does nothing and the popup stays
    // open.
    Choose(ItemAt(pEvent->position().toPoint()));
}

void CTrayMenu::leaveEvent(QEvent* /*pEvent*/) {
    Select(-1);
}

void CTrayMenu::keyPressEvent(QKeyEvent* pEvent) {
    switch (pEvent->key()) {
    case Qt::Key_Up:
        StepSelection(-1);
        break;
    case Qt::Key_Down:
        StepSelection(1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter with nothing selected passes -1, which Choose ignores.
        Choose(m_nSelected);
        break;
    default:
        // Esc closes the popup there.
        QWidget::keyPressEvent(pEvent);
        break;
    }
}
