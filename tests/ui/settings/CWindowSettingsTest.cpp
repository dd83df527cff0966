/*
 * Drives the settings page through simulated mouse clicks and key presses, then checks the result
 * in three places: the application data, settings.dat in a temporary install folder, and an
 * autostart desktop entry under a temporary XDG_CONFIG_HOME. The fixture builds default
 * application data. Open rebuilds the page from that data each time it is called, so a loop can
 * change the data and reopen. Each message box the page raises is recorded by a BoxAnswerer. A
 * test queues an answer before any click expected to raise a box, then inspects what was seen.
 * Controls are found by object names that are their numeric ids.
 */
#include "ui/settings/CWindowSettings.h"

#include "BoxAnswerer.h"
#include "EnvironmentScope.h"
#include "FileBytes.h"
#include "TempTree.h"
#include "UserMouse.h"
#include "app/CAppData.h"
#include "platform/DesktopEntry.h"
#include "ui/common/CMessageBoxSink.h"
#include "ui/common/DialogUnits.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The program path given to the page by default; the autostart tests build expected Exec lines
// from it.
constexpr char PROGRAM[] = "/home/u/.local/opt/vetusweep/vetusweep";
// Used both as a stored password and as typed text; it is also searched for in the raw bytes of
// settings.dat.
constexpr char SECRET[] = "Secret";

// The expected entry is compared byte for byte, so the line order and the final newline matter.
// For example, EntryText("Exec=/a") gives four lines ending in "Exec=/a\n".
std::string EntryText(const std::string& strExecLine) {
    return "[Desktop Entry]\nType=Application\nName=Vetusweep\n" + strExecLine + "\n";
}

// Each test gets its own temporary tree. m_tree is declared before m_configHome because
// m_configHome takes its path during member initialisation. m_appData is pointed into the tree in
// the constructor body, which runs after all members exist.
class WindowSettingsTest : public testing::Test {
public:
    WindowSettingsTest() {
        m_tree.AddFolder("install");
        // SettingsPath and the missing-folder test expect settings.dat directly inside this
        // folder.
        m_appData.m_strInstallDir = m_tree.Path("install/");
        // Defaults are set only once here; tests override single fields before calling Open.
        m_appData.SetDefaultSettings();
    }

    // Builds the page from the application data as it stands now, shown in a window of its own.
    CWindowSettings& Open(const std::string& strProgram = PROGRAM) {
        // A new page is built on every call, so data changed before the call is what it shows.
        // Show deletes the previous page.
        return Show(new CWindowSettings(m_appData, &m_host, strProgram));
    }
    // Shows the page in place of the last one.
    CWindowSettings& Show(CWindowSettings* pPage) {
        // On the first call m_pPage is null and the delete does nothing; after that only one page
        // is alive at a time.
        delete m_pPage;
        m_pPage = pPage;
        // The page is placed at the origin with exactly its preferred size, so its controls sit
        // where the layout test expects and clicks land inside the window.
        m_pPage->setGeometry(QRect(QPoint(0, 0), m_pPage->PreferredSize()));
        m_pPage->show();
        m_host.show();
        // A box answered earlier may have left no window active.
        m_host.activateWindow();
        // A window that never becomes active fails this check, but the page is still returned and
        // the test goes on.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_host));
        return *m_pPage;
    }

    void StoreProtection(const std::string& strPassword) {
        // The flag is a byte set to 1, the same value the tests expect the page to write back.
        m_appData.m_bPasswordProtect = 1;
        // Fills m_strPasswordDigest, which Placeholder and the digest comparisons read.
        m_appData.SetPassword(strPassword);
    }

    // The id is turned into an object name, so 698 finds the child named "698" anywhere below the
    // page. A miss is reported together with the id.
    template <typename T> T& Control(int nId) const {
        auto* pControl = m_pPage->findChild<T*>(QString::number(nId));
        EXPECT_NE(pControl, nullptr) << nId;
        return *pControl;
    }
    QCheckBox& Check(int nId) const { return Control<QCheckBox>(nId); }
    QLineEdit& Edit(int nId) const { return Control<QLineEdit>(nId); }
    QPushButton& Button(int nId) const { return Control<QPushButton>(nId); }

