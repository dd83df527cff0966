/*
 * Tests the CDivider bar between two panes: its cursor for each kind, its sunken-edge paint, and
 * the drag, during which a two-line tracker follows the mouse within the limits and nothing else
 * moves until the release. The fixture builds a top-level window holding a host, which in turn
 * holds a left pane, the divider and a right pane. A MessageRecorder on the host collects every
 * WM_DIVIDERMOVED message, and its handler shifts the panes by the lParam distance, so a test can
 * compare the whole layout after a drop. Helpers turn host coordinates into the tracker rectangles
 * and pane layouts that are expected.
 */
#include "ui/shell/CDivider.h"

#include "MessageRecorder.h"
#include "UserMouse.h"
#include "ui/common/CWindowMessage.h"
#include "ui/common/WindowMessages.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Deltas = std::vector<std::intptr_t>;

// The divider's parent sits inside the top-level window, so that its coordinates differ from the window's
// and from the screen's.
constexpr QPoint HOST_POS(20, 30);
constexpr int HOST_WIDTH = 560;
constexpr int HOST_HEIGHT = 340;
constexpr int DIVIDER_LEFT = 140;
// The limits bound the tracker's centre, in host x, not the bar's left edge.
constexpr int LOWER_LIMIT = 100;
constexpr int UPPER_LIMIT = 400;
// The middle of the 3-pixel bar, where the tracker starts.
constexpr int DIVIDER_CENTRE = DIVIDER_LEFT + 1;
// Presses and moves use this row so that the y of a vertical drag never reaches a clamp.
constexpr int MID_HEIGHT = HOST_HEIGHT / 2;

