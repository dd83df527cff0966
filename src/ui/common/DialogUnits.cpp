/*
 * Converts the templates' dialog units and reference-base-unit pixel figures into pixels for the
 * application font. It then widens or heightens placed controls so their texts fit. Every
 * conversion reads the application font's base units at the moment it is called, so figures follow
 * a font change.
 */
#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

namespace {

const QString BASE_UNIT_LETTERS = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// nValue * nNumerator / nDenominator rounded to the nearest integer, halves away from zero.
int MulDiv(int nValue, int nNumerator, int nDenominator) {
    // The product is taken in 64 bits, so large figures do not overflow before the division.
    const long long nProduct = static_cast<long long>(nValue) * nNumerator;
    // Adding or subtracting half the divisor rounds to nearest. For 7 * 100 / 6: (700 + 3) / 6 =
    // 117, where truncation would give 116.
    const long long nHalf = nDenominator / 2;
    return static_cast<int>(nProduct >= 0 ? (nProduct + nHalf) / nDenominator
                                          : (nProduct - nHalf) / nDenominator);
}

void FitToText(QWidget& control, QSize sizeText) {
    control.setGeometry(FittedToText(control.geometry(), sizeText));
}

bool ShowsOneLine(const QLabel& label) {
    // Wrapped labels, picture labels and empty labels keep their template size.
    return !label.wordWrap() && label.pixmap().isNull() && !label.text().isEmpty();
}

} // namespace

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    // Twice the average rounded, then halved: the average rounded to the nearest pixel.
    const int nTwiceAverage = metrics.horizontalAdvance(BASE_UNIT_LETTERS) / 26;
    return {(nTwiceAverage + 1) / 2, metrics.height()};
}

DialogBaseUnits CurrentBaseUnits() {
    return BaseUnitsOf(QApplication::font());
}

int DialogUnitsToPixelsX(int nDialogUnits) {
    // A horizontal dialog unit is a quarter of the base width: with base width 6, 100 units are
    // 150 pixels.
    return MulDiv(nDialogUnits, CurrentBaseUnits().m_nX, 4);
}

int DialogUnitsToPixelsY(int nDialogUnits) {
    // A vertical dialog unit is an eighth of the font height: with height 13, 8 units are 13
    // pixels.
    return MulDiv(nDialogUnits, CurrentBaseUnits().m_nY, 8);
}

QRect DialogRect(int nX, int nY, int nWidth, int nHeight) {
    return QRect(DialogUnitsToPixelsX(nX), DialogUnitsToPixelsY(nY), DialogUnitsToPixelsX(nWidth),
                 DialogUnitsToPixelsY(nHeight));
}

int ScaledPixelsX(int nReferencePixels) {
    // Pixels scale by the ratio of current to reference base units. With the reference itself,
    // every figure stays as given.
    return MulDiv(nReferencePixels, CurrentBaseUnits().m_nX, REFERENCE_BASE_UNITS.m_nX);
}

int ScaledPixelsY(int nReferencePixels) {
    return MulDiv(nReferencePixels, CurrentBaseUnits().m_nY, REFERENCE_BASE_UNITS.m_nY);
}

QSize ScaledSize(QSize sizeReference) {
    return {ScaledPixelsX(sizeReference.width()), ScaledPixelsY(sizeReference.height())};
}

void PlaceTemplateControl(QWidget& control, int nId, const QRect& rectDialogUnits) {
    control.setObjectName(QString::number(nId));
    control.setGeometry(DialogRect(rectDialogUnits.x(), rectDialogUnits.y(), rectDialogUnits.width(),
                                   rectDialogUnits.height()));
}

QRect FittedToText(const QRect& rectTemplate, QSize sizeText) {
    QRect rect = rectTemplate;
    // The left edge stays put, so any extra width goes to the right, and a control is never
    // narrowed.
    rect.setWidth(std::max(rectTemplate.width(), sizeText.width()));
    if (sizeText.height() > rectTemplate.height()) {
        // With template top 10 and height 10, a text 16 high gives centre 15, top 7 and height 16.
        // Both rectangles then share one middle.
        const int nCentre = rectTemplate.y() + rectTemplate.height() / 2;
        rect.setTop(nCentre - sizeText.height() / 2);
        rect.setHeight(sizeText.height());
    }
    return rect;
}

void FitTextsToControls(QWidget& window) {
    for (QLabel* pLabel : window.findChildren<QLabel*>()) {
        if (ShowsOneLine(*pLabel)) {
            FitToText(*pLabel, pLabel->sizeHint());
        }
    }
    for (QComboBox* pList : window.findChildren<QComboBox*>()) {
        // A list keeps its template height: only its width follows its longest item.
        FitToText(*pList, QSize(pList->sizeHint().width(), 0));
    }
    for (QAbstractButton* pButton : window.findChildren<QAbstractButton*>()) {
        // Push buttons keep their template rectangles; only check boxes and radio buttons are
        // fitted.
        if (qobject_cast<QCheckBox*>(pButton) != nullptr || qobject_cast<QRadioButton*>(pButton) != nullptr) {
            FitToText(*pButton, pButton->sizeHint());
        }
    }
}
