/*
 * Checks how the group frame paints by grabbing it into an RGB32 image and comparing pixels with
 * the palette's Mid, Light and Window colours. The captioned test finds the caption through
 * CaptionRect and the top edge through TopLineY. It then probes the etched line on both sides of
 * the caption, the gap the caption makes, the letters that reach above and below the line, and the
 * empty inside. The captionless test checks that the line runs the whole width.
 */
#include "ui/common/CGroupFrame.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Counts the pixels in rect, edges included, that differ from rgb. QRect's right and bottom are
// inclusive, so the loops use <=. A count above zero shows that something was drawn, and a count
// of zero shows that nothing was.
int CountUnlike(const QImage& image, const QRect& rect, QRgb rgb) {
    int nCount = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            nCount += image.pixel(x, y) != rgb ? 1 : 0;
        }
    }
    return nCount;
}

TEST(GroupFrame, TheTopLineRunsThroughTheCaptionsMiddleAndStopsAroundIt) {
    QWidget page;
    page.resize(300, 120);
    auto* pFrame = new CGroupFrame(QStringLiteral("Search Locations"), &page);
    pFrame->setGeometry(10, 10, 250, 90);
    const QImage image = pFrame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPalette& palette = pFrame->palette();
    const QRgb rgbShadow = palette.color(QPalette::Mid).rgb();
    const QRgb rgbLight = palette.color(QPalette::Light).rgb();
    const QRgb rgbBack = palette.color(QPalette::Window).rgb();
    const QRect rectCaption = pFrame->CaptionRect();
    const int nLine = pFrame->TopLineY();

    // The line sits at half the font height, so it passes through the caption's vertical middle.
    EXPECT_EQ(nLine, pFrame->fontMetrics().height() / 2);
    EXPECT_GT(rectCaption.left(), 0);
    // Etched: the shadow line with the light one under it, right of the caption and left of it.
    EXPECT_EQ(image.pixel(rectCaption.right() + 10, nLine), rgbShadow);
    EXPECT_EQ(image.pixel(rectCaption.right() + 10, nLine + 1), rgbLight);
    EXPECT_EQ(image.pixel(0, nLine + 20), rgbShadow);
    EXPECT_EQ(image.pixel(1, nLine + 20), rgbLight);
    EXPECT_EQ(image.pixel(100, image.height() - 2), rgbShadow);
    // The caption interrupts the line, and its letters are drawn across it.
    EXPECT_NE(image.pixel(rectCaption.center().x(), nLine), rgbShadow);
    EXPECT_GT(CountUnlike(image, rectCaption, rgbBack), 20);
    // The strip above the line and the strip below its two etched rows must each hold caption
    // pixels, so the letters cross the line instead of sitting on one side of it.
    EXPECT_GT(CountUnlike(image, QRect(rectCaption.left(), 0, rectCaption.width(), nLine), rgbBack), 0);
    EXPECT_GT(CountUnlike(image, QRect(rectCaption.left(), nLine + 2, rectCaption.width(), nLine), rgbBack),
              0);
    // Nothing is drawn inside the frame.
    EXPECT_EQ(CountUnlike(image, QRect(5, nLine + 5, 200, 40), rgbBack), 0);
}

TEST(GroupFrame, WithoutACaptionTheLineRunsWhole) {
    QWidget page;
    auto* pFrame = new CGroupFrame(QString(), &page);
    pFrame->setGeometry(0, 0, 200, 60);
    const QImage image = pFrame->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb rgbShadow = pFrame->palette().color(QPalette::Mid).rgb();
    EXPECT_TRUE(pFrame->CaptionRect().isEmpty());
    // The x values run from the left edge to near the right end of the 200-pixel width; with no
    // caption, the line must be shadow at each of them.
    for (const int nX : {0, 10, 50, 150, 197}) {
        EXPECT_EQ(image.pixel(nX, pFrame->TopLineY()), rgbShadow) << nX;
    }
}

} // namespace
