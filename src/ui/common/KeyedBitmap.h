#pragma once

#include <QColor>
#include <QPixmap>

// The bitmap resource nBitmap with every pixel of colorTransparent see-through. On a high-density screen it
// is the bitmap's finer @2x drawing at device pixel ratio 2, so it takes the same room as the plain one.
QPixmap KeyedBitmap(int nBitmap, const QColor& colorTransparent);
