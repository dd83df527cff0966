/*
 * Drives the program's message boxes through a BoxAnswerer, which queues one answer per box and
 * records how each shown box looked. The tests check the contents, the default and focused
 * buttons, the return codes and the dialog result of ShowMessageBox, AskYesNo and AskChoice. They
 * also check that a call from a worker thread is shown on the UI thread while the worker waits,
 * which windows a box blocks, and where it is placed. A new answerer is made for each case, so
 * Seen holds only that case's boxes.
 */
#include "ui/common/MessageBoxes.h"

#include "BoxAnswerer.h"
#include "UserMouse.h"
#include "app/PromptCodes.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Answer = BoxAnswerer::Answer;

// Flattens the recorded buttons in the order they are shown, so one comparison checks both the
// labels and their order.
std::vector<QString> LabelsOf(const BoxAnswerer::SeenBox& seen) {
    std::vector<QString> arrLabels;
    for (const auto& button : seen.m_arrButtons) {
        arrLabels.push_back(button.m_strLabel);
    }
    return arrLabels;
}

std::vector<bool> EnabledOf(const BoxAnswerer::SeenBox& seen) {
    std::vector<bool> arrEnabled;
    for (const auto& button : seen.m_arrButtons) {
        arrEnabled.push_back(button.m_bEnabled);
    }
    return arrEnabled;
}

// The choice the workers ask when a file cannot be handled.
ChoiceButtons WorkerButtons() {
    // The enabled flags and the labels pair up by position. The first two slots are disabled and
    // labelled with a single space, which leaves Cancel, Skip and Skip all.
    return {{false, false, true, true, true}, {" ", " ", "Cancel", "Skip", "Skip all"}};
}

ChoiceButtons AllButtons() {
    return {{true, true, true, true, true}, {"Yes", "Yes for all", "Cancel", "No", "No for all"}};
}

// A window of its own with a button that counts its clicks.
class OtherWindow final {
public:
    // Waits until the window is exposed so that simulated clicks reach it; if it never is, a
    // failure is recorded.
    explicit OtherWindow(const QString& strTitle) : m_button("Press", &m_window) {
        m_window.setWindowTitle(strTitle);
        m_window.resize(200, 100);
        m_button.setGeometry(50, 30, 100, 30);
        // Only clicks that get through are counted, and the modality tests read this count to tell
        // whether the window was blocked.
        QObject::connect(&m_button, &QPushButton::clicked, [this] { ++m_nClicks; });
        m_window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&m_window));
    }

    QWidget m_window;
    QPushButton m_button;
    int m_nClicks = 0;
};

TEST(ShowMessageBox, ShowsItsTitleTextAndIconWithOk) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Ok"));

    ShowMessageBox(nullptr, "Error", "", "Cannot open the file.", IDI_BOX_EXCLAMATION);

    ASSERT_EQ(answerer.Seen().size(), 1u);
    const auto& seen = answerer.Seen()[0];
    EXPECT_EQ(seen.m_nTemplate, 103);
    EXPECT_EQ(seen.m_strTitle, "Error");
    EXPECT_EQ(seen.m_strCaption, "");
    EXPECT_EQ(seen.m_strText, "Cannot open the file.");
    EXPECT_TRUE(seen.m_bHasIcon);
    EXPECT_TRUE(seen.m_bOnTop);
    EXPECT_EQ(LabelsOf(seen), std::vector<QString>{"Ok"});
    EXPECT_TRUE(seen.m_arrButtons[0].m_bDefault);
}

TEST(ShowMessageBox, EndsOnOkEnterEscAndTheCloseBox) {
    const struct {
        const char* m_pszName;
        Answer m_answer;
    } cases[] = {{"Ok", BoxAnswerer::Click("Ok")},
                 {"Enter", BoxAnswerer::Press(Qt::Key_Return)},
                 {"Esc", BoxAnswerer::Press(Qt::Key_Escape)},
                 {"close box", BoxAnswerer::CloseBox()}};
    for (const auto& endCase : cases) {
        BoxAnswerer answerer;
        answerer.Queue(endCase.m_answer);
        ShowMessageBox(nullptr, "Warning", "", "Done.", IDI_BOX_EXCLAMATION);
        // Each way of ending must close the box and let the call return; one Seen entry shows that
        // the box was shown once and not reopened.
        EXPECT_EQ(answerer.Seen().size(), 1u) << endCase.m_pszName;
    }
}

