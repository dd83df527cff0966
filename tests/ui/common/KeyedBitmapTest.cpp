#include "ui/common/KeyedBitmap.h"

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>

// The pictures are compiled into the static ui library, which this test reaches by no other way; registering
// them keeps the linker from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterPictures() {
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr QColor PURE_BLUE(0, 0, 255);
constexpr QColor BLACK(0, 0, 0);

// A bitmap the program keys, with the colour it keys away.
struct KeyedCase {
    int m_nBitmap;
    QColor m_colourKey;
};

// The toolbar's, the tray menu's and the About page's pictures.
const KeyedCase KEYED_CASES[] = {
    {24, PURE_BLUE}, {25, PURE_BLUE}, {31, PURE_BLUE}, {93, PURE_BLUE}, {95, PURE_BLUE}, {87, BLACK},
    {88, BLACK},     {89, BLACK},     {90, BLACK},     {92, BLACK},     {94, BLACK},     {116, PURE_BLUE},
};

void PrintTo(const KeyedCase& keyedCase, std::ostream* pOut) {
    *pOut << keyedCase.m_nBitmap;
}

// The ratio the run was started for: ctest runs these tests once plain and once with QT_SCALE_FACTOR=2.
int StartedRatio() {
    return std::max(1, qEnvironmentVariableIntValue("QT_SCALE_FACTOR"));
}

QImage Drawing(int nBitmap, int nRatio) {
    const QString strSuffix = nRatio > 1 ? QStringLiteral("@%1x").arg(nRatio) : QString();
    return QImage(QStringLiteral(":/bitmaps/%1%2.png").arg(QString::number(nBitmap), strSuffix))
        .convertToFormat(QImage::Format_RGB32);
}

// Pixels of bitmap that do not show drawing with the key colour see-through.
int WrongPixels(const QImage& drawing, const QColor& colourKey, const QImage& bitmap) {
    int nWrong = 0;
    for (int y = 0; y < drawing.height(); ++y) {
        for (int x = 0; x < drawing.width(); ++x) {
            const QRgb rgbDrawn = drawing.pixel(x, y);
            const bool bKey = QColor(rgbDrawn) == colourKey;
            const QRgb rgbShown = bitmap.pixel(x, y);
            nWrong += bKey ? qAlpha(rgbShown) != 0 : rgbShown != rgbDrawn;
        }
    }
    return nWrong;
}

class KeyedBitmapAtRatio : public testing::TestWithParam<KeyedCase> {
protected:
    static void SetUpTestSuite() { RegisterPictures(); }
};

TEST_P(KeyedBitmapAtRatio, ShowsTheDrawingForTheScreenInTheRoomOfThePlainOne) {
    const int nRatio = StartedRatio();
    ASSERT_EQ(qGuiApp->devicePixelRatio(), nRatio);
    const QImage plain = Drawing(GetParam().m_nBitmap, 1);
    const QImage drawing = Drawing(GetParam().m_nBitmap, nRatio);
    ASSERT_FALSE(plain.isNull());
    ASSERT_EQ(drawing.size(), plain.size() * nRatio);

    const QPixmap bitmap = KeyedBitmap(GetParam().m_nBitmap, GetParam().m_colourKey);

    EXPECT_EQ(bitmap.devicePixelRatio(), nRatio);
    EXPECT_EQ(bitmap.deviceIndependentSize(), QSizeF(plain.size()));
    const QImage shown = bitmap.toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(shown.size(), drawing.size());
    EXPECT_EQ(WrongPixels(drawing, GetParam().m_colourKey, shown), 0);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, KeyedBitmapAtRatio, testing::ValuesIn(KEYED_CASES));

} // namespace
