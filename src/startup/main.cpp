#include "CMainApp.h"
#include "app/CAppData.h"
#include "ui/common/CMessageBoxSink.h"
#include "ui/common/DialogUnits.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Lets the desktop match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vetusweep"));
    QApplication::setFont(TemplateFont());
    CMessageBoxSink messageSink;
    TheAppData().m_pMessageSink = &messageSink;
    CMainApp(TheAppData()).InitInstance();
    TheAppData().m_pMessageSink = nullptr;
    return 0;
}
