#pragma once

class QWidget;

// How a top-level window is to be shown; the numbers are the ones settings.dat keeps.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;
inline constexpr int SW_SHOWDEFAULT = 10;
inline constexpr int SW_FORCEMINIMIZE = 11;

// Shows, hides, minimises, maximises or restores the window as nCommand says. SW_RESTORE brings a
// minimised window back to the state it had before; a number that is no show command changes nothing.
void ApplyShowCommand(QWidget& window, int nCommand);

// Whether the show command leaves the window minimised.
bool MinimisesWindow(int nCommand);

// The show command that brings the window back as it is now: SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED or
// SW_SHOWNORMAL, whether it is visible or not.
int PlacementShowCommand(const QWidget& window);
