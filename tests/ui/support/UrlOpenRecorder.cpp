/*
 * Routes file URLs from QDesktopServices to the Open slot, which records them, until the
 * destructor removes the handler.
 */
#include "UrlOpenRecorder.h"

#include <QDesktopServices>

UrlOpenRecorder::UrlOpenRecorder() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "Open");
}

UrlOpenRecorder::~UrlOpenRecorder() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void UrlOpenRecorder::Open(const QUrl& url) {
    m_arrOpened.push_back(url);
}
