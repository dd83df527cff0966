#include "RunProgram.h"

#include "CMainApp.h"
#include "app/CAppData.h"
#include "ui/common/CMessageBoxSink.h"

#include <QApplication>

int RunProgram() {
    // Lets the desktop match the windows to the installed launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("vetusweep"));
    CMessageBoxSink messageSink;
    TheAppData().m_pMessageSink = &messageSink;
    CMainApp app(TheAppData());
    app.InitInstance();
    TheAppData().m_pMessageSink = nullptr;
    return app.ExitStatus();
}