TEST(AskYesNo, IsTrueOnlyForYes) {
    const struct {
        const char* m_pszName;
        Answer m_answer;
        bool m_bExpected;
    } cases[] = {{"Yes", BoxAnswerer::Click("Yes"), true},
                 {"No", BoxAnswerer::Click("No"), false},
                 {"Esc", BoxAnswerer::Press(Qt::Key_Escape), false},
                 {"close box", BoxAnswerer::CloseBox(), false},
                 {"Enter at once", BoxAnswerer::Press(Qt::Key_Return), false}};
    // Enter pressed at once gives false because No is the default button, as the next test checks.
    for (const auto& answerCase : cases) {
        BoxAnswerer answerer;
        answerer.Queue(answerCase.m_answer);
        EXPECT_EQ(AskYesNo(nullptr, "Deleting Files", "", "Delete the files?", IDI_BOX_QUESTION),
                  answerCase.m_bExpected)
            << answerCase.m_pszName;
    }
}

TEST(AskYesNo, OpensWithNoFocusedAsTheDefaultButton) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("No"));

    AskYesNo(nullptr, "Files Searching", "", "Stop the search?", IDI_BOX_QUESTION);

    ASSERT_EQ(answerer.Seen().size(), 1u);
    const auto& seen = answerer.Seen()[0];
    EXPECT_EQ(seen.m_nTemplate, 101);
    EXPECT_EQ(seen.m_strTitle, "Files Searching");
    EXPECT_EQ(LabelsOf(seen), (std::vector<QString>{"Yes", "No"}));
    // The focus id and the two default flags all point at the second button, No.
    EXPECT_EQ(seen.m_nFocusId, 2);
    EXPECT_FALSE(seen.m_arrButtons[0].m_bDefault);
    EXPECT_TRUE(seen.m_arrButtons[1].m_bDefault);
}

// Only Cancel, Esc and the close box end the dialog as rejected; every other button accepts it,
// and the returned code tells which button it was. Skip and Skip all return the No codes, so a
// worker handles them as No and No for all.
TEST(AskChoice, GivesTheCodeOfThePressedButtonAndRejectsOnlyForCancel) {
    constexpr int ACCEPTED = QDialog::Accepted;
    constexpr int REJECTED = QDialog::Rejected;
    const struct {
        const char* m_pszName;
        ChoiceButtons m_buttons;
        Answer m_answer;
        int m_nExpected;
        int m_nEnding;
    } cases[] = {
        {"Yes", AllButtons(), BoxAnswerer::Click("Yes"), ANSWER_YES, ACCEPTED},
        {"Yes for all", AllButtons(), BoxAnswerer::Click("Yes for all"), ANSWER_YES_ALL, ACCEPTED},
        {"Cancel", AllButtons(), BoxAnswerer::Click("Cancel"), ANSWER_CANCEL, REJECTED},
        {"No", AllButtons(), BoxAnswerer::Click("No"), ANSWER_NO, ACCEPTED},
        {"No for all", AllButtons(), BoxAnswerer::Click("No for all"), ANSWER_NO_ALL, ACCEPTED},
        {"Skip", WorkerButtons(), BoxAnswerer::Click("Skip"), ANSWER_NO, ACCEPTED},
        {"Skip all", WorkerButtons(), BoxAnswerer::Click("Skip all"), ANSWER_NO_ALL, ACCEPTED},
        {"Enter at once", WorkerButtons(), BoxAnswerer::Press(Qt::Key_Return), ANSWER_NO, ACCEPTED},
        {"Esc", WorkerButtons(), BoxAnswerer::Press(Qt::Key_Escape), ANSWER_CANCEL, REJECTED},
        {"close box", WorkerButtons(), BoxAnswerer::CloseBox(), ANSWER_CANCEL, REJECTED},
    };
    for (const auto& answerCase : cases) {
        BoxAnswerer answerer;
        answerer.Queue(answerCase.m_answer);
        EXPECT_EQ(AskChoice(nullptr, "Warning", "", "Cannot delete the file.", IDI_BOX_EXCLAMATION,
                            answerCase.m_buttons),
                  answerCase.m_nExpected)
            << answerCase.m_pszName;
        ASSERT_EQ(answerer.Seen().size(), 1u) << answerCase.m_pszName;
        EXPECT_EQ(answerer.Seen()[0].m_nResult, answerCase.m_nEnding) << answerCase.m_pszName;
    }
}

