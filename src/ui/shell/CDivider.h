#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

// The bar between two panes that the user drags to share the room between them. During the drag only a
// tracker (two thin lines over the window) follows the mouse, held between the owner's limits; on release
// the owner gets WM_DIVIDERMOVED (lParam the signed distance in pixels), moves the panes, and the bar
// moves itself to the drop point.
class CDivider final : public QWidget {
    Q_OBJECT

public:
    // Dragged left and right.
    static constexpr int KIND_VERTICAL = 1;
    // Dragged up and down.
    static constexpr int KIND_HORIZONTAL = 2;

    // Placed at rect in pParent with id nId: vertical when rect is narrower than high, else horizontal.
    // Both limits start at its centre along the moving axis, so it stays put until SetLimits. The
    // message goes to pOwner, else to the parent; whichever it is must outlive the divider.
    CDivider(const QRect& rect, QWidget* pParent, int nId, QObject* pOwner = nullptr);
    ~CDivider() override;

    // Returns the previous kind.
    int SetKind(int nKind);
    // The range the drag is held in along the moving axis, in the parent's coordinates; when the two
    // cross, the upper one wins.
    void SetLimits(int nLower, int nUpper);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseMoveEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    int AlongAxis(const QPoint& pt) const;
    QPoint WithAlongAxis(QPoint pt, int nValue) const;
    QPoint ScreenToParent(const QPoint& ptScreen) const;
    QPoint ParentToScreen(const QPoint& ptParent) const;
    QObject* Owner() const;
    // Shows the tracker at ptScreen, along the whole length of the bar.
    void DrawTracker(const QPoint& ptScreen);
    void EraseTracker();
    // A line of the tracker at nOffset pixels from ptScreen, in the coordinates of the top-level window.
    QRect TrackerLineRect(const QPoint& ptScreen, int nOffset) const;
    void MoveCentreTo(const QPoint& ptParent);

    bool m_bDragging = false;
    int m_nKind = KIND_VERTICAL;
    // Screen coordinates.
    QPoint m_ptTracker;
    int m_nLowerLimit = -1;
    int m_nUpperLimit = -1;
    // The bar's centre along the moving axis on the screen when the drag began.
    int m_nDragStart = 0;
    QObject* m_pOwner;
    // Children of the top-level window while a drag runs; the window may destroy them first.
    std::array<QPointer<QWidget>, 2> m_arrTrackerLines;
};