class DividerTest : public testing::Test {
protected:
    DividerTest() {
        // The window is the host plus a HOST_POS margin on every side, 600 by 400 here.
        m_window.resize(HOST_POS.x() * 2 + HOST_WIDTH, HOST_POS.y() * 2 + HOST_HEIGHT);
        m_host.setGeometry(QRect(HOST_POS, QSize(HOST_WIDTH, HOST_HEIGHT)));
        m_left.setGeometry(0, 0, DIVIDER_LEFT, HOST_HEIGHT);
        // The right pane starts just past the 3-pixel bar, at x 143, and is 417 wide.
        m_right.setGeometry(DIVIDER_LEFT + 3, 0, HOST_WIDTH - DIVIDER_LEFT - 3, HOST_HEIGHT);
        // Limits are set before any drag; without them the tracker stays at its centre, as the
        // test on that case shows.
        m_divider.SetLimits(LOWER_LIMIT, UPPER_LIMIT);
        // The owner moves the panes by the distance, as the main window does.
        m_moves.m_fnHandle = [this](const CWindowMessage& message) {
            // lParam carries the signed distance that the bar's centre travelled. For example, a
            // drop at 260 gives 260 - 141 = 119, which widens the left pane by 119 and moves the
            // right pane's left edge by the same amount.
            const int nDelta = static_cast<int>(message.m_nLParam);
            m_left.setGeometry(m_left.geometry().adjusted(0, 0, nDelta, 0));
            m_right.setGeometry(m_right.geometry().adjusted(nDelta, 0, 0, 0));
        };
        // The window is shown and exposed before any test, so that grab() paints a real image and
        // simulated mouse events reach realized widgets.
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    // The tracker's lines, in the window's coordinates, left to right.
    std::vector<QRect> TrackerLines() const {
        std::vector<QRect> arrLines;
        // The search is recursive, by object name. geometry() is relative to each line's parent,
        // and the expected rectangles add HOST_POS, which places that parent at the window's
        // origin.
        for (const QWidget* pLine : m_window.findChildren<QWidget*>(QStringLiteral("tracker"))) {
            // A line that was only hidden fails here, so the empty results after a release require
            // the lines to be gone, not just hidden.
            EXPECT_TRUE(pLine->isVisible());
            arrLines.push_back(pLine->geometry());
        }
        // Sorting by x and then by y gives a fixed order for both the vertical pair and the
        // horizontal pair.
        std::sort(arrLines.begin(), arrLines.end(), [](const QRect& a, const QRect& b) {
            return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
        });
        return arrLines;
    }

    // The two vertical lines a tracker at x of the host shows, over the bar's whole height.
    static std::vector<QRect> VerticalTrackerAt(int nHostX) {
        // For host x 250, nX is 270, so the lines sit at x 269 and 271. Each is 1 pixel wide and
        // spans the host's height from y 30, and the gap between them marks the centre.
        const int nX = HOST_POS.x() + nHostX;
        return {QRect(nX - 1, HOST_POS.y(), 1, HOST_HEIGHT), QRect(nX + 1, HOST_POS.y(), 1, HOST_HEIGHT)};
    }

    // Column 1 of the 3-pixel bar is host x 141, the DIVIDER_CENTRE where the tracker first
    // appears.
    void PressOnDivider() { UserPress(m_divider, QPoint(1, MID_HEIGHT)); }

    // Where the panes and the bar are, to compare before and after.
    std::vector<QRect> Layout() const {
        return {m_left.geometry(), m_divider.geometry(), m_right.geometry()};
    }

    // nDividerLeft is the bar's left edge, with both panes butting against it. A drop at centre c
    // lands at c - 1.
    static std::vector<QRect> LayoutAt(int nDividerLeft) {
        return {QRect(0, 0, nDividerLeft, HOST_HEIGHT), QRect(nDividerLeft, 0, 3, HOST_HEIGHT),
                QRect(nDividerLeft + 3, 0, HOST_WIDTH - nDividerLeft - 3, HOST_HEIGHT)};
    }

    // The window is declared first, so it is destroyed last, after the child members that are
    // destroyed before it.
    QWidget m_window;
    QWidget m_host{&m_window};
    QWidget m_left{&m_host};
    CDivider m_divider{QRect(DIVIDER_LEFT, 0, 3, HOST_HEIGHT), &m_host, 153};
    QWidget m_right{&m_host};
    // No owner is passed to m_divider, so its messages go to its parent, the host; the test on
    // owners shows that redirection.
    MessageRecorder m_moves{m_host, WM_DIVIDERMOVED};
};

// SetKind returns the kind that was in force before, and the cursor changes with each call.
TEST_F(DividerTest, IsVerticalWhenNarrowerThanHighWithTheIdAndTheSizingCursorOfItsKind) {
    EXPECT_STREQ(m_divider.metaObject()->className(), "CDivider");
    // The id becomes the object name as a decimal string, which is how the main-window tests find
    // the bar.
    EXPECT_EQ(m_divider.objectName(), "153");
    EXPECT_EQ(m_divider.geometry(), QRect(DIVIDER_LEFT, 0, 3, HOST_HEIGHT));
    EXPECT_EQ(m_divider.cursor().shape(), Qt::SizeHorCursor);

    EXPECT_EQ(m_divider.SetKind(CDivider::KIND_HORIZONTAL), CDivider::KIND_VERTICAL);
    EXPECT_EQ(m_divider.cursor().shape(), Qt::SizeVerCursor);
    EXPECT_EQ(m_divider.SetKind(CDivider::KIND_VERTICAL), CDivider::KIND_HORIZONTAL);
    EXPECT_EQ(m_divider.cursor().shape(), Qt::SizeHorCursor);

    // The main window creates its divider empty and sets the kind afterwards.
    CDivider empty(QRect(DIVIDER_LEFT, 0, 0, 0), &m_host, 153);
    // A zero-by-zero rectangle is not narrower than it is high, so it starts out horizontal.
    EXPECT_EQ(empty.SetKind(CDivider::KIND_VERTICAL), CDivider::KIND_HORIZONTAL);
}

TEST_F(DividerTest, PaintsASunkenEdgeShadowTopLeftAndHighlightBottomRight) {
    const QImage image = m_divider.grab().toImage();
    const QColor clrShadow = m_divider.palette().color(QPalette::Dark);
    const QColor clrHighlight = m_divider.palette().color(QPalette::Light);
    ASSERT_NE(clrShadow, clrHighlight);

    // The left column and top row take the shadow, while the right column and bottom row take the
    // highlight.
    EXPECT_EQ(image.pixel(0, MID_HEIGHT), clrShadow.rgb());
    EXPECT_EQ(image.pixel(1, 0), clrShadow.rgb());
    EXPECT_EQ(image.pixel(2, MID_HEIGHT), clrHighlight.rgb());
    EXPECT_EQ(image.pixel(1, HOST_HEIGHT - 1), clrHighlight.rgb());
    // Both corners shared between a shadow edge and a highlight edge show the highlight.
    EXPECT_EQ(image.pixel(2, 0), clrHighlight.rgb());
    EXPECT_EQ(image.pixel(0, HOST_HEIGHT - 1), clrHighlight.rgb());
}

TEST_F(DividerTest, OnlyTheTrackerFollowsTheMouseWithinTheLimitsUntilTheRelease) {
    const std::vector<QRect> arrBefore = Layout();

    PressOnDivider();
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(DIVIDER_CENTRE));
    UserMove(m_host, QPoint(250, MID_HEIGHT));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(250));
    // A y far from the middle still puts the vertical tracker at x 380, because only x counts.
    UserMove(m_host, QPoint(380, 10));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(380));
    // x 610 is past the upper limit and is held at 400; x -30 below is held at 100.
    UserMove(m_host, QPoint(HOST_WIDTH + 50, MID_HEIGHT));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(UPPER_LIMIT));
    UserMove(m_host, QPoint(-30, MID_HEIGHT));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(LOWER_LIMIT));
    UserMove(m_host, QPoint(260, MID_HEIGHT));

    EXPECT_EQ(Layout(), arrBefore);
    EXPECT_TRUE(m_moves.LParams().empty());
    // The first and only message comes at release: wParam 0, and lParam 260 - 141 = 119. The bar
    // then lands at 259.
    UserRelease(m_host, QPoint(260, MID_HEIGHT));
    EXPECT_TRUE(TrackerLines().empty());
    EXPECT_EQ(m_moves.WParams(), Deltas({0}));
    EXPECT_EQ(m_moves.LParams(), Deltas({260 - DIVIDER_CENTRE}));
    EXPECT_EQ(Layout(), LayoutAt(259));
}

