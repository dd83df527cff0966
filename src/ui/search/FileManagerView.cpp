#include "ui/search/FileManagerView.h"

#include "ui/common/EngineText.h"
#include "ui/common/MessageBoxes.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QPointer>
#include <QWidget>

namespace {

constexpr char FILE_MANAGER_SERVICE[] = "org.freedesktop.FileManager1";
constexpr char FILE_MANAGER_PATH[] = "/org/freedesktop/FileManager1";
// A file manager started for the call may take a while; past this the folder opens the plain way.
constexpr int SHOW_ITEMS_TIMEOUT_MS = 10000;

void OpenFolder(const std::string& strFolder, const QPointer<QWidget>& pParent) {
    if (!QDesktopServices::openUrl(ExactFileUrl(strFolder)) && pParent) {
        ShowWarning(pParent,
                    QStringLiteral("The folder \"%1\" cannot be opened.").arg(EngineText(strFolder)));
    }
}

} // namespace

QUrl ExactFileUrl(const std::string& strPath) {
    return QUrl::fromEncoded("file://" + QByteArray::fromStdString(strPath).toPercentEncoding("/"),
                             QUrl::StrictMode);
}

void ShowInFileManager(const std::string& strFolder, const std::string& strName, QWidget* pParent,
                       const QDBusConnection& bus) {
    const QPointer<QWidget> pOwner(pParent);
    if (!bus.isConnected()) {
        OpenFolder(strFolder, pOwner);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QString::fromLatin1(FILE_MANAGER_SERVICE), QString::fromLatin1(FILE_MANAGER_PATH),
        QString::fromLatin1(FILE_MANAGER_SERVICE), QStringLiteral("ShowItems"));
    const QString strUri = QString::fromLatin1(ExactFileUrl(strFolder + strName).toEncoded());
    // No startup notification id: the file manager raises its window as it would unasked.
    call << QStringList{strUri} << QString();
    // Goes with the parent: a window gone takes its unanswered call along.
    auto* pWatcher = new QDBusPendingCallWatcher(bus.asyncCall(call, SHOW_ITEMS_TIMEOUT_MS), pParent);
    QObject::connect(pWatcher, &QDBusPendingCallWatcher::finished, pWatcher,
                     [strFolder, pOwner](QDBusPendingCallWatcher* pDone) {
                         if (pDone->isError()) {
                             OpenFolder(strFolder, pOwner);
                         }
                         pDone->deleteLater();
                     });
}