    // A click on the box's square.
    void ClickCheck(int nId) const {
        QCheckBox& check = Check(nId);
        // Clicking at half the height on both axes hits the middle of the indicator square rather
        // than the text; a box 20 pixels tall is clicked at (10, 10).
        UserClickAt(check, QPoint(check.height() / 2, check.height() / 2));
    }
    void ClickButton(int nId) const { UserClick(Button(nId)); }
    // Clicks into the field and types at its end, as the keyboard does.
    void Type(int nId, const QString& strText) const {
        QLineEdit& edit = Edit(nId);
        UserClick(edit);
        // End moves the cursor past any text already shown, such as the placeholder, so typing
        // appends instead of inserting wherever the click put the cursor.
        QTest::keyClick(&edit, Qt::Key_End);
        QTest::keyClicks(&edit, strText);
    }
    // Clicks into the field and presses the key at its end.
    void Press(int nId, Qt::Key key) const {
        QLineEdit& edit = Edit(nId);
        UserClick(edit);
        QTest::keyClick(&edit, Qt::Key_End);
        // With the cursor at the end, Backspace removes the last character, which counts as a user
        // edit.
        QTest::keyClick(&edit, key);
    }
    // Clicks into the field and types strText over all it holds.
    void Retype(int nId, const QString& strText) const {
        QLineEdit& edit = Edit(nId);
        UserClick(edit);
        // Ctrl+A then Backspace empties the field. An empty strText types nothing, so the field
        // stays empty, which the refusal cases rely on.
        QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&edit, Qt::Key_Backspace);
        QTest::keyClicks(&edit, strText);
    }
    // Both fields are wholly replaced, password first, then confirmation.
    void TypeBoth(const QString& strText) const {
        Retype(CWindowSettings::ID_PASSWORD, strText);
        Retype(CWindowSettings::ID_CONFIRMATION, strText);
    }

    // Whether the page holds changes; Apply and Reset are always enabled together.
    bool Changed() const {
        // The enabled state of Apply is how the page's changed state is seen from outside.
        const bool bApply = Button(CWindowSettings::ID_APPLY).isEnabled();
        EXPECT_EQ(Button(CWindowSettings::ID_RESET).isEnabled(), bApply);
        return bApply;
    }
    std::pair<QString, QString> Fields() const {
        // Password first, confirmation second, so tests can compare against std::make_pair.
        return {Edit(CWindowSettings::ID_PASSWORD).text(), Edit(CWindowSettings::ID_CONFIRMATION).text()};
    }
    bool FieldsEnabled() const {
        const bool bEnabled = Edit(CWindowSettings::ID_PASSWORD).isEnabled();
        EXPECT_EQ(Edit(CWindowSettings::ID_CONFIRMATION).isEnabled(), bEnabled);
        return bEnabled;
    }
    // The masked text both fields show while protection is on.
    QString Placeholder() const { return QString::fromStdString(m_appData.m_strPasswordDigest.substr(0, 8)); }

    std::string SettingsPath() const { return m_tree.Path("install/settings.dat"); }
    // Lies under the XDG_CONFIG_HOME set by m_configHome, so the page's autostart entry lands
    // inside the temporary tree.
    std::string EntryPath() const { return m_tree.Path("config/autostart/Vetusweep.desktop"); }
    // What settings.dat holds now.
    const CAppData& Saved() {
        // m_saved is a separate object reading the same settings.dat, so m_appData is not touched.
        // Each call reloads m_saved and returns the same member, so the latest call's result is
        // what it holds.
        m_saved.m_strInstallDir = m_appData.m_strInstallDir;
        EXPECT_TRUE(m_saved.LoadSettings());
        return m_saved;
    }

    // Records every message box the page raises and answers it with the next queued answer.
    BoxAnswerer m_answerer;
    TempTree m_tree;
    // Points XDG_CONFIG_HOME at the tree's config folder, so autostart entries are written under
    // config/autostart there.
    EnvironmentScope m_configHome{"XDG_CONFIG_HOME", m_tree.Path("config")};
    CAppData m_appData;
    CAppData m_saved;
    // Passed to the page's constructor and to ConfirmDiscardSettings. It is activated on every
    // Show so that key events go through.
    QWidget m_host;
    CWindowSettings* m_pPage = nullptr;
};