TEST_F(DividerTest, ADropBeyondTheLimitsLandsOnThem) {
    PressOnDivider();
    // x 550 is clamped to 400, giving a delta of 259 and a bar left edge of 399.
    UserMove(m_host, QPoint(HOST_WIDTH - 10, MID_HEIGHT));
    UserRelease(m_host, QPoint(HOST_WIDTH - 10, MID_HEIGHT));
    EXPECT_EQ(Layout(), LayoutAt(UPPER_LIMIT - 1));

    // The bar now covers host x 399 to 401, so column 1 is its new centre, 400. A drop at 5 clamps
    // to 100, which gives 100 - 400 = -300.
    UserPress(m_divider, QPoint(1, MID_HEIGHT));
    UserMove(m_host, QPoint(5, MID_HEIGHT));
    UserRelease(m_host, QPoint(5, MID_HEIGHT));

    EXPECT_EQ(m_moves.LParams(), Deltas({UPPER_LIMIT - DIVIDER_CENTRE, LOWER_LIMIT - UPPER_LIMIT}));
    EXPECT_EQ(Layout(), LayoutAt(LOWER_LIMIT - 1));
}

TEST_F(DividerTest, AReleaseWhereTheDragStartedSendsZeroAndChangesNothing) {
    const std::vector<QRect> arrBefore = Layout();

    PressOnDivider();
    // A press and release without a move still sends a message, with a distance of 0.
    UserRelease(m_divider, QPoint(1, MID_HEIGHT));
    PressOnDivider();
    UserMove(m_host, QPoint(300, MID_HEIGHT));
    // Leaving the centre and coming back to it also yields 0, because only the release point
    // counts.
    UserMove(m_host, QPoint(DIVIDER_CENTRE, MID_HEIGHT));
    UserRelease(m_host, QPoint(DIVIDER_CENTRE, MID_HEIGHT));

    EXPECT_EQ(m_moves.LParams(), Deltas({0, 0}));
    EXPECT_EQ(Layout(), arrBefore);
    EXPECT_TRUE(TrackerLines().empty());
}

TEST_F(DividerTest, WithoutLimitsSetTheTrackerStaysAtTheCentreItWasCreatedAt) {
    // This divider has no SetLimits call. Shown and raised, it sits over the fixture's bar at the
    // same place.
    CDivider fresh(QRect(DIVIDER_LEFT, 0, 3, HOST_HEIGHT), &m_host, 153);
    fresh.show();
    fresh.raise();

    UserPress(fresh, QPoint(1, MID_HEIGHT));
    UserMove(m_host, QPoint(350, MID_HEIGHT));
    // Moves in either direction are clamped to the centre it was created at, so the drop sends 0
    // and the bar stays put.
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(DIVIDER_CENTRE));
    UserMove(m_host, QPoint(20, MID_HEIGHT));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(DIVIDER_CENTRE));
    UserRelease(m_host, QPoint(20, MID_HEIGHT));

    EXPECT_EQ(m_moves.LParams(), Deltas({0}));
    EXPECT_EQ(fresh.geometry(), QRect(DIVIDER_LEFT, 0, 3, HOST_HEIGHT));
}

