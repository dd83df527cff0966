#pragma once

#include <QRect>

// Dialog templates are laid out in dialog units of their font ("MS Shell Dlg" 8, base units 6 x 13);
// these give the pixels they stand for.
int DialogUnitsToPixelsX(int nDialogUnits);
int DialogUnitsToPixelsY(int nDialogUnits);
// A control's rectangle from its template position and size.
QRect DialogRect(int nX, int nY, int nWidth, int nHeight);
