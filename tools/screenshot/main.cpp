// Renders the main window as a fresh install shows it into a PNG file, for the README; run it with
// QT_QPA_PLATFORM=offscreen.
#include "app/CAppData.h"
#include "ui/shell/CMainWindow.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.png\n", argv[0]);
        return 2;
    }
    QTemporaryDir installDir;
    CAppData appData;
    appData.m_strInstallDir = installDir.path().toStdString() + '/';
    CMainWindow window(appData);
    window.InitializeMainWindow();
    if (!QTest::qWaitForWindowExposed(&window) || !window.grab().save(QString::fromLocal8Bit(argv[1]))) {
        std::fprintf(stderr, "the window could not be rendered to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