TEST_F(WindowSettingsTest, LaysOutTheTemplateInPixels) {
    Open();
    // The page's own object name is its template id, in the same way its controls are named.
    EXPECT_EQ(m_pPage->objectName(), "107");
    // The template size, 480 by 350, converted by ScaledSize for the desktop.
    EXPECT_EQ(m_pPage->PreferredSize(), ScaledSize(QSize(480, 350)));
    // Each control's template rectangle, in dialog units.
    const struct {
        int m_nId;
        const char* m_pszText;
        QRect m_rect;
    } arrControls[] = {{694, "Start at login", QRect(11, 10, 76, 8)},
                       {697, "Protect with password", QRect(11, 31, 188, 8)},
                       {698, "", QRect(11, 45, 85, 12)},
                       {699, "", QRect(221, 45, 85, 12)},
                       {683, "Apply", QRect(9, 68, 60, 12)},
                       {695, "Reset", QRect(248, 68, 60, 12)}};
    for (const auto& control : arrControls) {
        SCOPED_TRACE(control.m_nId);
        const auto* pWidget = m_pPage->findChild<QWidget*>(QString::number(control.m_nId));
        ASSERT_NE(pWidget, nullptr);
        // DialogRect turns the template's dialog units into pixels, so the expected rectangles
        // follow the desktop's font.
        const QRect rectTemplate = DialogRect(control.m_rect.x(), control.m_rect.y(), control.m_rect.width(),
                                              control.m_rect.height());
        // A check box grows only when its text or indicator needs more room in the desktop's font.
        const bool bCheckBox = qobject_cast<const QCheckBox*>(pWidget) != nullptr;
        // Check boxes may be wider or taller than the template; other controls must match it
        // exactly.
        EXPECT_EQ(pWidget->geometry(),
                  bCheckBox ? FittedToText(rectTemplate, pWidget->sizeHint()) : rectTemplate);
        // Only check boxes and push buttons have their text compared; the two fields are listed
        // with "" but are not checked.
        if (const auto* pButton = qobject_cast<const QAbstractButton*>(pWidget)) {
            EXPECT_EQ(pButton->text(), control.m_pszText);
        }
    }
    EXPECT_EQ(Edit(698).echoMode(), QLineEdit::Password);
    EXPECT_EQ(Edit(699).echoMode(), QLineEdit::Password);
    EXPECT_FALSE(Button(683).isEnabled());
    EXPECT_FALSE(Button(695).isEnabled());
    // The label and the frames have no id and are named "-1".
    const auto* pLabel = m_pPage->findChild<QLabel*>(QStringLiteral("-1"));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->text(), "(re-enter password)");
    EXPECT_EQ(pLabel->geometry(), FittedToText(DialogRect(149, 42, 67, 8), pLabel->sizeHint()));
    QList<QRect> arrFrames;
    // Frames come in child order, top one first. The first frame ends at 0 + 24 = 24 and the
    // second starts at 23, so they overlap by one dialog unit.
    for (const QGroupBox* pFrame : m_pPage->findChildren<QGroupBox*>(QStringLiteral("-1"))) {
        EXPECT_EQ(pFrame->title(), "");
        arrFrames << pFrame->geometry();
    }
    EXPECT_EQ(arrFrames, QList<QRect>({DialogRect(4, 0, 309, 24), DialogRect(4, 23, 309, 40)}));
}

TEST_F(WindowSettingsTest, TheConfirmationLabelShowsItsTextWhole) {
    Open();
    const auto* pLabel = m_pPage->findChild<QLabel*>(QStringLiteral("-1"));
    ASSERT_NE(pLabel, nullptr);
    // The text's pixel width must fit inside the label's content area, or it would be cut off.
    EXPECT_LE(pLabel->fontMetrics().horizontalAdvance(pLabel->text()), pLabel->contentsRect().width());
    // The field beside it covers none of it.
    EXPECT_FALSE(pLabel->geometry().intersects(Edit(CWindowSettings::ID_CONFIRMATION).geometry()));
}

