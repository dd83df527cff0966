/*
 * Simulates what a user does with the tray icon by emitting QSystemTrayIcon::activated with the
 * reason the click would give, and by moving to and clicking a menu entry's rectangle.
 * OpenTrayMenu relies on a Context activation showing the window's CTrayMenu child, and
 * ChooseTrayCommand builds on it.
 */
#include "TrayUser.h"

#include "UserMouse.h"
#include "ui/shell/CMainWindow.h"
#include "ui/shell/CTrayMenu.h"

#include <QSystemTrayIcon>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QSystemTrayIcon& TrayIcon(CMainWindow& window) {
    auto* pIcon = window.findChild<QSystemTrayIcon*>(QString::number(CMainWindow::ID_TRAY_ICON));
    EXPECT_NE(pIcon, nullptr);
    return *pIcon;
}

} // namespace

CTrayMenu& OpenTrayMenu(CMainWindow& window) {
    // Emitting the signal directly skips the platform's notification area, so it works where no
    // real tray exists.
    emit TrayIcon(window).activated(QSystemTrayIcon::Context);
    auto* pMenu = window.findChild<CTrayMenu*>();
    EXPECT_TRUE(pMenu != nullptr && pMenu->isVisible());
    return *pMenu;
}

void ChooseTrayCommand(CMainWindow& window, int nCommand) {
    CTrayMenu& menu = OpenTrayMenu(window);
    const auto& arrItems = menu.Items();
    // Banner rows are skipped, so a banner that shares the number cannot be clicked.
    const auto it = std::find_if(arrItems.begin(), arrItems.end(), [nCommand](const CTrayMenuItem& item) {
        return !item.m_bBanner && item.m_nCommand == nCommand;
    });
    ASSERT_NE(it, arrItems.end()) << nCommand;
    // The entry's index comes from its iterator distance; ItemRect gives its rectangle inside the
    // menu.
    const QPoint ptItem = menu.ItemRect(static_cast<int>(it - arrItems.begin())).center();
    // The pointer moves onto the entry before clicking, as a real pointer would.
    UserMove(menu, ptItem);
    UserClickAt(menu, ptItem);
}

void DoubleClickTrayIcon(CMainWindow& window) {
    emit TrayIcon(window).activated(QSystemTrayIcon::DoubleClick);
}

void ClickTrayIcon(CMainWindow& window) {
    emit TrayIcon(window).activated(QSystemTrayIcon::Trigger);
}
