#include "ui/common/CGroupFrame.h"

#include <QPainter>

CGroupFrame::CGroupFrame(const QString& strCaption, QWidget* pParent) : QGroupBox(strCaption, pParent) {}

QRect CGroupFrame::CaptionRect() const {
    if (title().isEmpty()) {
        return {};
    }
    // One average letter in from the corner, with a space's room either side clear of the line.
    const QFontMetrics metrics = fontMetrics();
    const int nSpace = metrics.horizontalAdvance(QLatin1Char(' '));
    return {metrics.averageCharWidth(), 0, metrics.horizontalAdvance(title()) + 2 * nSpace, metrics.height()};
}

int CGroupFrame::TopLineY() const {
    return fontMetrics().height() / 2;
}

void CGroupFrame::paintEvent(QPaintEvent* /*pEvent*/) {
    QPainter painter(this);
    const QRect rectCaption = CaptionRect();
    painter.setClipRegion(QRegion(rect()).subtracted(rectCaption));
    // Etched: a shadow line with a light one a pixel right and below it.
    const QRect rectLines(0, TopLineY(), width() - 1, height() - TopLineY() - 1);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rectLines.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(rectLines.adjusted(1, 1, 0, 0));
    painter.setClipping(false);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rectCaption, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic, title());
}
