// Renders the main window as a fresh install shows it into a PNG file, for the README; run it with
// QT_QPA_PLATFORM=offscreen. Given a page key, that page is chosen the way a user chooses it; given a
// folder as well, the search page first searches it. Given "tray", the tray menu is rendered instead,
// open with its first entry selected; given "box", the question Delete asks.
#include "app/CAppData.h"
#include "app/PromptCodes.h"
#include "engine/JobProtocol.h"
#include "ui/common/CAnswerBox.h"
#include "ui/search/CWindowWiperEntries.h"
#include "ui/shell/CMainToolBar.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/CTrayMenu.h"
#include "ui/shell/CWindowLeftPanel.h"
#include "ui/shell/PageKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>

namespace {

constexpr int SEARCH_TIMEOUT_MS = 60000;

void ChoosePage(CMainWindow& window, int nKey) {
    const bool bHelpGroup = nKey == PAGE_ABOUT || nKey == PAGE_HELP || nKey == PAGE_CHECK_UPDATES;
    if (bHelpGroup) {
        window.findChild<QToolButton*>(QString::number(CMainToolBar::CMD_HELP))->click();
    }
    window.findChild<CWindowLeftPanel*>()->SelectPage(nKey);
}

bool Search(CMainWindow& window, CAppData& appData, const char* pszFolder) {
    auto* pPage = window.findChild<CWindowWiperEntries*>();
    pPage->AddLocation(pszFolder);
    pPage->OnFind();
    return QTest::qWaitFor([&appData] { return IsIdle(appData); }, SEARCH_TIMEOUT_MS);
}

QImage BoxImage() {
    CAnswerBox box(nullptr, QStringLiteral("Warning"), QString(),
                   QStringLiteral("Do you really want to delete selected file(s)?"), IDI_BOX_QUESTION);
    box.show();
    return box.grab().toImage();
}

QImage TrayMenuImage(CMainWindow& window) {
    auto* pMenu = window.findChild<CTrayMenu*>();
    pMenu->ShowAt(QPoint(100, 400));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(pMenu, &key);
    QImage image(pMenu->size(), QImage::Format_RGB32);
    pMenu->render(&image);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.png [PAGE_KEY [FOLDER_TO_SEARCH] | tray | box]\n", argv[0]);
        return 2;
    }
    QTemporaryDir installDir;
    CAppData appData;
    appData.m_strInstallDir = installDir.path().toStdString() + '/';
    CMainWindow window(appData);
    window.InitializeMainWindow();
    const QString strOutput = QString::fromLocal8Bit(argv[1]);
    if (argc > 2 && std::string(argv[2]) == "tray") {
        return TrayMenuImage(window).save(strOutput) ? 0 : 1;
    }
    if (argc > 2 && std::string(argv[2]) == "box") {
        return BoxImage().save(strOutput) ? 0 : 1;
    }
    if (argc > 2) {
        ChoosePage(window, std::atoi(argv[2]));
    }
    if (argc > 3 && !Search(window, appData, argv[3])) {
        std::fprintf(stderr, "the search of %s did not end\n", argv[3]);
        return 1;
    }
    // Let the progress window close and the list lay itself out.
    QTest::qWait(500);
    if (!QTest::qWaitForWindowExposed(&window) || !window.grab().save(strOutput)) {
        std::fprintf(stderr, "the window could not be rendered to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
