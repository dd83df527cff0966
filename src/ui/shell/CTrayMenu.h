#pragma once

#include "ui/shell/CTrayMenuItem.h"

#include <QWidget>
#include <vector>

// The tray icon's menu, painted by itself: a banner with the program's name, the maker's side strip, and
// the entries with their pictures. Choosing an entry closes the popup and reports its command; the banner
// and the separators cannot be chosen.
class CTrayMenu final : public QWidget {
    Q_OBJECT

public:
    static constexpr int CMD_FIRST_PRODUCT = 81;
    static constexpr int CMD_SECOND_PRODUCT = 82;
    static constexpr int CMD_LOCK = 64;
    static constexpr int CMD_ABOUT = 300;
    static constexpr int CMD_HELP = 301;
    static constexpr int CMD_EXIT = 303;
    static constexpr int CMD_OPEN_MAIN_WINDOW = 306;
    static constexpr int CMD_CHECK_UPDATES = 308;

    // Drawing metrics, in pixels. Those that hold text are for the reference font and scale with the font
    // in use (ItemHeight, BannerHeight, MinTextWidth); the pictures' and the strip's stay.
    static constexpr int ITEM_HEIGHT = 20;
    static constexpr int BANNER_HEIGHT = 25;
    static constexpr int SEPARATOR_HEIGHT = 6;
    static constexpr int MIN_TEXT_WIDTH = 100;
    static constexpr int ICON_WIDTH = 20;
    static constexpr int STRIP_WIDTH = 25;
    static int ItemHeight();
    static int BannerHeight();
    static int MinTextWidth();

    // A closed popup whose first and last entries name the two products; pParent owns it.
    CTrayMenu(const QString& strFirstProduct, const QString& strSecondProduct, QWidget* pParent);

    // Opens the popup with nothing selected, its bottom left corner at ptCursor (screen coordinates);
    // where the screen has no room there it opens below or to the left of the cursor instead.
    void ShowAt(const QPoint& ptCursor);
    // The entries from the top, the banner first.
    const std::vector<CTrayMenuItem>& Items() const { return m_arrItems; }
    // Where the entry at nPosition lies in the popup.
    QRect ItemRect(int nPosition) const;
    // The bottom of the last entry, where the strip ends: 215 at the reference font.
    int StripBottom() const;
    // The position of the selected entry, -1 for none.
    int SelectedItem() const { return m_nSelected; }

    // Where a popup of size opens for a cursor at ptCursor on a screen whose free area is rectScreen.
    static QPoint PopupPosition(const QPoint& ptCursor, const QSize& size, const QRect& rectScreen);

signals:
    // An entry was chosen; the popup has closed.
    void CommandChosen(int nCommand);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    CTrayMenuItem& AddItem(const QString& strText, int nCommand, int nIconBitmap = 0);
    void AddSeparator();
    QSize MeasureItem(const CTrayMenuItem& item) const;
    void LayOutItems();
    void PaintItem(QPainter& painter, int nPosition) const;
    void PaintBanner(QPainter& painter, const QRect& rectItem) const;
    void PaintSeparator(QPainter& painter, const QRect& rectFull) const;
    void PaintStrip(QPainter& painter) const;
    // The entry under pt, -1 for none.
    int ItemAt(const QPoint& pt) const;
    bool IsSelectable(int nPosition) const;
    void Select(int nPosition);
    // Moves the selection nStep entries on, past those that cannot be chosen, round the ends.
    void StepSelection(int nStep);
    void Choose(int nPosition);

    std::vector<CTrayMenuItem> m_arrItems;
    // Each entry's place, from the popup's inner top left corner.
    std::vector<QRect> m_arrItemRects;
    int m_nSelected = -1;
};