// All four combinations of the two stored flags are tried on a freshly opened page.
TEST_F(WindowSettingsTest, ShowsTheStoredPreferencesWithThePasswordNeverInTheFields) {
    const struct {
        std::uint8_t m_bStart;
        std::uint8_t m_bProtect;
    } arrCases[] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& c : arrCases) {
        SCOPED_TRACE(testing::Message() << "start " << int(c.m_bStart) << " protect " << int(c.m_bProtect));
        // Defaults are restored each round, because a round that stored protection would otherwise
        // leave it on for the next.
        m_appData.SetDefaultSettings();
        m_appData.m_bStartWithWindows = c.m_bStart;
        if (c.m_bProtect != 0) {
            StoreProtection(SECRET);
        }
        Open();
        EXPECT_EQ(Check(CWindowSettings::ID_START_WITH_SESSION).isChecked(), c.m_bStart != 0);
        EXPECT_EQ(Check(CWindowSettings::ID_PROTECT).isChecked(), c.m_bProtect != 0);
        // With protection on, both fields show the first 8 characters of the digest; with it off,
        // they are empty.
        const QString strShown = c.m_bProtect != 0 ? Placeholder() : QString();
        EXPECT_EQ(strShown.size(), c.m_bProtect != 0 ? 8 : 0);
        EXPECT_EQ(Fields(), std::make_pair(strShown, strShown));
        EXPECT_EQ(FieldsEnabled(), c.m_bProtect != 0);
        // Filling the fields programmatically when the page opens must not count as a user change.
        EXPECT_FALSE(Changed()) << "the page's own filling counted as typing";
    }
}

TEST_F(WindowSettingsTest, EveryUserChangeEnablesApplyAndReset) {
    // Protection is stored so that the fields are enabled and hold the placeholder, which gives
    // Backspace something to delete.
    StoreProtection(SECRET);
    const struct {
        const char* m_pszName;
        std::function<void(WindowSettingsTest&)> m_fnChange;
    } arrCases[] = {
        {"start box", [](WindowSettingsTest& t) { t.ClickCheck(CWindowSettings::ID_START_WITH_SESSION); }},
        {"start box by keyboard",
         [](WindowSettingsTest& t) {
             // Space on the focused box toggles it, just as a click does.
             t.Check(CWindowSettings::ID_START_WITH_SESSION).setFocus();
             QTest::keyClick(&t.Check(CWindowSettings::ID_START_WITH_SESSION), Qt::Key_Space);
         }},
        {"protect box", [](WindowSettingsTest& t) { t.ClickCheck(CWindowSettings::ID_PROTECT); }},
        {"password", [](WindowSettingsTest& t) { t.Type(CWindowSettings::ID_PASSWORD, "x"); }},
        {"confirmation", [](WindowSettingsTest& t) { t.Type(CWindowSettings::ID_CONFIRMATION, "x"); }},
        {"deleting in the password",
         [](WindowSettingsTest& t) { t.Press(CWindowSettings::ID_PASSWORD, Qt::Key_Backspace); }},
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(c.m_pszName);
        // A new page for each case, so an earlier change does not carry over.
        Open();
        ASSERT_FALSE(Changed());
        c.m_fnChange(*this);
        EXPECT_TRUE(Changed());
    }
}

