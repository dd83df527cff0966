#pragma once

#include <QDBusConnection>
#include <QUrl>
#include <string>

class QWidget;

// The file: URL of a path, its bytes kept exactly (percent-encoded), whatever their encoding.
QUrl ExactFileUrl(const std::string& strPath);

// Shows the file strFolder + strName in the desktop's file manager: through the file manager's
// org.freedesktop.FileManager1 interface on bus, which opens its folder with the file selected, where the
// session offers it; otherwise, or when that call fails, the folder opens as the desktop opens folders. A
// folder that cannot be opened is reported over pParent. Returns at once; the answer is handled later.
void ShowInFileManager(const std::string& strFolder, const std::string& strName, QWidget* pParent,
                       const QDBusConnection& bus = QDBusConnection::sessionBus());
