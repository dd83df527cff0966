/*
 * Checks the About page that CWindowHelpAbout builds: its controls, their text, visibility and
 * colours, the cursors, what a click opens, and the picture it paints. Controls are found as
 * children named by their numeric ids. The fixture sizes the page to its PreferredSize inside a
 * host window, shows both and waits for exposure, so grabs and simulated clicks act on placed,
 * painted widgets. COpenedUrls records the links the page asks to open.
 */
#include "ui/help/CWindowHelpAbout.h"

#include "COpenedUrls.h"
#include "UserMouse.h"
#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr QColor PURE_BLUE(0, 0, 255);

// Where the page paints the picture's top-left corner in the font in use.
QPoint PictureAt() {
    // PICTURE_AT is passed through ScaledPixelsX and ScaledPixelsY, so the point follows the base
    // units of the font in use.
    return {ScaledPixelsX(CWindowHelpAbout::PICTURE_AT.x()), ScaledPixelsY(CWindowHelpAbout::PICTURE_AT.y())};
}

class WindowHelpAboutTest : public testing::Test {
protected:
    WindowHelpAboutTest() {
        m_page.setGeometry(QRect(QPoint(0, 0), m_page.PreferredSize()));
        m_page.show();
        m_host.resize(m_page.PreferredSize());
        m_host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_host));
    }

    template <typename T> T& Control(int nId) const {
        // Controls are looked up by object name, which is the id written in decimal; if one is
        // missing, a failure naming its id is recorded.
        auto* pControl = m_page.findChild<T*>(QString::number(nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    QLabel& Link() const { return Control<QLabel>(CWindowHelpAbout::ID_WEB_SITE); }

    QWidget m_host;
    CWindowHelpAbout m_page{&m_host};
};

TEST_F(WindowHelpAboutTest, TitleNamesTheProgramAndItsVersion) {
    QLineEdit& title = Control<QLineEdit>(CWindowHelpAbout::ID_TITLE);
    EXPECT_EQ(title.text(), QStringLiteral("Vetusweep - v.1.0"));
    EXPECT_TRUE(title.isReadOnly());
    EXPECT_FALSE(title.hasFrame());
    EXPECT_TRUE(title.isVisible());
}

TEST_F(WindowHelpAboutTest, VersionFieldIsHiddenAndDisabled) {
    QLineEdit& version = Control<QLineEdit>(CWindowHelpAbout::ID_VERSION);
    EXPECT_EQ(version.text(), QStringLiteral("- v.1.0"));
    EXPECT_FALSE(version.isVisible());
    EXPECT_FALSE(version.isEnabled());
}

TEST_F(WindowHelpAboutTest, NoteIsEmptyAndReadOnly) {
    QPlainTextEdit& note = Control<QPlainTextEdit>(CWindowHelpAbout::ID_NOTE);
    EXPECT_TRUE(note.toPlainText().isEmpty());
    EXPECT_TRUE(note.isReadOnly());
}

TEST_F(WindowHelpAboutTest, LinkShowsTheWebSiteInPureBlue) {
    EXPECT_EQ(Link().text(), QStringLiteral("www.vetusweep.example"));
    // Both the palette and the painted pixels are checked, since a palette colour alone does not
    // show what the style actually paints.
    EXPECT_EQ(Link().palette().color(Link().foregroundRole()), PURE_BLUE);
    // What the label paints: its text pixels are pure blue.
    const QImage shot = Link().grab().toImage();
    bool bBlueText = false;
    for (int y = 0; y < shot.height() && !bBlueText; ++y) {
        for (int x = 0; x < shot.width() && !bBlueText; ++x) {
            bBlueText = shot.pixelColor(x, y) == PURE_BLUE;
        }
    }
    EXPECT_TRUE(bBlueText);
}

TEST_F(WindowHelpAboutTest, OtherTextsKeepTheSystemColours) {
    QLineEdit& title = Control<QLineEdit>(CWindowHelpAbout::ID_TITLE);
    // Only the link is recoloured; the title and the note must keep the application palette's text
    // colour.
    EXPECT_EQ(title.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    QPlainTextEdit& note = Control<QPlainTextEdit>(CWindowHelpAbout::ID_NOTE);
    EXPECT_EQ(note.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
}

TEST_F(WindowHelpAboutTest, HandCursorOverTheLinkArrowElsewhere) {
    const QPoint overLink = Link().geometry().center();
    EXPECT_EQ(m_page.childAt(overLink), &Link());
    EXPECT_EQ(Link().cursor().shape(), Qt::PointingHandCursor);
    // Over the picture no control lies: the page's own cursor shows.
    const QPoint overPicture = PictureAt() + QPoint(125, 125);
    EXPECT_EQ(m_page.childAt(overPicture), nullptr);
    // The page shows the arrow while the link shows the hand, so the hand cursor comes from the
    // link alone.
    EXPECT_EQ(m_page.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowHelpAboutTest, ClickingTheLinkOpensTheWebSite) {
    COpenedUrls opened;
    UserClick(Link());
    // A single click opens exactly one URL: the site with its scheme and a trailing slash.
    EXPECT_EQ(opened.Urls(), std::vector<QUrl>{QUrl(QStringLiteral("https://www.vetusweep.example/"))});
}

TEST_F(WindowHelpAboutTest, ClickingElsewhereOpensNothing) {
    COpenedUrls opened;
    // A click on the picture and a click on the title must both leave the list of opened links
    // empty.
    UserClickAt(m_page, PictureAt() + QPoint(10, 10));
    UserClick(Control<QLineEdit>(CWindowHelpAbout::ID_TITLE));
    EXPECT_TRUE(opened.Urls().empty());
}

TEST_F(WindowHelpAboutTest, PicturePaintedAt100150WithBlueLeftTransparent) {
    const QImage picture(QStringLiteral(":/bitmaps/116.png"));
    ASSERT_EQ(picture.size(), QSize(250, 250));
    const QImage shot = m_page.grab().toImage();
    const QColor background = m_page.palette().color(QPalette::Window);
    // If the background were pure blue, a blue pixel left see-through could not be told from a
    // blue pixel that was drawn.
    ASSERT_NE(background, PURE_BLUE);
    int nBlue = 0;
    int nDrawn = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const QColor shown = shot.pixelColor(PictureAt() + QPoint(x, y));
            // Pure-blue picture pixels must show the page background, and every other pixel must
            // appear exactly as in the file.
            if (pixel == PURE_BLUE) {
                ++nBlue;
                ASSERT_EQ(shown, background) << x << "," << y;
            } else {
                ++nDrawn;
                ASSERT_EQ(shown, pixel) << x << "," << y;
            }
        }
    }
    // Both kinds are there to be checked.
    EXPECT_GT(nBlue, 1000);
    EXPECT_GT(nDrawn, 1000);
    // Just outside the picture the page is bare.
    EXPECT_EQ(shot.pixelColor(PictureAt() - QPoint(1, 1)), background);
}

} // namespace
