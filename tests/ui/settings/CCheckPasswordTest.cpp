/*
 * Tests the CCheckPassword modal prompt by running it for real and acting on it as a user would.
 * RunPrompt queues the user's actions on the event loop, so they run once DoModal's own loop has
 * shown and activated the prompt. A watchdog rejects every open dialog if a run hangs.
 * CheckPasswordTest turns protection on with the password Secret, and its BoxAnswerer answers each
 * message box from a queue and records what the box showed. Controls are found by object names
 * that are their numeric ids, which lets FocusId read back the focused control's id.
 */
#include "ui/settings/CCheckPassword.h"

#include "BoxAnswerer.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "ui/common/DialogUnits.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The numbers the callers compare with.
static_assert(CCheckPassword::ID_OK == 1 && CCheckPassword::ID_CANCEL == 2);

// No run here takes this long: a prompt or box still open then has hung.
constexpr int WATCHDOG_MS = 20000;

using UserActions = std::function<void(CCheckPassword& prompt)>;

QLineEdit* Edit(CCheckPassword& prompt) {
    // The password edit, found by its id as object name.
    return prompt.findChild<QLineEdit*>(QStringLiteral("1055"));
}

QPushButton* OkButton(CCheckPassword& prompt) {
    return prompt.findChild<QPushButton*>(QStringLiteral("1"));
}

// The id of the control holding the keyboard focus, 0 for none.
int FocusId() {
    const QWidget* pFocus = QApplication::focusWidget();
    // toInt also yields 0 for a name that is not a number.
    return pFocus != nullptr ? pFocus->objectName().toInt() : 0;
}

// Types into the control holding the focus, as the keyboard does.
void Type(const QString& strText) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    // keyClicks sends each character as a key press and release, which only carries Latin-1 text.
    // Compose covers the rest.
    QTest::keyClicks(pFocus, strText);
}

// Presses the key on the control holding the focus.
void Press(Qt::Key key) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    QTest::keyClick(pFocus, key);
}

// Text beyond Latin-1 arrives from an input method, not as key presses.
void Compose(const QString& strText) {
    QWidget* pFocus = QApplication::focusWidget();
    ASSERT_NE(pFocus, nullptr);
    // A commit string with no preedit inserts the text at once, as a finished composition does.
    QInputMethodEvent event;
    event.setCommitString(strText);
    QApplication::sendEvent(pFocus, &event);
}

// Ends every dialog still open, so that a hung run fails instead of blocking.
void RejectOpenDialogs() {
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (auto* pDialog = qobject_cast<QDialog*>(pWindow); pDialog != nullptr && pDialog->isVisible()) {
            // reject ends the dialog's modal loop, so a blocked DoModal returns.
            pDialog->reject();
        }
    }
}

// Runs the prompt; once it is on screen and active, the user acts on it and must end it.
int RunPrompt(CCheckPassword& prompt, UserActions fnUser) {
    // Runs only once DoModal's loop starts. With &prompt as context, the timer is dropped if the
    // prompt is destroyed first.
    QTimer::singleShot(0, &prompt, [&prompt, fnUser] {
        // Type and Press act on the focus widget, so acting before the prompt is active would send
        // keys elsewhere.
        if (!QTest::qWaitForWindowActive(&prompt)) {
            ADD_FAILURE() << "the prompt never became active";
            prompt.reject();
            return;
        }
        fnUser(prompt);
        // The user's actions must end the prompt. If they do not, it is rejected here so that
        // DoModal returns and the test goes on.
        if (prompt.isVisible()) {
            ADD_FAILURE() << "the prompt is still open after the user is done";
            prompt.reject();
        }
    });
    // Also tied to the prompt, so destroying the prompt at the end of its test keeps the watchdog
    // from firing later.
    QTimer::singleShot(WATCHDOG_MS, &prompt, [] {
        ADD_FAILURE() << "the run hung";
        RejectOpenDialogs();
    });
    return prompt.DoModal();
}

// Counts the times a widget is shown.
class ShowCounter final : public QObject {
public:
    explicit ShowCounter(QWidget& widget) { widget.installEventFilter(this); }

    int m_nShows = 0;

private:
    // Counts QEvent::Show, which the widget receives each time it becomes shown, so a count of 0
    // means it was never shown.
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override {
        if (pEvent->type() == QEvent::Show) {
            ++m_nShows;
        }
        // Passes every event on, so counting changes nothing for the widget.
        return QObject::eventFilter(pWatched, pEvent);
    }
};

