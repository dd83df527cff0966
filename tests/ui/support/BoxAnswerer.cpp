/*
 * Watches every Show event in the application and, for each CBoxBase that shows, schedules a
 * zero-delay callback that waits for the box to become active, records a SeenBox snapshot of it
 * and hands it to the oldest queued answer. Answers are closures built by Click, Press and
 * CloseBox and appended by Queue. Each recorded box gets a finished connection that later fills in
 * its result. WaitForAnswers keeps handling events until enough boxes have been recorded, and the
 * destructor fails the test if any answers remain unused.
 */
#include "BoxAnswerer.h"

#include "UserMouse.h"
#include "ui/common/CBoxBase.h"

#include <QApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Each button's id is its object name read as an integer, so a name that is not a number gives 0.
// Sorting by left edge gives the left-to-right order that SeenBox promises.
std::vector<BoxAnswerer::Button> ButtonsOf(const QDialog& box) {
    std::vector<BoxAnswerer::Button> arrButtons;
    for (const QPushButton* pButton : box.findChildren<QPushButton*>()) {
        arrButtons.push_back({pButton->objectName().toInt(), pButton->text(), pButton->isEnabled(),
                              pButton->isDefault(), pButton->geometry()});
    }
    std::sort(arrButtons.begin(), arrButtons.end(),
              [](const auto& left, const auto& right) { return left.m_rect.left() < right.m_rect.left(); });
    return arrButtons;
}

// m_bOnUiThread is true only when the box belongs to the application's thread and this code also
// runs on that thread.
BoxAnswerer::SeenBox Describe(const QDialog& box) {
    BoxAnswerer::SeenBox seen;
    seen.m_nTemplate = box.objectName().toInt();
    seen.m_strTitle = box.windowTitle();
    seen.m_bHasIcon = !box.windowIcon().isNull();
    seen.m_modality = box.windowModality();
    seen.m_bOnTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen.m_bOnUiThread = box.thread() == qApp->thread() && QThread::currentThread() == qApp->thread();
    seen.m_rectBox = box.geometry();
    // When the text control or the frame is absent, its string stays empty and its rectangle stays
    // a null QRect.
    if (const auto* pText = box.findChild<QTextEdit*>(QStringLiteral("151"))) {
        seen.m_strText = pText->toPlainText();
        seen.m_rectText = pText->geometry();
    }
    if (const auto* pFrame = box.findChild<QGroupBox*>(QStringLiteral("-1"))) {
        seen.m_strCaption = pFrame->title();
        seen.m_rectFrame = pFrame->geometry();
    }
    seen.m_arrButtons = ButtonsOf(box);
    // With no focus widget, m_nFocusId keeps its default of 0.
    if (const QWidget* pFocus = box.focusWidget()) {
        seen.m_nFocusId = pFocus->objectName().toInt();
    }
    return seen;
}

} // namespace

BoxAnswerer::BoxAnswerer() {
    // Installed on qApp, so the events of every object in the application pass through
    // eventFilter, not only those of boxes.
    qApp->installEventFilter(this);
}

BoxAnswerer::~BoxAnswerer() {
    // This check runs in the destructor, so an unused answer is reported as a failure of the test
    // that owned the answerer.
    EXPECT_TRUE(m_queAnswers.empty())
        << m_queAnswers.size() << " answer(s) queued for boxes that never showed";
}

BoxAnswerer::Answer BoxAnswerer::Click(const QString& strLabel) {
    // The label is captured by value. Only an exact, enabled match is clicked, and the click goes
    // through UserClick, the window path. A disabled button with the same label is skipped. When
    // nothing matches, the box is rejected so that its loop still ends.
    return [strLabel](QDialog& box) {
        for (QPushButton* pButton : box.findChildren<QPushButton*>()) {
            if (pButton->text() == strLabel && pButton->isEnabled()) {
                UserClick(*pButton);
                return;
            }
        }
        ADD_FAILURE() << "no enabled button \"" << strLabel.toStdString() << "\" in the box";
        box.reject();
    };
}

BoxAnswerer::Answer BoxAnswerer::Press(Qt::Key key) {
    return [key](QDialog& box) {
        // Falls back to the box itself when nothing inside it holds the focus.
        QWidget* pTarget = box.focusWidget() != nullptr ? box.focusWidget() : &box;
        QTest::keyClick(pTarget, key);
    };
}

BoxAnswerer::Answer BoxAnswerer::CloseBox() {
    return [](QDialog& box) { box.close(); };
}

void BoxAnswerer::Queue(Answer answer) {
    m_queAnswers.push_back(std::move(answer));
}

// nCount counts all boxes recorded since construction, not only new ones. For example, with one
// box already seen, passing 2 waits for one more. A box counts once it is recorded, before it has
// ended.
bool BoxAnswerer::WaitForAnswers(std::size_t nCount, int nTimeoutMs) const {
    return QTest::qWaitFor([&] { return m_arrSeen.size() >= nCount; }, nTimeoutMs);
}

bool BoxAnswerer::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() == QEvent::Show) {
        // dynamic_cast lets the Show events of every widget that is not a CBoxBase pass untouched.
        if (auto* pBox = dynamic_cast<CBoxBase*>(pWatched)) {
            // Answer from the box's own loop, once the show has finished.
            QTimer::singleShot(0, this, [this, guard = QPointer<QDialog>(pBox)] { AnswerBox(guard); });
        }
    }
    // The event is never consumed; the box still gets its Show event.
    return QObject::eventFilter(pWatched, pEvent);
}

// The QPointer becomes null if the box is deleted before the zero-delay callback runs, which is
// why it is checked before any use.
void BoxAnswerer::AnswerBox(const QPointer<QDialog>& pBox) {
    // As a user would, answer once the box is on screen with its initial focus.
    const bool bActive = pBox != nullptr && QTest::qWaitForWindowActive(pBox);
    if (pBox == nullptr || !bActive) {
        ADD_FAILURE() << "a box closed or never became active before it could be answered";
        return;
    }
    QDialog& box = *pBox;
    // The box is recorded before an answer is looked up, so it appears in Seen even when no answer
    // is queued.
    m_arrSeen.push_back(Describe(box));
    // The lambda captures an index rather than a reference, because later push_back calls may
    // reallocate m_arrSeen. The first box, for example, writes its result to m_arrSeen[0].
    connect(&box, &QDialog::finished, this,
            [this, nSeen = m_arrSeen.size() - 1](int nResult) { m_arrSeen[nSeen].m_nResult = nResult; });
    if (m_queAnswers.empty()) {
        ADD_FAILURE() << "a box showed with no answer queued: \"" << box.windowTitle().toStdString() << "\"";
        box.reject();
        return;
    }
    // The answer is removed from the queue before it runs, so a box that shows while this answer
    // is running takes the next queued one.
    Answer answer = std::move(m_queAnswers.front());
    m_queAnswers.pop_front();
    answer(box);
}
