/*
 * Checks that the panel is a plain QWidget, not a QFrame, with no margin. The parent window is
 * filled with red, and three points inside the panel must still show red, so the panel neither
 * fills its background nor draws a border.
 */
#include "ui/shell/CWindowRightPanel.h"

#include <QFrame>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(WindowRightPanelTest, IsABorderlessChildThatPaintsNothingOverItsWindow) {
    QWidget window;
    window.resize(200, 100);
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    CWindowRightPanel panel(&window);
    panel.setGeometry(50, 0, 150, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    EXPECT_STREQ(panel.metaObject()->className(), "CWindowRightPanel");
    EXPECT_EQ(qobject_cast<QFrame*>(&panel), nullptr);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.contentsRect(), panel.rect());
    const QImage image = window.grab().toImage();
    for (const QPoint& pt : {QPoint(51, 1), QPoint(125, 50), QPoint(198, 98)}) {
        EXPECT_EQ(image.pixelColor(pt), QColor(Qt::red)) << pt.x() << "," << pt.y();
    }
}

} // namespace
