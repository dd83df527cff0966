#pragma once

#include <string>

// The folder with one '/' added at its end when it has none.
std::string FolderWithSlash(std::string strFolder);

// The user's XDG base folders, each ending with '/': $XDG_DATA_HOME or $XDG_CONFIG_HOME when it is an
// absolute path (the rules ignore a relative one), else ~/.local/share/ or ~/.config/ of $HOME, or of the
// account's home folder when HOME is not set.
std::string XdgDataHome();
std::string XdgConfigHome();