// Index 2 is Cancel. Even with it disabled, Esc and the close box still return ANSWER_CANCEL.
TEST(AskChoice, EscAndTheCloseBoxGiveCancelEvenWithCancelDisabled) {
    ChoiceButtons buttons = AllButtons();
    buttons.m_arrEnabled[2] = false;
    for (const Answer& answer : {BoxAnswerer::Press(Qt::Key_Escape), BoxAnswerer::CloseBox()}) {
        BoxAnswerer answerer;
        answerer.Queue(answer);
        EXPECT_EQ(AskChoice(nullptr, "Warning", "", "Cannot delete the file.", IDI_BOX_EXCLAMATION, buttons),
                  ANSWER_CANCEL);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        EXPECT_FALSE(answerer.Seen()[0].m_arrButtons[2].m_bEnabled);
    }
}

TEST(AskChoice, AWorkerThreadWaitsForTheAnswerGivenOnTheUiThread) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Click("Skip"));
    // -1 means no answer yet. The value is atomic because the worker writes it while the UI thread
    // polls it.
    std::atomic<int> nAnswer = -1;

    std::thread worker([&] {
        nAnswer = AskChoice(nullptr, "Warning", "", "Cannot delete the file:\n/tmp/a.log",
                            IDI_BOX_EXCLAMATION, WorkerButtons());
    });
    // qWaitFor keeps the UI thread processing events while it waits. The box is shown and answered
    // on that thread, so waiting without processing events would leave the box unanswered.
    const bool bAnswered = QTest::qWaitFor([&] { return nAnswer != -1; }, 5000);
    // A std::thread that is still joinable calls std::terminate when destroyed, so the worker is
    // joined before it goes out of scope.
    worker.join();

    ASSERT_TRUE(bAnswered);
    EXPECT_EQ(nAnswer, ANSWER_NO);
    ASSERT_EQ(answerer.Seen().size(), 1u);
    const auto& seen = answerer.Seen()[0];
    EXPECT_EQ(seen.m_nTemplate, 142);
    EXPECT_TRUE(seen.m_bOnUiThread);
    EXPECT_EQ(seen.m_strText, "Cannot delete the file:\n/tmp/a.log");
    EXPECT_EQ(LabelsOf(seen), (std::vector<QString>{" ", " ", "Cancel", "Skip", "Skip all"}));
    EXPECT_EQ(EnabledOf(seen), (std::vector<bool>{false, false, true, true, true}));
    // Index 3, Skip, is the default, which is why Enter pressed at once gives ANSWER_NO in the
    // earlier table.
    EXPECT_TRUE(seen.m_arrButtons[3].m_bDefault);
}

