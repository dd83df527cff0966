#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QWidget>

namespace {

constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;
constexpr int TEMPLATE_FONT_POINTS = 8;

} // namespace

int DialogUnitsToPixelsX(int nDialogUnits) {
    return nDialogUnits * BASE_UNIT_X / 4;
}

int DialogUnitsToPixelsY(int nDialogUnits) {
    return nDialogUnits * BASE_UNIT_Y / 8;
}

QRect DialogRect(int nX, int nY, int nWidth, int nHeight) {
    return QRect(DialogUnitsToPixelsX(nX), DialogUnitsToPixelsY(nY), DialogUnitsToPixelsX(nWidth),
                 DialogUnitsToPixelsY(nHeight));
}

void PlaceTemplateControl(QWidget& control, int nId, const QRect& rectDialogUnits) {
    control.setObjectName(QString::number(nId));
    control.setGeometry(DialogRect(rectDialogUnits.x(), rectDialogUnits.y(), rectDialogUnits.width(),
                                   rectDialogUnits.height()));
}

QFont TemplateFont() {
    QFont font = QApplication::font();
    font.setPointSize(TEMPLATE_FONT_POINTS);
    return font;
}

void WidenToFitText(QWidget& control) {
    const int nNeeded = control.sizeHint().width();
    if (nNeeded > control.width()) {
        control.resize(nNeeded, control.height());
    }
}
