#pragma once

class CMainWindow;
class CTrayMenu;

// What a user does with the main window's notification-area icon, delivered through the icon itself.

// A right click on the icon; returns the menu it opened.
CTrayMenu& OpenTrayMenu(CMainWindow& window);
// Opens the menu and clicks its entry of nCommand.
void ChooseTrayCommand(CMainWindow& window, int nCommand);
void DoubleClickTrayIcon(CMainWindow& window);
// A single click, the only click some notification areas report.
void ClickTrayIcon(CMainWindow& window);
