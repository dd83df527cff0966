#include "ui/update/CWindowHelpCheckUpdates.h"

#include "ui/common/CWindowMessage.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/EngineText.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/WindowMessages.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextCursor>

namespace {

// The page's content size in pixels, which the main window keeps as its least room.
constexpr QSize PREFERRED_SIZE(480, 420);

// The log's line ends as the box shows them: a carriage return with or without a line feed ends a line.
QString DisplayedText(const std::string& strLog) {
    QString strText = EngineText(strLog);
    strText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    strText.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return strText;
}

// Puts strText into the box with every web address shown as a link, as the rich-edit box's automatic link
// detection does; punctuation that ends a sentence is not part of the address. The text goes in piece by
// piece and is laid out once, so a log full of addresses takes no longer than a plain one of its size.
void ShowWithLinks(QTextBrowser& box, const QString& strText) {
    static const QRegularExpression webAddress(
        QStringLiteral(R"((?:https?://|ftp://|www\.)[^\s<>"]*[^\s<>".,;:!?'")\]])"),
        QRegularExpression::CaseInsensitiveOption);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setForeground(box.palette().color(QPalette::Link));
    link.setFontUnderline(true);
    box.clear();
    QTextCursor cursor(box.document());
    cursor.beginEditBlock();
    qsizetype nShown = 0;
    for (const QRegularExpressionMatch& match : webAddress.globalMatch(strText)) {
        cursor.insertText(strText.mid(nShown, match.capturedStart() - nShown), QTextCharFormat());
        link.setAnchorHref(match.captured());
        cursor.insertText(match.captured(), link);
        nShown = match.capturedEnd();
    }
    cursor.insertText(strText.mid(nShown), QTextCharFormat());
    cursor.endEditBlock();
}

} // namespace

CWindowHelpCheckUpdates::CWindowHelpCheckUpdates(QWidget* pParent) : CPage(IDD, PREFERRED_SIZE, pParent) {
    CreateControls();
    ShowLog(QStringLiteral("Please click the 'Check for updates' button"));
}

CWindowHelpCheckUpdates::~CWindowHelpCheckUpdates() {
    // The worker posts to this page: it must have ended before the page goes.
    m_check.Abort();
    m_check.Join();
}

void CWindowHelpCheckUpdates::CreateControls() {
    m_pLog = PlaceControl(new QTextBrowser(this), ID_LOG, {5, 5, 300, 200});
    m_pLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_pLog->setAccessibleName(QStringLiteral("Update check log"));
    // The log is only ever replaced whole: keeping each replacement to undo would cost its size again.
    m_pLog->setUndoRedoEnabled(false);
    // Links are shown and may be clicked, but open nothing.
    m_pLog->setOpenLinks(false);
    m_pLog->setOpenExternalLinks(false);
    QPalette palette = m_pLog->palette();
    palette.setColor(QPalette::Text, palette.color(QPalette::WindowText));
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    m_pLog->setPalette(palette);

    auto* pProgress = PlaceControl(new QProgressBar(this), ID_PROGRESS, {5, 205, 300, 12});
    // Part of the layout only: nothing moves it.
    pProgress->setRange(0, 100);
    pProgress->setValue(0);
    pProgress->setTextVisible(false);

    m_pCheck = PlaceControl(new QPushButton(QStringLiteral("Check for updates"), this), ID_CHECK,
                            {220, 220, 85, 15});
    m_pCheck->setDefault(true);
    m_pCancel = PlaceControl(new QPushButton(QStringLiteral("Cancel"), this), ID_CANCEL, {5, 220, 85, 15});
    m_pCancel->setEnabled(false);
    connect(m_pCheck, &QPushButton::clicked, this, &CWindowHelpCheckUpdates::OnCheckForUpdates);
    connect(m_pCancel, &QPushButton::clicked, this, &CWindowHelpCheckUpdates::OnAbortCheck);
}

void CWindowHelpCheckUpdates::OnCheckForUpdates() {
    if (m_check.Start(this)) {
        SetChecking(true);
    }
}

void CWindowHelpCheckUpdates::OnAbortCheck() {
    if (!m_check.IsRunning()) {
        return;
    }
    if (!AskWarning(this, QStringLiteral("Do you want to abort checking?"))) {
        return;
    }
    m_check.Abort();
    // The worker only posts to this page, so waiting here cannot hold it up.
    m_check.Join();
    SetChecking(false);
}

void CWindowHelpCheckUpdates::PostUpdateProgress(int nWParam) {
    QCoreApplication::postEvent(this, new CWindowMessage(WM_UPDATE_PROGRESS, nWParam, 0));
}

bool CWindowHelpCheckUpdates::event(QEvent* pEvent) {
    if (static_cast<int>(pEvent->type()) == WM_UPDATE_PROGRESS) {
        OnUpdateProgress(static_cast<CWindowMessage*>(pEvent)->m_nWParam);
        return true;
    }
    return CPage::event(pEvent);
}

void CWindowHelpCheckUpdates::OnUpdateProgress(std::intptr_t nWParam) {
    ShowLog(DisplayedText(m_check.Log()));
    // The end notice of an earlier, aborted check may come after a new check has started.
    if (nWParam != UPDATE_PROGRESS_GOING_ON && !m_check.IsRunning()) {
        SetChecking(false);
    }
}

void CWindowHelpCheckUpdates::keyPressEvent(QKeyEvent* pEvent) {
    if (pEvent->key() == Qt::Key_Escape && pEvent->modifiers() == Qt::NoModifier) {
        OnAbortCheck();
        return;
    }
    CPage::keyPressEvent(pEvent);
}

void CWindowHelpCheckUpdates::ShowLog(const QString& strText) {
    ShowWithLinks(*m_pLog, strText);
}

void CWindowHelpCheckUpdates::SetChecking(bool bChecking) {
    m_pCheck->setEnabled(!bChecking);
    m_pCancel->setEnabled(bChecking);
}
