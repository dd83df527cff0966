/*
 * Checks the geometry and look of the three message boxes that MakeBox builds. A parameterised
 * suite compares the text control, frame, buttons and box size with figures given at the reference
 * font and scaled through ScaledPixelsX and ScaledPixelsY, for empty, three-line, long and
 * widening texts. Plain tests check the text's font, colour and focus, the buttons' tab order and
 * the title-bar icons. Widgets are found by object name: the text as 151, the frame as -1, and
 * each button by its id.
 */
#include "app/PromptCodes.h"
#include "ui/common/CAnswerBox.h"
#include "ui/common/CAnswerBoxFull.h"
#include "ui/common/CMessageBox.h"
#include "ui/common/DialogUnits.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Kind { Notice, YesNo, Choice };

// A button's place, left and size at the reference font; its top is always 35 below the text there.
struct ButtonPlace {
    // The button's object name, read as a number.
    int m_nId;
    int m_nLeft;
    int m_nWidth;
    int m_nHeight;
};

// What each box looks like around a text of height H, at the reference font; every figure scales with the
// font in use.
struct BoxCase {
    const char* m_pszName;
    Kind m_kind;
    // The width the text gets once widened, before TextWidth limits it to the frame.
    int m_nTextWidth;
    // The width a text of one or two lines is centred in.
    int m_nCentredWidth;
    // The width the text is first measured at; TextFittingOnlyWhenWidened aims just past it.
    int m_nMeasureWidth;
    // The frame's width; it always starts 5 from the left.
    int m_nFrameWidth;
    int m_nBoxWidth;
    // Added to the text's height to give the box's height: a Notice around text of height H is H
    // plus 60 high at the reference font.
    int m_nHeightBelowText;
    std::vector<ButtonPlace> m_arrButtons;
};

// Choice is measured at 500 but may widen to 515, which TextWidth then cuts back to fit inside its
// frame.
const BoxCase BOX_CASES[] = {
    {"Notice", Kind::Notice, 265, 265, 250, 285, 300, 60, {{1, 100, 100, 20}}},
    {"YesNo", Kind::YesNo, 265, 265, 250, 285, 300, 60, {{1, 5, 100, 20}, {2, 190, 100, 20}}},
    {"Choice",
     Kind::Choice,
     515,
     500,
     500,
     520,
     535,
     70,
     {{1, 5, 100, 25}, {18, 110, 100, 25}, {2, 215, 100, 25}, {20, 320, 100, 25}, {19, 425, 100, 25}}},
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const BoxCase& boxCase, std::ostream* pOut) {
    *pOut << boxCase.m_pszName;
}

// The choice the workers ask when a file cannot be handled.
ChoiceButtons WorkerButtons() {
    return {{false, false, true, true, true}, {" ", " ", "Cancel", "Skip", "Skip all"}};
}

std::unique_ptr<CBoxBase> MakeBox(Kind kind, const QString& strText, BoxIcon nIcon = IDI_BOX_EXCLAMATION) {
    switch (kind) {
    case Kind::Notice:
        return std::make_unique<CMessageBox>(nullptr, "Warning", "", strText, nIcon);
    case Kind::YesNo:
        return std::make_unique<CAnswerBox>(nullptr, "Warning", "", strText, nIcon);
    case Kind::Choice:
        return std::make_unique<CAnswerBoxFull>(nullptr, "Warning", "", strText, nIcon, WorkerButtons());
    }
    // Reached only for a Kind value outside the enum.
    return nullptr;
}

QTextEdit& TextOf(const QDialog& box) {
    auto* pText = box.findChild<QTextEdit*>("151");
    EXPECT_NE(pText, nullptr);
    return *pText;
}

// The text's layout starts each line on a whole pixel.
int LineHeight() {
    // A line spacing of 16.2 counts as 17, so n lines take n times 17.
    return qCeil(QFontMetricsF(QApplication::font()).lineSpacing());
}

