#include "ui/help/CHelpTopicView.h"

#include "platform/CChmFile.h"

#include <QDesktopServices>
#include <QScrollBar>

namespace {

// Topics are addressed as chm:/path, so that links and pictures resolve inside the help file.
const QString HELP_SCHEME = QStringLiteral("chm");

bool IsWebLink(const QUrl& url) {
    return url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
}

} // namespace

CHelpTopicView::CHelpTopicView(std::unique_ptr<CChmFile> pHelpFile, QWidget* pParent)
    : QTextBrowser(pParent), m_pHelpFile(std::move(pHelpFile)) {
    // Links are checked here first: left to the browser, any address would be loaded as a topic.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &CHelpTopicView::OnAnchorClicked);
}

CHelpTopicView::~CHelpTopicView() = default;

QUrl CHelpTopicView::TopicUrl(const std::string& strLocal) {
    QUrl root;
    root.setScheme(HELP_SCHEME);
    root.setPath(QStringLiteral("/"));
    return root.resolved(QUrl(QString::fromStdString(strLocal)));
}

QVariant CHelpTopicView::loadResource(int /*nType*/, const QUrl& name) {
    const QUrl url = name.isRelative() ? source().resolved(name) : name;
    // Nothing outside the help file is read, whatever a topic names.
    if (url.scheme() != HELP_SCHEME) {
        return QVariant();
    }
    const auto bytes = m_pHelpFile->ReadObject(url.path(QUrl::FullyDecoded).toStdString());
    if (!bytes) {
        return QVariant();
    }
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
}

void CHelpTopicView::showEvent(QShowEvent* pEvent) {
    // The first show scrolls the text cursor into view measured against the size the view had while
    // hidden, which scrolled the topic past its title; only a topic opened at an anchor moves here.
    const int nTop = verticalScrollBar()->value();
    QTextBrowser::showEvent(pEvent);
    if (!source().hasFragment()) {
        verticalScrollBar()->setValue(nTop);
    }
}

void CHelpTopicView::OnAnchorClicked(const QUrl& link) {
    const QUrl target = source().resolved(link);
    if (target.scheme() == HELP_SCHEME) {
        setSource(target);
    } else if (IsWebLink(target)) {
        QDesktopServices::openUrl(target);
    }
}
