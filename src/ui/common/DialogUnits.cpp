#include "ui/common/DialogUnits.h"

namespace {

constexpr int BASE_UNIT_X = 6;
constexpr int BASE_UNIT_Y = 13;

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
