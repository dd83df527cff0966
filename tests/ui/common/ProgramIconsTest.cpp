#include <QGuiApplication>
#include <QIcon>
#include <gtest/gtest.h>
#include <ostream>

// The pictures are compiled into the static ui library, which this test reaches by no other way; registering
// them keeps the linker from dropping them. Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterPictures() {
    Q_INIT_RESOURCE(icons);
}

namespace {

constexpr qreal DENSE_RATIO = 2;

// An icon the program builds from a resource file, and the size it is shown at.
struct IconCase {
    const char* m_pszFile;
    int m_nSize;
};

// The tray icon, the message boxes' icons and the help window's print button, which the program builds
// from their files.
const IconCase ICON_CASES[] = {
    {":/icons/68.png", 16},
    {":/icons/201.png", 16},
    {":/icons/202.png", 16},
    {":/icons/print.png", 48},
};

void PrintTo(const IconCase& iconCase, std::ostream* pOut) {
    *pOut << iconCase.m_pszFile;
}

class ProgramIconsAtRatio2 : public testing::TestWithParam<IconCase> {
protected:
    static void SetUpTestSuite() { RegisterPictures(); }
};

TEST_P(ProgramIconsAtRatio2, FileIconHasTwiceThePixels) {
    ASSERT_EQ(qGuiApp->devicePixelRatio(), DENSE_RATIO);
    const QSize size(GetParam().m_nSize, GetParam().m_nSize);
    const QPixmap pixmap = QIcon(QString::fromLatin1(GetParam().m_pszFile)).pixmap(size, DENSE_RATIO);
    EXPECT_EQ(pixmap.devicePixelRatio(), DENSE_RATIO);
    EXPECT_EQ(pixmap.size(), size * DENSE_RATIO);
}

INSTANTIATE_TEST_SUITE_P(Icons, ProgramIconsAtRatio2, testing::ValuesIn(ICON_CASES));

} // namespace