class CheckPasswordTest : public testing::Test {
protected:
    CheckPasswordTest() {
        // Protection on with the digest of Secret. Later tests replace or clear the digest before
        // running.
        m_appData.m_bPasswordProtect = 1;
        m_appData.SetPassword("Secret");
    }

    // Runs the fixture's prompt, built once for each test.
    int Run(UserActions fnUser) { return RunPrompt(m_prompt, std::move(fnUser)); }

    // Every box is answered from the queue; one with no answer fails the test instead of blocking.
    BoxAnswerer m_answerer;
    CAppData m_appData;
    // Declared after m_appData and built from it, so the data exists first.
    CCheckPassword m_prompt{m_appData};
};

TEST_F(CheckPasswordTest, LaysOutTheTemplateInPixels) {
    const int nResult = Run([](CCheckPassword& prompt) {
        EXPECT_EQ(prompt.objectName(), "140");
        // The template size in dialog units, converted to pixels at the current font.
        EXPECT_EQ(prompt.size(), QSize(DialogUnitsToPixelsX(166), DialogUnitsToPixelsY(38)));
        const auto* pLabel = prompt.findChild<QLabel*>(QStringLiteral("-1"));
        ASSERT_NE(pLabel, nullptr);
        EXPECT_EQ(pLabel->text(), "Password");
        // The label keeps its template position but fits its size to its text.
        EXPECT_EQ(pLabel->geometry(), FittedToText(DialogRect(5, 5, 40, 12), pLabel->sizeHint()));
        EXPECT_TRUE(pLabel->alignment().testFlag(Qt::AlignHCenter));
        ASSERT_NE(Edit(prompt), nullptr);
        EXPECT_EQ(Edit(prompt)->geometry(), DialogRect(55, 5, 100, 12));
        EXPECT_FALSE(pLabel->geometry().intersects(Edit(prompt)->geometry()));
        EXPECT_EQ(Edit(prompt)->echoMode(), QLineEdit::Password);
        ASSERT_NE(OkButton(prompt), nullptr);
        EXPECT_EQ(OkButton(prompt)->text(), "Ok");
        EXPECT_EQ(OkButton(prompt)->geometry(), DialogRect(55, 17, 100, 12));
        // As the default button, Ok is pressed by Return in the edit.
        EXPECT_TRUE(OkButton(prompt)->isDefault());
        prompt.reject();
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_CANCEL);
}

TEST_F(CheckPasswordTest, OpensEmptyWithTheFocusAsAnOwnerlessPromptThatBlocksOtherWindows) {
    QWidget other;
    auto* pButton = new QPushButton(QStringLiteral("Press"), &other);
    int nClicks = 0;
    QObject::connect(pButton, &QPushButton::clicked, [&] { ++nClicks; });
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    const int nResult = Run([&](CCheckPassword& prompt) {
        EXPECT_TRUE(CCheckPassword::IsPromptOpen());
        EXPECT_EQ(prompt.windowTitle(), "Enter password");
        // With no parent the prompt is its own window, and the click check below shows that it
        // blocks the other window.
        EXPECT_EQ(prompt.parentWidget(), nullptr);
        EXPECT_TRUE(prompt.windowFlags().testFlag(Qt::WindowTitleHint));
        EXPECT_TRUE(prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(prompt.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(prompt.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_EQ(QApplication::activeModalWidget(), &prompt);
        EXPECT_EQ(Edit(prompt)->text(), "");
        EXPECT_EQ(FocusId(), 1055);
        // The click must not reach the other window's button while the modal prompt blocks input.
        UserClick(*pButton);
        EXPECT_EQ(nClicks, 0) << "another window took a click while the prompt was open";
        Press(Qt::Key_Escape);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_CANCEL);
    EXPECT_FALSE(CCheckPassword::IsPromptOpen());
}

TEST_F(CheckPasswordTest, AnEmptyEntryAsksForThePasswordAndKeepsThePrompt) {
    // One answer is queued for each empty submission: the first box is answered by clicking Ok,
    // the second by Return.
    m_answerer.Queue(BoxAnswerer::Click("Ok"));
    m_answerer.Queue(BoxAnswerer::Press(Qt::Key_Return));

    const int nResult = Run([this](CCheckPassword& prompt) {
        // Return on an empty edit shows the error box, and it has been answered by the time Press
        // returns.
        Press(Qt::Key_Return);
        ASSERT_EQ(m_answerer.Seen().size(), 1u);
        EXPECT_TRUE(prompt.isVisible());
        // The box took activation, so the test waits for the prompt to regain it before acting
        // again.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        EXPECT_EQ(FocusId(), 1055);
        UserClick(*OkButton(prompt));
        ASSERT_EQ(m_answerer.Seen().size(), 2u);
        EXPECT_TRUE(prompt.isVisible());
        for (const auto& seen : m_answerer.Seen()) {
            EXPECT_EQ(seen.m_nTemplate, 103);
            EXPECT_EQ(seen.m_strTitle, "Error");
            EXPECT_EQ(seen.m_strCaption, "");
            EXPECT_EQ(seen.m_strText, "Please enter password.");
            EXPECT_TRUE(seen.m_bHasIcon);
            EXPECT_EQ(seen.m_modality, Qt::WindowModal) << "the prompt is the box's parent";
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        // Clicking the edit takes the focus back from Ok before typing.
        UserClick(*Edit(prompt));
        Type("Secret");
        Press(Qt::Key_Return);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_OK);
    EXPECT_EQ(m_answerer.Seen().size(), 2u);
    EXPECT_FALSE(CCheckPassword::IsPromptOpen());
}

TEST_F(CheckPasswordTest, AWrongEntryIsRefusedAndClearedForAnotherAttemptUntilTheRightOne) {
    // Enter from the edit and a click on Ok, which takes the focus from the edit, by turns.
    const QString arrWrongEntries[] = {"secret",  "SECRET", "sECRET",      "Secret ",
                                       " Secret", "Secre",  "SecretSecret"};
    // Each entry differs from Secret by case, a space, a missing letter or repetition. One Ok
    // answer is queued per entry.
    for (std::size_t i = 0; i < std::size(arrWrongEntries); ++i) {
        m_answerer.Queue(BoxAnswerer::Click("Ok"));
    }

    const int nResult = Run([&](CCheckPassword& prompt) {
        for (std::size_t i = 0; i < std::size(arrWrongEntries); ++i) {
            const QString& strEntry = arrWrongEntries[i];
            Type(strEntry);
            EXPECT_EQ(Edit(prompt)->text(), strEntry);
            // Even entries submit with Return from the edit, odd ones with a click on Ok.
            if (i % 2 == 0) {
                Press(Qt::Key_Return);
            } else {
                UserClick(*OkButton(prompt));
            }
            ASSERT_EQ(m_answerer.Seen().size(), i + 1) << strEntry.toStdString();
            EXPECT_EQ(m_answerer.Seen()[i].m_strTitle, "Error");
            EXPECT_EQ(m_answerer.Seen()[i].m_strText, "Wrong password.") << strEntry.toStdString();
            EXPECT_TRUE(prompt.isVisible());
            // A refusal clears the edit, so the next entry types into an empty field.
            EXPECT_EQ(Edit(prompt)->text(), "") << strEntry.toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
            // The focus returns to the edit even after the Ok click took it.
            EXPECT_EQ(FocusId(), 1055) << strEntry.toStdString();
        }
        Type("Secret");
        UserClick(*OkButton(prompt));
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_OK);
    EXPECT_EQ(m_answerer.Seen().size(), std::size(arrWrongEntries));
    EXPECT_FALSE(CCheckPassword::IsPromptOpen());
}

TEST_F(CheckPasswordTest, APasswordBeyondAsciiVerifiesByItsUtf8Bytes) {
    // The first composed entry differs from these stored bytes and is refused. The second matches
    // them byte for byte and is accepted.
    m_appData.SetPassword("P\xC3\xA4ssw\xC3\xB6rt \xE2\x82\xAC \xE5\xAF\x86");
    m_answerer.Queue(BoxAnswerer::Click("Ok"));

    const int nResult = Run([this](CCheckPassword& prompt) {
        // Compose rather than Type, because key clicks cannot deliver these characters.
        Compose(QString::fromUtf8("Passwort \xE2\x82\xAC \xE5\xAF\x86"));
        Press(Qt::Key_Return);
        ASSERT_EQ(m_answerer.Seen().size(), 1u);
        EXPECT_EQ(m_answerer.Seen()[0].m_strText, "Wrong password.");
        ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        Compose(QString::fromUtf8("P\xC3\xA4ssw\xC3\xB6rt \xE2\x82\xAC \xE5\xAF\x86"));
        Press(Qt::Key_Return);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_OK);
}

TEST_F(CheckPasswordTest, EscAndTheCloseBoxCancelEvenWithTheRightPasswordTyped) {
    // Both ways of closing must cancel with the correct text already typed, and neither shows a
    // box.
    const struct {
        const char* m_pszName;
        UserActions m_fnCancel;
    } cases[] = {{"Esc", [](CCheckPassword&) { Press(Qt::Key_Escape); }},
                 {"close box", [](CCheckPassword& prompt) { prompt.close(); }}};
    for (const auto& cancelCase : cases) {
        // Each case gets a fresh prompt, built after the previous one ended.
        CCheckPassword prompt(m_appData);
        const int nResult = RunPrompt(prompt, [&](CCheckPassword& shown) {
            Type("Secret");
            cancelCase.m_fnCancel(shown);
        });
        EXPECT_EQ(nResult, CCheckPassword::ID_CANCEL) << cancelCase.m_pszName;
        EXPECT_FALSE(CCheckPassword::IsPromptOpen()) << cancelCase.m_pszName;
    }
    // No box was shown, because cancelling does not check the entry.
    EXPECT_TRUE(m_answerer.Seen().empty());
}

TEST_F(CheckPasswordTest, ASecondPromptEndsAtOnceUnshownAndTheOpenOneAloneDecides) {
    const int nResult = Run([this](CCheckPassword& prompt) {
        // Two more prompts are started while this one runs, which also checks that a second
        // refusal leaves the state unchanged.
        for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
            CCheckPassword second(m_appData);
            const ShowCounter shows(second);
            // While another prompt is open, DoModal returns ID_CANCEL at once, and the counter
            // shows the prompt was never shown.
            EXPECT_EQ(second.DoModal(), CCheckPassword::ID_CANCEL);
            EXPECT_EQ(shows.m_nShows, 0);
            // Destroying the second prompt at the end of each pass must leave the open prompt's
            // flag set.
            EXPECT_TRUE(CCheckPassword::IsPromptOpen()) << "the second prompt cleared the open one's flag";
        }
        EXPECT_TRUE(prompt.isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), &prompt);
        Type("Secret");
        Press(Qt::Key_Return);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_OK);
    EXPECT_FALSE(CCheckPassword::IsPromptOpen());
}

TEST_F(CheckPasswordTest, APromptShowsAgainOnceTheLastOneEnded) {
    // The flag clears when a prompt ends, so the next prompt is shown once and can succeed.
    EXPECT_EQ(Run([](CCheckPassword&) { Press(Qt::Key_Escape); }), CCheckPassword::ID_CANCEL);

    CCheckPassword next(m_appData);
    const ShowCounter shows(next);
    const int nResult = RunPrompt(next, [](CCheckPassword&) {
        Type("Secret");
        Press(Qt::Key_Return);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_OK);
    EXPECT_EQ(shows.m_nShows, 1);
}

TEST_F(CheckPasswordTest, WithProtectionOnAndNoStoredDigestEveryEntryIsRefused) {
    // With protection on and the digest cleared, even the correct password Secret is refused.
    m_appData.m_strPasswordDigest.clear();
    const QString arrEntries[] = {"Secret", "x", " ", "0"};
    for (std::size_t i = 0; i < std::size(arrEntries); ++i) {
        m_answerer.Queue(BoxAnswerer::Click("Ok"));
    }

    const int nResult = Run([&](CCheckPassword& prompt) {
        for (const QString& strEntry : arrEntries) {
            Type(strEntry);
            Press(Qt::Key_Return);
            // Each refusal's box takes activation. Waiting here gives the prompt and its edit the
            // focus back before the next entry.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&prompt));
        }
        EXPECT_TRUE(prompt.isVisible());
        // After four refusals the prompt is still open, and Esc ends it.
        Press(Qt::Key_Escape);
    });

    EXPECT_EQ(nResult, CCheckPassword::ID_CANCEL);
    ASSERT_EQ(m_answerer.Seen().size(), std::size(arrEntries));
    for (const auto& seen : m_answerer.Seen()) {
        EXPECT_EQ(seen.m_strText, "Wrong password.");
    }
}

} // namespace