// Where the first line's text starts inside the text control, alignment included.
qreal FirstLineLeft(const QTextEdit& text) {
    text.document()->documentLayout()->documentSize();
    return text.document()->begin().layout()->lineAt(0).cursorToX(0);
}

qreal FirstLineWidth(const QTextEdit& text) {
    text.document()->documentLayout()->documentSize();
    // The width the first line's text actually takes, not the control's width.
    return text.document()->begin().layout()->lineAt(0).naturalTextWidth();
}

class BoxLayout : public testing::TestWithParam<BoxCase> {
protected:
    // The widened text, kept clear of the frame's right line, which is two pixels wide.
    static int TextWidth() {
        // At the reference font, Notice gets min(265, 5 + 285 - 2 - 15) = 265, while Choice gets
        // min(515, 508) = 508, so only Choice is limited by its frame.
        const int nInsideFrame =
            ScaledPixelsX(5) + ScaledPixelsX(GetParam().m_nFrameWidth) - 2 - ScaledPixelsX(15);
        return std::min(ScaledPixelsX(GetParam().m_nTextWidth), nInsideFrame);
    }
    static int CentredWidth() { return ScaledPixelsX(GetParam().m_nCentredWidth); }
    static int MeasureWidth() { return ScaledPixelsX(GetParam().m_nMeasureWidth); }
    // Where the text lies: 15, 20 at the reference font.
    static QRect TextRect(int nWidth, int nHeight) {
        return {ScaledPixelsX(15), ScaledPixelsY(20), nWidth, nHeight};
    }

    // Checks the frame, the buttons and the box's size around a text of height nTextHeight.
    static void ExpectLaidOutAround(const QDialog& box, int nTextHeight) {
        const BoxCase& boxCase = GetParam();
        const auto* pFrame = box.findChild<QGroupBox*>("-1");
        ASSERT_NE(pFrame, nullptr);
        // The frame starts 5 from the left at the top edge and ends 10 below the text, which
        // starts at 20.
        EXPECT_EQ(pFrame->geometry(), QRect(ScaledPixelsX(5), 0, ScaledPixelsX(boxCase.m_nFrameWidth),
                                            nTextHeight + ScaledPixelsY(30)));
        EXPECT_LE(TextOf(box).geometry().right(), pFrame->geometry().right() - 2)
            << "the text crosses the frame";
        for (const ButtonPlace& place : boxCase.m_arrButtons) {
            const auto* pButton = box.findChild<QPushButton*>(QString::number(place.m_nId));
            ASSERT_NE(pButton, nullptr) << place.m_nId;
            EXPECT_EQ(pButton->geometry(),
                      QRect(ScaledPixelsX(place.m_nLeft), nTextHeight + ScaledPixelsY(35),
                            ScaledPixelsX(place.m_nWidth), ScaledPixelsY(place.m_nHeight)))
                << place.m_nId;
        }
        // No extra buttons: the count must equal the case's list.
        EXPECT_EQ(box.findChildren<QPushButton*>().size(), boxCase.m_arrButtons.size());
        EXPECT_EQ(box.size(), QSize(ScaledPixelsX(boxCase.m_nBoxWidth),
                                    nTextHeight + ScaledPixelsY(boxCase.m_nHeightBelowText)));
        // Equal minimum and maximum sizes mean the box cannot be resized.
        EXPECT_EQ(box.minimumSize(), box.maximumSize());
    }
};

TEST_P(BoxLayout, EmptyTextIsOneCentredLine) {
    // An empty text still takes one centred line; for Notice the cursor sits at 265 / 2 = 132.5 at
    // the reference font.
    const auto pBox = MakeBox(GetParam().m_kind, "");
    const QTextEdit& text = TextOf(*pBox);

    EXPECT_EQ(text.geometry(), TextRect(CentredWidth(), LineHeight()));
    EXPECT_DOUBLE_EQ(FirstLineLeft(text), CentredWidth() / 2.0);
    ExpectLaidOutAround(*pBox, LineHeight());
}

