#include "ui/shell/ShowCommands.h"

#include <QWidget>

namespace {

void Restore(QWidget& window) {
    if (window.isMinimized()) {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
    } else {
        window.showNormal();
    }
}

} // namespace

void ApplyShowCommand(QWidget& window, int nCommand) {
    switch (nCommand) {
    case SW_HIDE:
        window.hide();
        break;
    case SW_SHOWNORMAL:
        window.showNormal();
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        window.showMinimized();
        break;
    case SW_SHOWMAXIMIZED:
        window.showMaximized();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWDEFAULT:
        window.show();
        break;
    case SW_RESTORE:
        Restore(window);
        break;
    default:
        break;
    }
}

int PlacementShowCommand(const QWidget& window) {
    if (window.isMinimized()) {
        return SW_SHOWMINIMIZED;
    }
    return window.isMaximized() ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
}
