#pragma once

#include <QColor>
#include <QPixmap>

// The bitmap resource nBitmap with every pixel of colorTransparent see-through.
QPixmap KeyedBitmap(int nBitmap, const QColor& colorTransparent);
