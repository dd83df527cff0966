/*
 * Turns the stored show-command numbers into Qt window calls and back: ApplyShowCommand checks the
 * four minimising commands first and switches over the rest, and PlacementShowCommand reduces the
 * current state to one of three commands to save.
 */
#include "ui/shell/ShowCommands.h"

#include <QWidget>

namespace {

void Restore(QWidget& window) {
    if (window.isMinimized()) {
        // Clearing only the minimised bit keeps any maximised flag, so the window returns
        // maximised, where showNormal would drop it.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
    } else {
        window.showNormal();
    }
}

} // namespace

bool MinimisesWindow(int nCommand) {
    return nCommand == SW_SHOWMINIMIZED || nCommand == SW_MINIMIZE || nCommand == SW_SHOWMINNOACTIVE ||
           nCommand == SW_FORCEMINIMIZE;
}

void ApplyShowCommand(QWidget& window, int nCommand) {
    if (MinimisesWindow(nCommand)) {
        window.showMinimized();
        return;
    }
    switch (nCommand) {
    case SW_HIDE:
        window.hide();
        break;
    case SW_SHOWNORMAL:
        window.showNormal();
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
