#include "RunProgram.h"
#include "ui/settings/CWindowSettings.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/PageKeys.h"
#include "ui/update/CWindowHelpCheckUpdates.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

// The program as main.cpp runs it, with a user who, once the main window exists, opens the dialog named by
// the first argument and leaves it open. "open" on standard output says the dialog is on screen; the test
// then ends the program from outside.

namespace {

constexpr int POLL_MS = 20;

// One step of the user: done once it returns true; until then it is tried again on every poll.
using Step = std::function<bool()>;

CMainWindow* MainWindow() {
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        if (auto* pMain = qobject_cast<CMainWindow*>(pWindow)) {
            return pMain;
        }
    }
    return nullptr;
}

// The visible top-level dialog whose object name (its template id) is strId, or any folder chooser for
// "chooser".
QDialog* OpenDialog(const QString& strId) {
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pDialog = qobject_cast<QDialog*>(pWindow);
        if (pDialog == nullptr || !pDialog->isVisible()) {
            continue;
        }
        if (strId == "chooser" ? qobject_cast<QFileDialog*>(pDialog) != nullptr
                               : pDialog->objectName() == strId) {
            return pDialog;
        }
    }
    return nullptr;
}

template <typename Control = QAbstractButton> Control* ControlOf(const QString& strId) {
    CMainWindow* pMain = MainWindow();
    return pMain != nullptr ? pMain->findChild<Control*>(strId) : nullptr;
}

QPushButton* Button(const QString& strLabel) {
    CMainWindow* pMain = MainWindow();
    for (QPushButton* pButton : pMain->findChildren<QPushButton*>()) {
        if (pButton->text() == strLabel && pButton->isVisible()) {
            return pButton;
        }
    }
    return nullptr;
}

// A click, later: the click may open a dialog whose loop must not hold up the user's next step.
Step Click(const std::function<QAbstractButton*()>& control) {
    return [control] {
        QAbstractButton* pControl = control();
        if (pControl == nullptr || !pControl->isEnabled()) {
            return false;
        }
        QTimer::singleShot(0, pControl, &QAbstractButton::click);
        return true;
    };
}

Step ClickButton(const QString& strLabel) {
    return Click([strLabel] { return Button(strLabel); });
}

Step ClickControl(int nId) {
    return Click([nId] { return ControlOf(QString::number(nId)); });
}

Step ShowPage(int nKey) {
    return [nKey] { return MainWindow()->ShowPage(nKey) == 0; };
}

// The folder chooser answered with strFolder, as a user who browses there and presses Choose.
Step ChooseFolder(const QString& strFolder) {
    return [strFolder] {
        QDialog* pChooser = OpenDialog(QStringLiteral("chooser"));
        if (pChooser == nullptr) {
            return false;
        }
        static_cast<QFileDialog*>(pChooser)->setDirectory(strFolder);
        QTimer::singleShot(0, pChooser, &QDialog::accept);
        return true;
    };
}

// Adds strFolder to the search page's locations through Add and the folder chooser, and selects it.
std::vector<Step> AddLocation(const QString& strFolder) {
    return {ShowPage(PAGE_DELETE_FILES), ClickButton(QStringLiteral("Add")), ChooseFolder(strFolder), [] {
                auto* pList = ControlOf<QAbstractItemView>(QStringLiteral("1230"));
                if (pList == nullptr || pList->model()->rowCount() == 0) {
                    return false;
                }
                pList->selectionModel()->select(pList->model()->index(0, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
                return true;
            }};
}

// What a double click on the notification-area icon does.
bool OpenLockedWindow() {
    QTimer::singleShot(0, MainWindow(), &CMainWindow::OpenMainWindow);
    return true;
}

struct Scenario {
    std::vector<Step> m_arrSteps;
    // The dialog that stays open: a template id, or "chooser".
    QString m_strDialog;
};

std::vector<Step> Join(std::vector<Step> arrFirst, const std::vector<Step>& arrThen) {
    arrFirst.insert(arrFirst.end(), arrThen.begin(), arrThen.end());
    return arrFirst;
}

std::map<QString, Scenario> Scenarios() {
    const QString strHere = QDir::currentPath();
    const QString strGone = strHere + QStringLiteral("/gone");
    return {
        // Lock with protection off: a notice over the main window.
        {"notice", {{ClickControl(CMainToolBar::CMD_LOCK)}, "103"}},
        // A folder added twice: a notice over the search page.
        {"page notice",
         {Join(AddLocation(strHere), {ClickButton(QStringLiteral("Add")), ChooseFolder(strHere)}), "103"}},
        {"question", {Join(AddLocation(strHere), {ClickButton(QStringLiteral("Remove"))}), "101"}},
        {"empty list", {Join(AddLocation(strHere), {ClickButton(QStringLiteral("Empty list"))}), "101"}},
        {"unapplied changes",
         {{ClickControl(CWindowSettings::ID_START_WITH_SESSION), ClickControl(CMainToolBar::CMD_HELP)},
          "101"}},
        {"abort check",
         {{ShowPage(PAGE_CHECK_UPDATES), ClickControl(CWindowHelpCheckUpdates::ID_CHECK),
           ClickControl(CWindowHelpCheckUpdates::ID_CANCEL)},
          "101"}},
        {"folder chooser", {{ShowPage(PAGE_DELETE_FILES), ClickButton(QStringLiteral("Add"))}, "chooser"}},
        // A location gone by the time of the search: the search's five-button prompt, from its worker.
        {"search prompt",
         {Join(
              Join({[strHere] { return QDir(strHere).mkdir(QStringLiteral("gone")); }}, AddLocation(strGone)),
              {[strGone] { return QDir(strGone).removeRecursively(); }, ClickButton(QStringLiteral("Find"))}),
          "142"}},
        // The locked program opened from the notification area.
        {"password prompt", {{OpenLockedWindow}, "140"}},
        // Ok with nothing typed: a notice over the password prompt.
        {"notice over the password prompt",
         {{OpenLockedWindow,
           [] {
               QDialog* pPrompt = OpenDialog(QStringLiteral("140"));
               auto* pOk =
                   pPrompt != nullptr ? pPrompt->findChild<QAbstractButton*>(QStringLiteral("1")) : nullptr;
               return pOk != nullptr && Click([pOk] { return pOk; })();
           }},
          "103"}},
    };
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const std::map<QString, Scenario> mapScenarios = Scenarios();
    const auto it = argc > 1 ? mapScenarios.find(QString::fromLocal8Bit(argv[1])) : mapScenarios.end();
    if (it == mapScenarios.end()) {
        std::fputs("usage: dialog_at_exit SCENARIO\n", stderr);
        return 2;
    }
    const Scenario& scenario = it->second;
    std::size_t nStep = 0;
    bool bReported = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (MainWindow() == nullptr) {
            return;
        }
        if (nStep < scenario.m_arrSteps.size()) {
            nStep += scenario.m_arrSteps[nStep]() ? 1 : 0;
        } else if (!bReported && OpenDialog(scenario.m_strDialog) != nullptr) {
            bReported = true;
            std::puts("open");
            std::fflush(stdout);
        }
    });
    user.start(POLL_MS);
    return RunProgram();
}
