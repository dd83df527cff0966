/*
 * Runs the desktop's folder dialog through CModalRun, so that ending the program's dialogs cancels
 * it.
 */
#include "ui/common/FolderChooser.h"

#include "ui/common/CModalRun.h"

#include <QDir>
#include <QFileDialog>

QString ChooseFolder(const QString& strTitle, QWidget* pParent) {
    QFileDialog dialog(pParent, strTitle, QDir::homePath());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The first selected entry is the folder. value(0) gives an empty string when nothing is
    // selected.
    return CModalRun::Exec(dialog) == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}
