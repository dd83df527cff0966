// On a dark desktop every text stays readable: windows draw their texts in the palette's colours, never in
// a fixed black.
#include "TempTree.h"
#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "ui/common/CGroupFrame.h"
#include "ui/common/CMessageBox.h"
#include "ui/search/CWindowWiperEntries.h"
#include "ui/update/CWindowHelpCheckUpdates.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTextEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace {

// The least contrast ratio of readable text.
constexpr double LEAST_CONTRAST = 4.5;

// Every fill role is dark and every text role light, with grey for disabled text. A text drawn in
// a fixed black would therefore show almost no contrast against these backgrounds.
QPalette DarkPalette() {
    QPalette palette;
    const QColor colourDark(45, 45, 48);
    const QColor colourLight(235, 235, 235);
    for (const auto role : {QPalette::Window, QPalette::Button, QPalette::Base, QPalette::AlternateBase}) {
        palette.setColor(role, colourDark);
    }
    for (const auto role :
         {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::BrightText}) {
        palette.setColor(role, colourLight);
    }
    palette.setColor(QPalette::Link, QColor(130, 180, 255));
    palette.setColor(QPalette::Highlight, QColor(60, 110, 180));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(150, 150, 150));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(150, 150, 150));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 150, 150));
    return palette;
}

// Each channel is linearised from its 0 to 255 value and then weighted, with green counting most.
// White gives 1 and black gives 0.
double Luminance(QRgb rgb) {
    const auto channel = [](int nValue) {
        const double d = nValue / 255.0;
        return d <= 0.03928 ? d / 12.92 : std::pow((d + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// The ratio ranges from 1, for two equal colours, to 21 for black against white: (1 + 0.05) / (0 +
// 0.05).
double Contrast(QRgb a, QRgb b) {
    const double dA = Luminance(a);
    const double dB = Luminance(b);
    return (std::max(dA, dB) + 0.05) / (std::min(dA, dB) + 0.05);
}

// The contrast of a text with what it is drawn on: the commonest colour of the area is the background, the
// colour that stands out most from it is the text's.
double TextContrast(const QImage& image) {
    // A colour histogram of the area; map order makes ties for the commonest colour go to the
    // lowest QRgb.
    std::map<QRgb, int> mapCounts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            ++mapCounts[image.pixel(x, y)];
        }
    }
    const QRgb rgbBack =
        std::max_element(mapCounts.begin(), mapCounts.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        })->first;
    // The search starts at 1, so an area of a single colour scores 1 and fails the limit.
    double dBest = 1;
    for (const auto& [rgb, nCount] : mapCounts) {
        dBest = std::max(dBest, Contrast(rgb, rgbBack));
    }
    return dBest;
}

void ExpectReadable(QWidget& control, const QRect& rectText) {
    // rectText is in the control's own coordinates.
    const QImage image = control.grab(rectText).toImage();
    EXPECT_GE(TextContrast(image), LEAST_CONTRAST)
        << control.metaObject()->className() << " " << control.objectName().toStdString();
}

// Every text control of window that is shown and enabled, and every frame caption.
void ExpectTextsReadable(QWidget& window) {
    // findChildren searches all levels below the window. Only labels, buttons and combo boxes that
    // are shown and enabled are checked, because disabled text is grey by design.
    for (QWidget* pControl : window.findChildren<QWidget*>()) {
        const bool bText = qobject_cast<QLabel*>(pControl) != nullptr ||
                           qobject_cast<QAbstractButton*>(pControl) != nullptr ||
                           qobject_cast<QComboBox*>(pControl) != nullptr;
        if (bText && pControl->isVisible() && pControl->isEnabled()) {
            ExpectReadable(*pControl, pControl->rect());
        }
    }
    // For a frame, only its caption area is checked, since the rest of a frame holds no text of
    // its own.
    for (CGroupFrame* pFrame : window.findChildren<CGroupFrame*>()) {
        if (pFrame->isVisible() && !pFrame->title().isEmpty()) {
            ExpectReadable(*pFrame, pFrame->CaptionRect());
        }
    }
}

class DarkPaletteTest : public testing::Test {
protected:
    // The application palette is swapped for the test and restored in the destructor, so later
    // tests see the palette they started with.
    DarkPaletteTest() : m_paletteBefore(QApplication::palette()) { QApplication::setPalette(DarkPalette()); }
    ~DarkPaletteTest() override { QApplication::setPalette(m_paletteBefore); }

    const QPalette m_paletteBefore;
};

TEST_F(DarkPaletteTest, ABoxShowsItsTextAndCaptionReadably) {
    CMessageBox box(nullptr, QStringLiteral("Warning"), QStringLiteral("Caption"),
                    QStringLiteral("Please select any folder."), IDI_BOX_EXCLAMATION);
    box.show();
    // The message text control is found by its object name and checked on its whole area.
    auto* pText = box.findChild<QTextEdit*>(QStringLiteral("151"));
    ASSERT_NE(pText, nullptr);
    ExpectReadable(*pText, pText->rect());
    ExpectTextsReadable(box);
}

TEST_F(DarkPaletteTest, TheSearchPageShowsItsTextsReadably) {
    TempTree install;
    CAppData appData;
    // The page gets a temporary install directory, ending with a slash.
    appData.m_strInstallDir = install.Root() + "/";
    CWindowWiperEntries page(appData, nullptr);
    page.resize(page.PreferredSize());
    page.show();
    ExpectTextsReadable(page);
}

TEST_F(DarkPaletteTest, TheUpdateLogIsReadable) {
    CWindowHelpCheckUpdates page(nullptr);
    page.resize(page.PreferredSize());
    page.show();
    auto* pLog = page.findChild<QTextEdit*>();
    ASSERT_NE(pLog, nullptr);
    // Only the viewport is checked, the area the log's text is drawn in, leaving out the frame
    // around it.
    ExpectReadable(*pLog, pLog->viewport()->geometry());
    ExpectTextsReadable(page);
}

} // namespace
