#pragma once

#include <QFont>
#include <QRect>

class QWidget;

// A font's dialog base units: the average width of the 52 letters A-Z a-z and the font's height.
struct DialogBaseUnits {
    int m_nX;
    int m_nY;
};

// The base units the templates and the pixel figures beside them were drawn for.
inline constexpr DialogBaseUnits REFERENCE_BASE_UNITS{6, 13};

DialogBaseUnits BaseUnitsOf(const QFont& font);
// Of the application's font, which every window uses: the desktop's own.
DialogBaseUnits CurrentBaseUnits();

// Dialog templates are laid out in dialog units of the font in use; these give the pixels they stand for.
int DialogUnitsToPixelsX(int nDialogUnits);
int DialogUnitsToPixelsY(int nDialogUnits);
// A control's rectangle from its template position and size.
QRect DialogRect(int nX, int nY, int nWidth, int nHeight);
// A pixel figure given for the reference base units, in the font in use.
int ScaledPixelsX(int nReferencePixels);
int ScaledPixelsY(int nReferencePixels);
QSize ScaledSize(QSize sizeReference);

// Gives a control of a template its id, the name code and tests find it by, and its place from
// rectDialogUnits.
void PlaceTemplateControl(QWidget& control, int nId, const QRect& rectDialogUnits);
// The same for a control just made; returns it.
template <typename Control> Control* PlaceControl(Control* pControl, int nId, const QRect& rectDialogUnits) {
    PlaceTemplateControl(*pControl, nId, rectDialogUnits);
    return pControl;
}
// Where a control placed at rectTemplate lies once fitted to a text of sizeText: wider to the right when the
// text needs it, and taller about its middle, so the text stays on the template's line.
QRect FittedToText(const QRect& rectTemplate, QSize sizeText);
// Labels, drop-down lists, check boxes and radio buttons among window's children show their text whole:
// rounded base units or a wide font may leave a template size a few pixels short, and they grow rightwards
// for it; check boxes and radio buttons also grow about their middle to their indicator's height.
void FitTextsToControls(QWidget& window);