TEST_F(WindowSettingsTest, TurningProtectionOnNeedsTwoEqualNonEmptyTexts) {
    Open();
    // Starting unprotected, clicking the box enables both fields, and they are still empty.
    ClickCheck(CWindowSettings::ID_PROTECT);
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_EQ(Fields(), std::make_pair(QString(), QString()));
    const struct {
        const char* m_pszPassword;
        const char* m_pszConfirmation;
        const char* m_pszWarning;
    } arrRefused[] = {
        {"", "", "Protected password is empty. Please try again."},
        {"", "Secret", "Protected password is empty. Please try again."},
        {"Secret", "", "The confirmation protected password is wrong. Please try again."},
        {"Secret", "Secre", "The confirmation protected password is wrong. Please try again."},
        {"Secret", "secret", "The confirmation protected password is wrong. Please try again."},
        {"Secret", "Secret ", "The confirmation protected password is wrong. Please try again."},
    };
    // The index i gives the expected count of boxes seen so far, one new warning per refused pair.
    for (std::size_t i = 0; i < std::size(arrRefused); ++i) {
        const auto& c = arrRefused[i];
        SCOPED_TRACE(std::string(c.m_pszPassword) + " / " + c.m_pszConfirmation);
        Retype(CWindowSettings::ID_PASSWORD, c.m_pszPassword);
        Retype(CWindowSettings::ID_CONFIRMATION, c.m_pszConfirmation);
        // Queued before the click so that the warning Apply raises has an answer.
        m_answerer.Queue(BoxAnswerer::Click("Ok"));
        ClickButton(CWindowSettings::ID_APPLY);
        ASSERT_EQ(m_answerer.Seen().size(), i + 1);
        const BoxAnswerer::SeenBox& seen = m_answerer.Seen().back();
        EXPECT_EQ(seen.m_nTemplate, 103);
        EXPECT_EQ(seen.m_strTitle, "Warning");
        EXPECT_EQ(seen.m_strCaption, "");
        EXPECT_EQ(seen.m_strText, c.m_pszWarning);
        EXPECT_EQ(seen.m_modality, Qt::WindowModal) << "the page is the box's parent";
        EXPECT_TRUE(Changed());
        EXPECT_EQ(Fields(), std::make_pair(QString(c.m_pszPassword), QString(c.m_pszConfirmation)));
        // A refused Apply changes nothing in memory and creates no settings file.
        EXPECT_EQ(m_appData.m_bPasswordProtect, 0);
        EXPECT_EQ(m_appData.m_strPasswordDigest, "");
        EXPECT_FALSE(fs::exists(SettingsPath()));
    }

    // No answer is queued here because a matching pair must raise no box; the count of boxes stays
    // at six.
    TypeBoth(SECRET);
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(m_answerer.Seen().size(), std::size(arrRefused));
    EXPECT_EQ(m_appData.m_bPasswordProtect, 1);
    EXPECT_TRUE(m_appData.VerifyPassword(SECRET));
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));
    EXPECT_EQ(Placeholder().size(), 8);
    EXPECT_FALSE(Changed());
    const CAppData& saved = Saved();
    EXPECT_EQ(saved.m_bPasswordProtect, 1);
    EXPECT_EQ(saved.m_strPasswordDigest, m_appData.m_strPasswordDigest);
    // The file holds the digest and never the typed text.
    EXPECT_EQ(ReadBytes(SettingsPath()).find(SECRET), std::string::npos)
        << "the password stored in the clear";
}

TEST_F(WindowSettingsTest, ApplyingOnlyTheStartChoiceKeepsThePassword) {
    StoreProtection(SECRET);
    const std::string strDigest = m_appData.m_strPasswordDigest;
    Open();
    // Only the start box changes. The fields still hold the placeholder, so the stored digest must
    // be kept, not replaced by a digest of the placeholder.
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_TRUE(m_answerer.Seen().empty());
    EXPECT_EQ(m_appData.m_strPasswordDigest, strDigest);
    EXPECT_EQ(m_appData.m_bStartWithWindows, 1);
    // Each Saved call reloads settings.dat from disk.
    EXPECT_EQ(Saved().m_strPasswordDigest, strDigest);
    EXPECT_EQ(Saved().m_bStartWithWindows, 1);
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));
    EXPECT_FALSE(Changed());
}

TEST_F(WindowSettingsTest, ThePlaceholderTypedBackKeepsThePassword) {
    StoreProtection(SECRET);
    const std::string strDigest = m_appData.m_strPasswordDigest;
    Open();
    for (const int nId : {CWindowSettings::ID_PASSWORD, CWindowSettings::ID_CONFIRMATION}) {
        // Typing x and deleting it leaves the placeholder in the field but still marks the page
        // changed, which makes Apply receive the placeholder text.
        Type(nId, "x");
        Press(nId, Qt::Key_Backspace);
    }
    ASSERT_TRUE(Changed());
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(m_appData.m_strPasswordDigest, strDigest) << "the placeholder became the password";
    EXPECT_TRUE(m_appData.VerifyPassword(SECRET));
    EXPECT_FALSE(Changed());
}

TEST_F(WindowSettingsTest, TheSameNewTextInBothFieldsReplacesThePassword) {
    StoreProtection(SECRET);
    Open();
    TypeBoth("N3w pass");
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_TRUE(m_answerer.Seen().empty());
    EXPECT_TRUE(m_appData.VerifyPassword("N3w pass"));
    EXPECT_FALSE(m_appData.VerifyPassword(SECRET));
    EXPECT_EQ(Saved().m_strPasswordDigest, m_appData.m_strPasswordDigest);
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));

    // A new text in one field only is refused, and the password stays.
    Retype(CWindowSettings::ID_PASSWORD, "Other");
    m_answerer.Queue(BoxAnswerer::Click("Ok"));
    ClickButton(CWindowSettings::ID_APPLY);
    ASSERT_EQ(m_answerer.Seen().size(), 1u);
    EXPECT_EQ(m_answerer.Seen()[0].m_strText,
              "The confirmation protected password is wrong. Please try again.");
    EXPECT_TRUE(m_appData.VerifyPassword("N3w pass"));
}