TEST(ShowMessageBox, AWorkerThreadWaitsUntilTheNoticeIsClosed) {
    BoxAnswerer answerer;
    answerer.Queue(BoxAnswerer::Press(Qt::Key_Return));
    std::atomic<bool> bReturned = false;

    std::thread worker([&] {
        ShowMessageBox(nullptr, "Warning", "", "The search was stopped.", IDI_BOX_EXCLAMATION);
        bReturned = true;
    });
    // First waits until the queued answer has been used. The second wait then needs the worker to
    // get past ShowMessageBox, which shows that the worker stayed inside the call until the box
    // closed.
    EXPECT_TRUE(answerer.WaitForAnswers(1));
    EXPECT_TRUE(QTest::qWaitFor([&] { return bReturned.load(); }, 5000));
    worker.join();

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_TRUE(answerer.Seen()[0].m_bOnUiThread);
}

TEST(BoxModality, ABoxWithoutAParentBlocksNoOtherWindow) {
    OtherWindow other("Search");
    BoxAnswerer answerer;
    answerer.Queue([&](QDialog& box) {
        // The queued handler runs while the box is open. A box without a parent leaves no active
        // modal widget, so the other window still takes the click.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        UserClick(other.m_button);
        EXPECT_EQ(other.m_nClicks, 1) << "the other window is blocked";
        BoxAnswerer::Click("Ok")(box);
    });

    ShowMessageBox(nullptr, "Warning", "", "Done.", IDI_BOX_EXCLAMATION);

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_modality, Qt::NonModal);
}

TEST(BoxModality, ABoxWithAParentBlocksOnlyItsParent) {
    OtherWindow parent("Main");
    OtherWindow other("Progress");
    BoxAnswerer answerer;
    answerer.Queue([&](QDialog& box) {
        // Window modality blocks only the parent, so the parent's click is dropped while the
        // unrelated window's click is counted.
        UserClick(parent.m_button);
        UserClick(other.m_button);
        EXPECT_EQ(parent.m_nClicks, 0) << "the parent is not blocked";
        EXPECT_EQ(other.m_nClicks, 1) << "another window is blocked";
        BoxAnswerer::Click("Yes")(box);
    });

    EXPECT_TRUE(AskYesNo(&parent.m_window, "Warning", "", "Quit?", IDI_BOX_QUESTION));

    ASSERT_EQ(answerer.Seen().size(), 1u);
    EXPECT_EQ(answerer.Seen()[0].m_modality, Qt::WindowModal);
}

TEST(BoxPlace, CentredOverAVisibleParentElseOnTheScreen) {
    OtherWindow parent("Main");
    parent.m_window.setGeometry(40, 60, 700, 500);
    // The expected centre is taken from frameGeometry, which includes the window frame.
    const QPoint ptParentCentre = parent.m_window.frameGeometry().center();
    const QPoint ptScreenCentre = QApplication::primaryScreen()->availableGeometry().center();
    const struct {
        const char* m_pszName;
        QWidget* m_pParent;
        void (*m_fnPrepare)(QWidget&);
        QPoint m_ptCentre;
    } cases[] = {
        {"visible parent", &parent.m_window, [](QWidget& window) { window.showNormal(); }, ptParentCentre},
        {"minimised parent", &parent.m_window, [](QWidget& window) { window.showMinimized(); },
         ptScreenCentre},
        {"hidden parent", &parent.m_window, [](QWidget& window) { window.hide(); }, ptScreenCentre},
        {"no parent", nullptr, [](QWidget&) {}, ptScreenCentre},
    };
    for (const auto& placeCase : cases) {
        // The cases run in order on the same parent window, and each one sets the state it needs;
        // the last passes no parent, so whatever state it finds does not matter.
        placeCase.m_fnPrepare(parent.m_window);
        BoxAnswerer answerer;
        answerer.Queue(BoxAnswerer::Click("Ok"));
        ShowMessageBox(placeCase.m_pParent, "Warning", "", "Done.", IDI_BOX_EXCLAMATION);
        ASSERT_EQ(answerer.Seen().size(), 1u);
        const QPoint ptCentre = answerer.Seen()[0].m_rectBox.center();
        // The box's centre may miss the expected point by up to two pixels, summed over x and y.
        EXPECT_LE((ptCentre - placeCase.m_ptCentre).manhattanLength(), 2) << placeCase.m_pszName;
    }
}

} // namespace
