#include "ui/common/KeyedBitmap.h"

#include <QBitmap>

QPixmap KeyedBitmap(int nBitmap, const QColor& colorTransparent) {
    QPixmap bitmap(QStringLiteral(":/bitmaps/%1.png").arg(nBitmap));
    bitmap.setMask(bitmap.createMaskFromColor(colorTransparent));
    return bitmap;
}
