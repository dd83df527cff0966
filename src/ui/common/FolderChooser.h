#pragma once

#include <QString>

class QWidget;

// Asks the user for a folder in the desktop's folder chooser, titled strTitle, over the window pParent and
// opening in the user's home folder; the folder chosen, empty when the chooser was cancelled or ended
// with the program.
QString ChooseFolder(const QString& strTitle, QWidget* pParent = nullptr);
