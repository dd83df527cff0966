#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// Dialog templates are laid out in dialog units of their font ("MS Shell Dlg" 8, base units 6 x 13);
// these give the pixels they stand for.
int DialogUnitsToPixelsX(int nDialogUnits);
int DialogUnitsToPixelsY(int nDialogUnits);
// A control's rectangle from its template position and size.
QRect DialogRect(int nX, int nY, int nWidth, int nHeight);
// Gives a control of a template its id, the name code and tests find it by, and its place from
// rectDialogUnits.
void PlaceTemplateControl(QWidget& control, int nId, const QRect& rectDialogUnits);
// The same for a control just made; returns it.
template <typename Control> Control* PlaceControl(Control* pControl, int nId, const QRect& rectDialogUnits) {
    PlaceTemplateControl(*pControl, nId, rectDialogUnits);
    return pControl;
}
// A check box or radio button shows its text whole: drawn in the desktop's font it may need more room
// than its template gave, and it grows to the right for it.
void WidenToFitText(QWidget& control);
// The font the templates were laid out for: the desktop's own family at 8 points, so that the texts fit
// the controls' template sizes. The program makes it every window's font.
QFont TemplateFont();
