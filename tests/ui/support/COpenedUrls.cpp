/*
 * Makes this object the QDesktopServices handler for the https, http and file schemes while it
 * lives, so that its Open slot receives those URLs, and removes every handler on destruction.
 */
#include "COpenedUrls.h"

#include <QDesktopServices>

namespace {

const QString SCHEMES[] = {QStringLiteral("https"), QStringLiteral("http"), QStringLiteral("file")};

} // namespace

COpenedUrls::COpenedUrls() {
    for (const QString& strScheme : SCHEMES) {
        QDesktopServices::setUrlHandler(strScheme, this, "Open");
    }
}

COpenedUrls::~COpenedUrls() {
    for (const QString& strScheme : SCHEMES) {
        QDesktopServices::unsetUrlHandler(strScheme);
    }
}

void COpenedUrls::Open(const QUrl& url) {
    m_arrUrls.push_back(url);
}
