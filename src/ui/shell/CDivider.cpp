#include "ui/shell/CDivider.h"

#include "ui/common/CWindowMessage.h"
#include "ui/common/WindowMessages.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

// The tracker's two lines lie one pixel before and one after the candidate position.
constexpr int TRACKER_OFFSETS[] = {-1, 1};

QPoint Centre(const QRect& rect) {
    return {rect.x() + rect.width() / 2, rect.y() + rect.height() / 2};
}

} // namespace

CDivider::CDivider(const QRect& rect, QWidget* pParent, int nId, QObject* pOwner)
    : QWidget(pParent), m_pOwner(pOwner) {
    setObjectName(QString::number(nId));
    setGeometry(rect);
    SetKind(rect.width() < rect.height() ? KIND_VERTICAL : KIND_HORIZONTAL);
    const int nCentre = AlongAxis(Centre(rect));
    SetLimits(nCentre, nCentre);
}

CDivider::~CDivider() {
    EraseTracker();
}

int CDivider::SetKind(int nKind) {
    const int nPrevious = m_nKind;
    m_nKind = nKind;
    setCursor(nKind == KIND_VERTICAL ? Qt::SizeHorCursor : Qt::SizeVerCursor);
    return nPrevious;
}

void CDivider::SetLimits(int nLower, int nUpper) {
    m_nLowerLimit = nLower;
    m_nUpperLimit = nUpper;
}

void CDivider::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    const int nWidth = width();
    const int nHeight = height();
    const QColor clrShadow = palette().color(QPalette::Dark);
    const QColor clrHighlight = palette().color(QPalette::Light);
    // Sunk: shadow on the top and left edges, highlight on the bottom and right ones, which win the corners.
    painter.fillRect(0, 0, nWidth - 1, 1, clrShadow);
    painter.fillRect(0, 0, 1, nHeight - 1, clrShadow);
    painter.fillRect(nWidth - 1, 0, 1, nHeight, clrHighlight);
    painter.fillRect(0, nHeight - 1, nWidth, 1, clrHighlight);
}

void CDivider::mousePressEvent(QMouseEvent* pEvent) {
    QWidget::mousePressEvent(pEvent);
    if (pEvent->button() != Qt::LeftButton) {
        return;
    }
    // The press grabs the mouse until the release, wherever the pointer goes.
    m_bDragging = true;
    m_ptTracker = Centre(QRect(mapToGlobal(QPoint(0, 0)), size()));
    m_nDragStart = AlongAxis(m_ptTracker);
    DrawTracker(m_ptTracker);
}

void CDivider::mouseMoveEvent(QMouseEvent* pEvent) {
    if (m_bDragging) {
        const QPoint ptParent = ScreenToParent(pEvent->globalPosition().toPoint());
        // The lower limit first, then the upper one, so that the upper one wins when they cross.
        const int nHeld = std::min(std::max(AlongAxis(ptParent), m_nLowerLimit), m_nUpperLimit);
        m_ptTracker = ParentToScreen(WithAlongAxis(ptParent, nHeld));
        DrawTracker(m_ptTracker);
    }
    QWidget::mouseMoveEvent(pEvent);
}

void CDivider::mouseReleaseEvent(QMouseEvent* pEvent) {
    if (m_bDragging && pEvent->button() == Qt::LeftButton) {
        EraseTracker();
        m_bDragging = false;
        if (QObject* pOwner = Owner(); pOwner != nullptr) {
            CWindowMessage message(WM_DIVIDERMOVED, 0, AlongAxis(m_ptTracker) - m_nDragStart);
            QCoreApplication::sendEvent(pOwner, &message);
            MoveCentreTo(ScreenToParent(m_ptTracker));
        }
    }
    QWidget::mouseReleaseEvent(pEvent);
}

int CDivider::AlongAxis(const QPoint& pt) const {
    return m_nKind == KIND_VERTICAL ? pt.x() : pt.y();
}

QPoint CDivider::WithAlongAxis(QPoint pt, int nValue) const {
    (m_nKind == KIND_VERTICAL ? pt.rx() : pt.ry()) = nValue;
    return pt;
}

// A divider without a parent is a window of its own; its parent's coordinates are then the screen's.
QPoint CDivider::ScreenToParent(const QPoint& ptScreen) const {
    return parentWidget() != nullptr ? parentWidget()->mapFromGlobal(ptScreen) : ptScreen;
}

QPoint CDivider::ParentToScreen(const QPoint& ptParent) const {
    return parentWidget() != nullptr ? parentWidget()->mapToGlobal(ptParent) : ptParent;
}

QObject* CDivider::Owner() const {
    return m_pOwner != nullptr ? m_pOwner : parentWidget();
}

void CDivider::DrawTracker(const QPoint& ptScreen) {
    for (std::size_t i = 0; i < m_arrTrackerLines.size(); ++i) {
        QPointer<QWidget>& pLine = m_arrTrackerLines[i];
        if (pLine == nullptr) {
            // Qt cannot invert the screen; two lines raised over the window's own children stand in.
            pLine = new QWidget(window());
            pLine->setObjectName(QStringLiteral("tracker"));
            pLine->setAttribute(Qt::WA_TransparentForMouseEvents);
            pLine->setAutoFillBackground(true);
            QPalette palette = pLine->palette();
            palette.setColor(QPalette::Window, palette.color(QPalette::Highlight));
            pLine->setPalette(palette);
        }
        pLine->setGeometry(TrackerLineRect(ptScreen, TRACKER_OFFSETS[i]));
        pLine->raise();
        pLine->show();
    }
}

void CDivider::EraseTracker() {
    for (QPointer<QWidget>& pLine : m_arrTrackerLines) {
        delete pLine;
    }
}

QRect CDivider::TrackerLineRect(const QPoint& ptScreen, int nOffset) const {
    const QPoint ptWindow = window()->mapFromGlobal(ptScreen);
    const QPoint ptBar = mapTo(window(), QPoint(0, 0));
    if (m_nKind == KIND_VERTICAL) {
        return {ptWindow.x() + nOffset, ptBar.y(), 1, height()};
    }
    return {ptBar.x(), ptWindow.y() + nOffset, width(), 1};
}

void CDivider::MoveCentreTo(const QPoint& ptParent) {
    const int nShift = AlongAxis(ptParent) - AlongAxis(Centre(geometry()));
    move(pos() + WithAlongAxis(QPoint(0, 0), nShift));
}