TEST_P(BoxLayout, ResultLimitNoticeIsAtLeastThreeLinesHigh) {
    const QString strNotice = "The number of found files exceeds the 100000 limit.\n"
                              "To ensure normal viewing, the results will be truncated.\n"
                              "If necessary, please set new search criteria.";
    const auto pBox = MakeBox(GetParam().m_kind, strNotice);
    const QTextEdit& text = TextOf(*pBox);

    EXPECT_GE(text.height(), 3 * LineHeight());
    // The height is a whole number of lines; whether the three lines also wrap depends on the
    // font.
    EXPECT_EQ(text.height() % LineHeight(), 0);
    EXPECT_EQ(text.geometry(), TextRect(TextWidth(), text.height()));
    // A text of several lines uses the widened width and starts at the left edge instead of being
    // centred.
    EXPECT_EQ(FirstLineLeft(text), 0);
    ExpectLaidOutAround(*pBox, text.height());
}

TEST_P(BoxLayout, LongTextMakesTheBoxAsTallAsTheText) {
    QString strText =
        "A paragraph long enough to wrap over several lines at any of the widths the boxes use, "
        "so that the height comes from wrapping as well as from the breaks below.";
    // The 80 path lines plus a paragraph of at least two lines give the 82 lines checked below.
    for (int i = 0; i < 80; ++i) {
        strText += QString("\n/home/user/folder %1/file.log").arg(i);
    }
    const auto pBox = MakeBox(GetParam().m_kind, strText);
    const QTextEdit& text = TextOf(*pBox);

    const int nLines = text.height() / LineHeight();
    EXPECT_EQ(text.height(), nLines * LineHeight());
    EXPECT_GE(nLines, 80 + 2);
    // The box grows instead of scrolling: the whole document fits in the control and no scroll bar
    // can appear.
    EXPECT_LE(text.document()->size().height(), text.height()) << "the text is cut off";
    EXPECT_EQ(text.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    ExpectLaidOutAround(*pBox, text.height());
}

// A text that needs two lines at the width it is measured at but fits one once widened.
QString TextFittingOnlyWhenWidened(const QFont& font, int nMeasureWidth) {
    const QFontMetricsF metrics(font);
    QString strText = "Cannot";
    // Small steps of " i" keep the overshoot past the measure width small; the assertion below
    // caps it under 10 pixels.
    while (metrics.horizontalAdvance(strText) < nMeasureWidth + 4) {
        strText += " i";
    }
    return strText;
}

TEST_P(BoxLayout, TextOfTwoLinesUntilWidenedIsCentredAtTwoLinesHigh) {
    // The font is taken from a box's own text control, so the measure matches what the box lays
    // out.
    const QFont font = TextOf(*MakeBox(GetParam().m_kind, "")).font();
    const QString strText = TextFittingOnlyWhenWidened(font, MeasureWidth());
    ASSERT_LT(QFontMetricsF(font).horizontalAdvance(strText), MeasureWidth() + 10);

    const auto pBox = MakeBox(GetParam().m_kind, strText);
    const QTextEdit& text = TextOf(*pBox);

    // Although widening would fit the text on one line, the box keeps the two-line height and the
    // centred width.
    EXPECT_EQ(text.geometry(), TextRect(CentredWidth(), 2 * LineHeight()));
    EXPECT_LE(text.document()->size().height(), text.height()) << "the text is cut off";
    // Centring leaves equal room on both sides of the first line, to within a pixel.
    EXPECT_NEAR(FirstLineLeft(text), (CentredWidth() - FirstLineWidth(text)) / 2, 1.0);
    ExpectLaidOutAround(*pBox, 2 * LineHeight());
}

// Each case's name becomes the test's suffix, as in
// Boxes/BoxLayout.EmptyTextIsOneCentredLine/Notice.
INSTANTIATE_TEST_SUITE_P(Boxes, BoxLayout, testing::ValuesIn(BOX_CASES),
                         [](const auto& paramInfo) { return paramInfo.param.m_pszName; });

// Sets the application's window text colour for a test, and puts the palette back afterwards.
class WindowTextScope {
public:
    explicit WindowTextScope(const QColor& colour) {
        QPalette palette = m_paletteBefore;
        palette.setColor(QPalette::WindowText, colour);
        QApplication::setPalette(palette);
    }
    ~WindowTextScope() { QApplication::setPalette(m_paletteBefore); }

private:
    // As a member initializer this runs before the constructor body, so it holds the palette from
    // before the change.
    const QPalette m_paletteBefore = QApplication::palette();
};

TEST(BoxLook, TextIsInTheAppFontAndWindowTextReadOnlyAndNeverFocused) {
    // Neither black nor a default of any style, so only the window text can give it.
    const QColor windowText(40, 90, 20);
    const WindowTextScope scope(windowText);
    const auto pBox = MakeBox(Kind::Notice, "Cannot delete the file.");
    const QTextEdit& text = TextOf(*pBox);

    EXPECT_EQ(text.font().family(), QApplication::font().family());
    EXPECT_EQ(text.font().pointSizeF(), QApplication::font().pointSizeF());
    EXPECT_EQ(text.font().pixelSize(), QApplication::font().pixelSize());
    EXPECT_TRUE(text.isReadOnly());
    EXPECT_EQ(text.focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(text.frameShape(), QFrame::NoFrame);
    // A disabled control draws its text in the disabled colours.
    EXPECT_FALSE(text.isEnabled());
    EXPECT_EQ(text.palette().color(QPalette::Disabled, QPalette::Text), windowText);
}

TEST(BoxLook, ButtonsTakeTheTabOrderOfTheirTemplates) {
    const struct {
        Kind m_kind;
        std::vector<int> m_arrIds;
    } cases[] = {{Kind::YesNo, {2, 1}}, {Kind::Choice, {1, 2, 18, 20, 19}}};
    for (const auto& tabCase : cases) {
        const auto pBox = MakeBox(tabCase.m_kind, "Continue?");
        std::vector<int> arrIds;
        // Walks the focus chain from the box back around to itself, keeping only buttons and
        // reading each id from its name.
        for (QWidget* pWidget = pBox->nextInFocusChain(); pWidget != pBox.get();
             pWidget = pWidget->nextInFocusChain()) {
            if (qobject_cast<QPushButton*>(pWidget) != nullptr) {
                arrIds.push_back(pWidget->objectName().toInt());
            }
        }
        EXPECT_EQ(arrIds, tabCase.m_arrIds);
    }
}

// The title-bar icons: a red mark on a white disc, each its own picture.
TEST(BoxLook, IconsAreRedMarksOnWhiteDiscs) {
    QImage images[2];
    const BoxIcon icons[2] = {IDI_BOX_EXCLAMATION, IDI_BOX_QUESTION};
    for (int i = 0; i < 2; ++i) {
        const QIcon icon = MakeBox(Kind::YesNo, "", icons[i])->windowIcon();
        ASSERT_FALSE(icon.isNull()) << icons[i];
        EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16))) << icons[i];
        // Converting to ARGB32 makes the pixel colours compare in one format, whatever the
        // pixmap's own format is.
        images[i] = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        // The corner is transparent, (3, 8) lies on the white disc and (7, 12) on the red mark.
        EXPECT_EQ(images[i].pixelColor(0, 0).alpha(), 0) << icons[i];
        EXPECT_EQ(images[i].pixelColor(3, 8), QColor(Qt::white)) << icons[i];
        EXPECT_EQ(images[i].pixelColor(7, 12), QColor(Qt::red)) << icons[i];
    }
    // The two icons must differ, beyond sharing the disc and the checked pixels.
    EXPECT_NE(images[0], images[1]);
}

} // namespace
