#pragma once

#include <QRect>
#include <QSize>
#include <algorithm>

// Where a control placed at rectTemplate lies once fitted to a text of sizeText: wider to the right when the
// text needs it, and taller about its middle when its text or indicator does.
inline QRect FittedToText(const QRect& rectTemplate, QSize sizeText) {
    QRect rect = rectTemplate;
    rect.setWidth(std::max(rectTemplate.width(), sizeText.width()));
    if (sizeText.height() > rectTemplate.height()) {
        const int nCentre = rectTemplate.y() + rectTemplate.height() / 2;
        rect.setTop(nCentre - sizeText.height() / 2);
        rect.setHeight(sizeText.height());
    }
    return rect;
}