TEST_F(WindowSettingsTest, TurningProtectionOffEmptiesTheDigestAndTheFieldsAndOnAgainNeedsANewPassword) {
    StoreProtection(SECRET);
    Open();
    // Unchecking the box disables the fields before Apply.
    ClickCheck(CWindowSettings::ID_PROTECT);
    EXPECT_FALSE(FieldsEnabled());
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(m_appData.m_bPasswordProtect, 0);
    EXPECT_EQ(m_appData.m_strPasswordDigest, "");
    EXPECT_EQ(Fields(), std::make_pair(QString(), QString()));
    // With no digest, the file is 68 bytes. With one stored it is 132 bytes, as checked at the end
    // of the test.
    EXPECT_EQ(fs::file_size(SettingsPath()), 68u);
    EXPECT_FALSE(Changed());

    // Turning protection back on offers empty fields and does not restore the old password.
    ClickCheck(CWindowSettings::ID_PROTECT);
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_EQ(Fields(), std::make_pair(QString(), QString()));
    m_answerer.Queue(BoxAnswerer::Click("Ok"));
    ClickButton(CWindowSettings::ID_APPLY);
    ASSERT_EQ(m_answerer.Seen().size(), 1u);
    EXPECT_EQ(m_answerer.Seen()[0].m_strText, "Protected password is empty. Please try again.");
    EXPECT_EQ(m_appData.m_bPasswordProtect, 0);
    TypeBoth("Fresh");
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(m_appData.m_bPasswordProtect, 1);
    EXPECT_TRUE(m_appData.VerifyPassword("Fresh"));
    EXPECT_EQ(fs::file_size(SettingsPath()), 132u);
}

// With protection off the fields are disabled, so typing neither fills them nor marks the page
// changed.
TEST_F(WindowSettingsTest, WhileProtectionIsOffTheFieldsTakeNoTyping) {
    Open();
    Type(CWindowSettings::ID_PASSWORD, "x");
    Type(CWindowSettings::ID_CONFIRMATION, "x");
    EXPECT_EQ(Fields(), std::make_pair(QString(), QString()));
    EXPECT_FALSE(Changed());
}

TEST_F(WindowSettingsTest, TheAutostartEntryComesAndGoesWithEveryApply) {
    const struct {
        std::string m_strProgram;
        std::string m_strExecLine;
    } arrCases[] = {
        {PROGRAM, "Exec=/home/u/.local/opt/vetusweep/vetusweep"},
        {"/home/u/my apps/\"Vetus\" 'sweep'/vetusweep",
         R"(Exec="/home/u/my apps/\\"Vetus\\" 'sweep'/vetusweep")"},
        {"/opt/100% $x\\y/vetusweep", R"(Exec="/opt/100%% \\$x\\\\y/vetusweep")"},
    };
    for (const auto& c : arrCases) {
        SCOPED_TRACE(c.m_strProgram);
        Open(c.m_strProgram);
        // Two rounds per path show that the entry can be written, removed and written again with
        // the same result.
        for (int nRound = 0; nRound < 2; ++nRound) {
            ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
            ClickButton(CWindowSettings::ID_APPLY);
            EXPECT_EQ(ReadBytes(EntryPath()), EntryText(c.m_strExecLine));
            EXPECT_EQ(Saved().m_bStartWithWindows, 1);
            ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
            ClickButton(CWindowSettings::ID_APPLY);
            EXPECT_FALSE(fs::exists(EntryPath()));
            EXPECT_EQ(Saved().m_bStartWithWindows, 0);
        }
    }
    EXPECT_TRUE(m_answerer.Seen().empty());
}

TEST_F(WindowSettingsTest, ByDefaultTheAutostartEntryStartsTheRunningProgram) {
    // Without a program argument the page uses the running executable, quoted by
    // DesktopEntryExecQuote.
    Show(new CWindowSettings(m_appData, &m_host));
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickButton(CWindowSettings::ID_APPLY);
    const std::string strProgram = QCoreApplication::applicationFilePath().toStdString();
    ASSERT_FALSE(strProgram.empty());
    EXPECT_EQ(ReadBytes(EntryPath()), EntryText("Exec=" + DesktopEntryExecQuote(strProgram)));
}

