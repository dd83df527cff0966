#include "ui/common/KeyedBitmap.h"

#include <QBitmap>
#include <QGuiApplication>

namespace {

// Once any screen is denser than 1 the @2x drawings are used, so no picture is blown up there.
int BitmapRatio() {
    return qGuiApp->devicePixelRatio() > 1 ? 2 : 1;
}

} // namespace

QPixmap KeyedBitmap(int nBitmap, const QColor& colorTransparent) {
    const int nRatio = BitmapRatio();
    const QString strSuffix = nRatio > 1 ? QStringLiteral("@2x") : QString();
    QPixmap bitmap(QStringLiteral(":/bitmaps/%1%2.png").arg(QString::number(nBitmap), strSuffix));
    bitmap.setMask(bitmap.createMaskFromColor(colorTransparent));
    bitmap.setDevicePixelRatio(nRatio);
    return bitmap;
}