TEST_F(DividerTest, CrossedLimitsHoldTheTrackerAtTheUpperOne) {
    // The lower limit is larger than the upper one.
    m_divider.SetLimits(300, 200);

    PressOnDivider();
    UserMove(m_host, QPoint(350, MID_HEIGHT));
    // Both 350 and 250 give 200, so the upper limit decides when the limits cross. The release
    // sends 200 - 141 and leaves the bar at 199.
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(200));
    UserMove(m_host, QPoint(250, MID_HEIGHT));
    EXPECT_EQ(TrackerLines(), VerticalTrackerAt(200));
    UserRelease(m_host, QPoint(250, MID_HEIGHT));

    EXPECT_EQ(m_moves.LParams(), Deltas({200 - DIVIDER_CENTRE}));
    EXPECT_EQ(Layout(), LayoutAt(199));
}

TEST_F(DividerTest, OnlyTheLeftButtonDrags) {
    const std::vector<QRect> arrBefore = Layout();

    // A right-button press starts no drag: no tracker appears and no message is sent, even on
    // release.
    UserPress(m_divider, QPoint(1, MID_HEIGHT), Qt::RightButton);
    UserMove(m_host, QPoint(300, MID_HEIGHT));
    EXPECT_TRUE(TrackerLines().empty());
    UserRelease(m_host, QPoint(300, MID_HEIGHT), Qt::RightButton);

    EXPECT_TRUE(m_moves.LParams().empty());
    EXPECT_EQ(Layout(), arrBefore);
}

TEST_F(DividerTest, AnOwnerGivenAtCreationGetsTheMessageInsteadOfTheParent) {
    QObject owner;
    MessageRecorder ownerMoves(owner, WM_DIVIDERMOVED);
    // The fourth argument names the object that receives WM_DIVIDERMOVED, instead of the parent
    // host.
    CDivider owned(QRect(DIVIDER_LEFT, 0, 3, HOST_HEIGHT), &m_host, 153, &owner);
    owned.SetLimits(LOWER_LIMIT, UPPER_LIMIT);
    owned.show();
    owned.raise();

    UserPress(owned, QPoint(1, MID_HEIGHT));
    UserMove(m_host, QPoint(200, MID_HEIGHT));
    UserRelease(m_host, QPoint(200, MID_HEIGHT));

    EXPECT_EQ(ownerMoves.LParams(), Deltas({200 - DIVIDER_CENTRE}));
    EXPECT_TRUE(m_moves.LParams().empty());
    // No handler moves anything for this divider, yet it still lands at 199, so the bar moves
    // itself on release.
    EXPECT_EQ(owned.geometry(), QRect(199, 0, 3, HOST_HEIGHT));
}

TEST_F(DividerTest, TheHorizontalKindIsDraggedUpAndDown) {
    // The bar spans the host's width at y 100 and is 3 high, so it is horizontal with centre 101.
    CDivider across(QRect(0, 100, HOST_WIDTH, 3), &m_host, 153);
    across.SetLimits(50, 250);
    across.show();
    across.raise();
    EXPECT_EQ(across.cursor().shape(), Qt::SizeVerCursor);

    UserPress(across, QPoint(HOST_WIDTH / 2, 1));
    // y 340 is clamped to 250, and x is ignored. The lines span the host's width at window y 279
    // and 281, around 30 + 250.
    UserMove(m_host, QPoint(10, HOST_HEIGHT));
    const int nY = HOST_POS.y() + 250;
    EXPECT_EQ(TrackerLines(), std::vector<QRect>({QRect(HOST_POS.x(), nY - 1, HOST_WIDTH, 1),
                                                  QRect(HOST_POS.x(), nY + 1, HOST_WIDTH, 1)}));
    UserRelease(m_host, QPoint(10, HOST_HEIGHT));

    // The distance is 250 - 101 = 149, and the bar's top edge lands at 249.
    EXPECT_EQ(m_moves.LParams(), Deltas({250 - 101}));
    EXPECT_EQ(across.geometry(), QRect(0, 249, HOST_WIDTH, 3));
}

} // namespace
