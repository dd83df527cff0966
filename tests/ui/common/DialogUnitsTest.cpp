/*
 * Checks the dialog-unit conversions against figures computed here from the application font. Each
 * parameterised test sets the application font to one of two point sizes before it runs and
 * restores the earlier font afterwards, so CurrentBaseUnits reads that font. The expected values
 * are rebuilt from QFontMetrics and the Rounded helper, then compared with BaseUnitsOf, the pixel
 * conversions, DialogRect and ScaledSize.
 */
#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <cmath>
#include <gtest/gtest.h>

namespace {

const QString LETTERS = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// a * b / c rounded to the nearest integer, as the conversions promise.
int Rounded(int nA, int nB, int nC) {
    // The product is taken in double so it cannot overflow int, and lround sends halves away from
    // zero. For example, 5 * 9 / 4 = 11.25 gives 11, and 3 * 10 / 4 = 7.5 gives 8.
    return static_cast<int>(std::lround(static_cast<double>(nA) * nB / nC));
}

// Each test sets the application's font itself; the others run in the one they found.
class DialogUnits : public testing::TestWithParam<int> {
protected:
    DialogUnits() { QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), GetParam())); }
    ~DialogUnits() override { QApplication::setFont(m_fontBefore); }

    // Member initialisers run before the constructor body, so this holds the font as it was before
    // the test changed it.
    const QFont m_fontBefore = QApplication::font();
};

TEST_P(DialogUnits, BaseUnitsAreTheFontsAverageLetterWidthAndHeight) {
    const QFontMetrics metrics(QApplication::font());
    ASSERT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("DejaVu Sans"));
    const DialogBaseUnits units = BaseUnitsOf(QApplication::font());
    // LETTERS has 52 letters, so this is their average advance rounded to the nearest pixel.
    EXPECT_EQ(units.m_nX, std::lround(metrics.horizontalAdvance(LETTERS) / 52.0));
    EXPECT_EQ(units.m_nY, metrics.height());
    EXPECT_EQ(CurrentBaseUnits().m_nX, units.m_nX);
    EXPECT_EQ(CurrentBaseUnits().m_nY, units.m_nY);
}

TEST_P(DialogUnits, DialogUnitsAreQuartersAndEighthsOfTheBaseUnitsRounded) {
    const DialogBaseUnits units = CurrentBaseUnits();
    // Odd figures leave halves and quarters to round.
    for (const int nUnits : {0, 1, 2, 3, 5, 79, 157, 190, 264}) {
        SCOPED_TRACE(nUnits);
        EXPECT_EQ(DialogUnitsToPixelsX(nUnits), Rounded(nUnits, units.m_nX, 4));
        EXPECT_EQ(DialogUnitsToPixelsY(nUnits), Rounded(nUnits, units.m_nY, 8));
    }
    EXPECT_EQ(DialogRect(79, 157, 105, 13), QRect(Rounded(79, units.m_nX, 4), Rounded(157, units.m_nY, 8),
                                                  Rounded(105, units.m_nX, 4), Rounded(13, units.m_nY, 8)));
}

TEST_P(DialogUnits, ScaledPixelsFollowTheBaseUnitsFromTheReferenceOnes) {
    const DialogBaseUnits units = CurrentBaseUnits();
    for (const int nPixels : {0, 1, 3, 6, 7, 13, 100, 250, 650}) {
        SCOPED_TRACE(nPixels);
        // Base units of 6 by 13 leave pixels unchanged. With m_nX at 7, for example, 100 pixels
        // become lround(116.67) = 117.
        EXPECT_EQ(ScaledPixelsX(nPixels), Rounded(nPixels, units.m_nX, 6));
        EXPECT_EQ(ScaledPixelsY(nPixels), Rounded(nPixels, units.m_nY, 13));
    }
    EXPECT_EQ(ScaledSize(QSize(650, 450)), QSize(Rounded(650, units.m_nX, 6), Rounded(450, units.m_nY, 13)));
}

// Two sizes far enough apart to give other base units.
INSTANTIATE_TEST_SUITE_P(Fonts, DialogUnits, testing::Values(8, 11),
                         [](const testing::TestParamInfo<int>& info) {
                             return "DejaVuSans" + std::to_string(info.param) + "pt";
                         });

// Not parameterised: it compares two fonts directly and leaves the application font alone.
TEST(DialogUnitsFonts, TwoSizesGiveOtherBaseUnits) {
    const DialogBaseUnits small = BaseUnitsOf(QFont(QStringLiteral("DejaVu Sans"), 8));
    const DialogBaseUnits large = BaseUnitsOf(QFont(QStringLiteral("DejaVu Sans"), 11));
    EXPECT_LT(small.m_nX, large.m_nX);
    EXPECT_LT(small.m_nY, large.m_nY);
}

} // namespace