TEST_F(WindowSettingsTest, TheAutostartEntryIsTouchedOnlyWhenTheChoiceDiffersFromTheLastApplied) {
    // The stored choice is on, and an entry with user text already exists.
    m_appData.m_bStartWithWindows = 1;
    m_tree.AddFolder("config/autostart");
    std::ofstream(EntryPath())
        << "[Desktop Entry]\nType=Application\nName=Vetusweep\nExec=/the/user/edited/it\n";
    const std::string strEdited = ReadBytes(EntryPath());
    Open();
    // Off and on again before Apply is no difference.
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickCheck(CWindowSettings::ID_PROTECT);
    TypeBoth(SECRET);
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(ReadBytes(EntryPath()), strEdited);

    // A real change from on to off removes the entry.
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_FALSE(fs::exists(EntryPath()));
    // Unchecked is now the last applied choice; an entry made meanwhile by someone else stays.
    std::ofstream(EntryPath()) << strEdited;
    // This Apply changes only the password, so the entry written meanwhile is left as it is.
    TypeBoth("Other");
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_EQ(ReadBytes(EntryPath()), strEdited);
}

TEST_F(WindowSettingsTest, AnAutostartEntryThatCannotBeWrittenIsPassedOverSilently) {
    // A file sits where the autostart folder should be, so the entry cannot be written.
    m_tree.AddFile("config/autostart");
    Open();
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    ClickButton(CWindowSettings::ID_APPLY);
    EXPECT_TRUE(m_answerer.Seen().empty());
    EXPECT_TRUE(fs::is_regular_file(m_tree.Path("config/autostart")));
    // The start choice is still stored in memory and in settings.dat even though the entry failed.
    EXPECT_EQ(m_appData.m_bStartWithWindows, 1);
    EXPECT_EQ(Saved().m_bStartWithWindows, 1);
    EXPECT_FALSE(Changed());
}

TEST_F(WindowSettingsTest, ASettingsFileThatCannotBeWrittenIsReportedAndThePageStillReturnsToUnchanged) {
    // The install folder does not exist, so settings.dat cannot be opened.
    m_appData.m_strInstallDir = m_tree.Path("missing/");
    CMessageBoxSink sink;
    // The sink makes the data's error message appear as a box that the answerer records.
    m_appData.m_pMessageSink = &sink;
    Open();
    ClickCheck(CWindowSettings::ID_PROTECT);
    TypeBoth(SECRET);
    m_answerer.Queue(BoxAnswerer::Click("Ok"));
    ClickButton(CWindowSettings::ID_APPLY);
    ASSERT_EQ(m_answerer.Seen().size(), 1u);
    EXPECT_EQ(m_answerer.Seen()[0].m_strTitle, "Error");
    EXPECT_EQ(m_answerer.Seen()[0].m_strText,
              QString::fromStdString("Could not open file \"" + m_tree.Path("missing/settings.dat") +
                                     "\", open error 2"));
    EXPECT_FALSE(Changed());
    // The new password is kept in memory even though it could not be saved.
    EXPECT_EQ(m_appData.m_bPasswordProtect, 1);
    EXPECT_TRUE(m_appData.VerifyPassword(SECRET));
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));
}

// Reset restores the page from the data in memory and writes nothing to disk.
TEST_F(WindowSettingsTest, ResetAfterTypingRestoresThePlaceholdersAndTheStoredChoices) {
    StoreProtection(SECRET);
    const std::string strDigest = m_appData.m_strPasswordDigest;
    Open();
    TypeBoth("Typed");
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    // Both the typed text and the toggled start box are undone together.
    ClickButton(CWindowSettings::ID_RESET);
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));
    EXPECT_FALSE(Check(CWindowSettings::ID_START_WITH_SESSION).isChecked());
    EXPECT_TRUE(Check(CWindowSettings::ID_PROTECT).isChecked());
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_FALSE(Changed());
    EXPECT_EQ(m_appData.m_strPasswordDigest, strDigest);
    EXPECT_EQ(m_appData.m_bStartWithWindows, 0);
    EXPECT_FALSE(fs::exists(SettingsPath()));
    EXPECT_FALSE(fs::exists(EntryPath()));

    // Protection unchecked and reset: the fields are usable again.
    ClickCheck(CWindowSettings::ID_PROTECT);
    ClickButton(CWindowSettings::ID_RESET);
    EXPECT_TRUE(Check(CWindowSettings::ID_PROTECT).isChecked());
    EXPECT_TRUE(FieldsEnabled());
    EXPECT_EQ(Fields(), std::make_pair(Placeholder(), Placeholder()));
}

