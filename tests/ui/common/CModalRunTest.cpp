/*
 * Exercises CModalRun's switch for ending waiting dialogs over every kind of dialog that Cases
 * lists. One test ends a dialog that is already open: a timer calls EndAll once AnyOpen reports
 * it. The other calls EndAll first and checks that each opener returns its Cancel value without
 * any dialog being shown. Each case calls AllowAgain after EndAll, because the ended state is
 * shared between cases and tests and would otherwise carry over.
 */
#include "ui/common/CModalRun.h"

#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "ui/common/FolderChooser.h"
#include "ui/common/MessageBoxes.h"
#include "ui/settings/CCheckPassword.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every kind of dialog that waits for the user, each with the answer its caller takes for Cancel.
struct Case {
    const char* m_pszName;
    std::function<int()> m_fnOpen;
    int m_nCancel;
};

// appData is captured by reference for the password prompt, so it must outlive every call made
// through the returned cases.
std::vector<Case> Cases(CAppData& appData) {
    return {
        {"notice",
         [] {
             ShowMessageBox(nullptr, QStringLiteral("Warning"), QString(), QStringLiteral("A notice."),
                            IDI_BOX_EXCLAMATION);
             return 0;
         },
         0},
        {"question", [] { return AskWarning(nullptr, QStringLiteral("A question?")) ? 1 : 0; }, 0},
        {"choice",
         [] {
             return AskChoice(
                 nullptr, QStringLiteral("Warning"), QString(), QStringLiteral("A choice."),
                 IDI_BOX_EXCLAMATION,
                 {{true, true, true, true, true}, {"Yes", "Yes for all", "Cancel", "No", "No for all"}});
         },
         ANSWER_CANCEL},
        {"folder chooser", [] { return ChooseFolder(QStringLiteral("Choose")).isEmpty() ? 0 : 1; }, 0},
        {"password prompt", [&appData] { return CCheckPassword(appData).DoModal(); },
         CCheckPassword::ID_CANCEL},
    };
}

// Counts the dialogs that show, and ends each at once so that nothing waits.
class ShownDialogs final {
public:
    // Polls every 10 ms from the event loop. A dialog's own modal loop keeps the timer firing, so
    // any dialog that does show is counted and rejected instead of hanging the test.
    ShownDialogs() {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            for (QWidget* pWindow : QApplication::topLevelWidgets()) {
                if (auto* pDialog = qobject_cast<QDialog*>(pWindow);
                    pDialog != nullptr && pDialog->isVisible()) {
                    ++m_nShown;
                    pDialog->reject();
                }
            }
        });
        m_timer.start(10);
    }

    int m_nShown = 0;

private:
    QTimer m_timer;
};

TEST(ModalRunTest, EndAllEndsEveryOpenDialogAsCancel) {
    CAppData appData;
    for (const Case& c : Cases(appData)) {
        SCOPED_TRACE(c.m_pszName);
        QTimer ender;
        QObject::connect(&ender, &QTimer::timeout, [] {
            // Waits until the opener's dialog is registered as open, so EndAll ends a running
            // dialog rather than one that has not started yet.
            if (CModalRun::AnyOpen()) {
                CModalRun::EndAll();
            }
        });
        ender.start(10);
        EXPECT_EQ(c.m_fnOpen(), c.m_nCancel);
        EXPECT_FALSE(CModalRun::AnyOpen());
        // Without this, the next case would open while dialogs are still being ended.
        CModalRun::AllowAgain();
    }
}

TEST(ModalRunTest, WhileEndingDialogsNoneShowsAndEachGivesCancelUntilAllowedAgain) {
    CAppData appData;
    ShownDialogs shown;
    for (const Case& c : Cases(appData)) {
        SCOPED_TRACE(c.m_pszName);
        CModalRun::EndAll();
        EXPECT_EQ(c.m_fnOpen(), c.m_nCancel);
        EXPECT_EQ(shown.m_nShown, 0);
        CModalRun::AllowAgain();
        EXPECT_TRUE(CModalRun::MayOpen());
    }
}

// Nobody would answer it; the notice is not lost.
TEST(ModalRunTest, ANoticeRefusedGoesToStandardError) {
    // With dialogs refused, the notice is written to standard error as the title, a colon and the
    // text, on one line.
    CModalRun::EndAll();
    testing::internal::CaptureStderr();
    ShowMessageBox(nullptr, QStringLiteral("Error"), QString(), QStringLiteral("Could not save."),
                   IDI_BOX_EXCLAMATION);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Could not save.\n");
    CModalRun::AllowAgain();
}

} // namespace