TEST_F(WindowSettingsTest, EnterAndEscDoNothing) {
    Open();
    ClickCheck(CWindowSettings::ID_PROTECT);
    TypeBoth(SECRET);
    // Enter, Return and Esc on each control neither apply, reset nor close. The typed text and the
    // changed state survive, and nothing is saved.
    for (const int nId :
         {CWindowSettings::ID_PASSWORD, CWindowSettings::ID_CONFIRMATION, CWindowSettings::ID_APPLY,
          CWindowSettings::ID_RESET, CWindowSettings::ID_PROTECT}) {
        QWidget& control = Control<QWidget>(nId);
        control.setFocus();
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(&control, key);
        }
    }
    EXPECT_TRUE(m_answerer.Seen().empty());
    EXPECT_TRUE(Changed());
    EXPECT_EQ(Fields(), std::make_pair(QString(SECRET), QString(SECRET)));
    EXPECT_TRUE(Check(CWindowSettings::ID_PROTECT).isChecked());
    EXPECT_EQ(m_appData.m_bPasswordProtect, 0);
    EXPECT_FALSE(fs::exists(SettingsPath()));
}

TEST_F(WindowSettingsTest, HidingAndShowingKeepsTheChanges) {
    Open();
    ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
    // Hiding and showing the page does not refill it from the data.
    m_pPage->hide();
    m_pPage->show();
    EXPECT_TRUE(Check(CWindowSettings::ID_START_WITH_SESSION).isChecked());
    EXPECT_TRUE(Changed());
}

TEST_F(WindowSettingsTest, LeavingWithoutChangesAsksNothing) {
    Open();
    // With no changes the page agrees to be left and asks nothing.
    EXPECT_TRUE(m_pPage->ConfirmDiscardSettings(&m_host));
    EXPECT_TRUE(m_answerer.Seen().empty());
}

TEST_F(WindowSettingsTest, LeavingWithChangesAsksWhetherToResetThem) {
    const struct {
        const char* m_pszName;
        BoxAnswerer::Answer m_answer;
        bool m_bLeaves;
    } arrCases[] = {{"Yes", BoxAnswerer::Click("Yes"), true},
                    {"No", BoxAnswerer::Click("No"), false},
                    {"Esc", BoxAnswerer::Press(Qt::Key_Escape), false},
                    {"close box", BoxAnswerer::CloseBox(), false}};
    for (std::size_t i = 0; i < std::size(arrCases); ++i) {
        const auto& c = arrCases[i];
        SCOPED_TRACE(c.m_pszName);
        Open();
        ClickCheck(CWindowSettings::ID_START_WITH_SESSION);
        m_answerer.Queue(c.m_answer);
        EXPECT_EQ(m_pPage->ConfirmDiscardSettings(&m_host), c.m_bLeaves);
        ASSERT_EQ(m_answerer.Seen().size(), i + 1);
        // Seen accumulates across cases, so this case's box is at index i.
        const BoxAnswerer::SeenBox& seen = m_answerer.Seen()[i];
        EXPECT_EQ(seen.m_nTemplate, 101);
        EXPECT_EQ(seen.m_strTitle, "Warning");
        EXPECT_EQ(seen.m_strCaption, "");
        EXPECT_EQ(seen.m_strText, "You didn't apply any changes. Do you want to reset them?");
        EXPECT_EQ(seen.m_modality, Qt::WindowModal) << "the asking window is the box's parent";
        EXPECT_EQ(Check(CWindowSettings::ID_START_WITH_SESSION).isChecked(), !c.m_bLeaves);
        EXPECT_EQ(Changed(), !c.m_bLeaves);
        // Resetting never applies: the stored choice stays off and no entry is written.
        EXPECT_EQ(m_appData.m_bStartWithWindows, 0);
        EXPECT_FALSE(fs::exists(EntryPath()));
    }
}

} // namespace
