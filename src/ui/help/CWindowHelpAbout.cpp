/*
 * Builds the About page once, in the constructor: a borderless read-only title with the version, a
 * hidden and disabled copy of the version, a link-coloured label, and a borderless read-only note.
 * An event filter on the label opens the product web site in the browser when the left button is
 * released over it. paintEvent then draws the keyed picture over the page. Every event the filter
 * does not take goes on to CPage.
 */
#include "ui/help/CWindowHelpAbout.h"

#include "app/BuildInfo.h"
#include "app/ProductWebSite.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/DisplayNameText.h"
#include "ui/common/KeyedBitmap.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QUrl>

namespace {

// The page's content size in pixels, which the main window keeps as its least room.
constexpr QSize PREFERRED_SIZE(480, 450);
// Key colour handed to KeyedBitmap together with IDB_PICTURE when m_picture is built.
constexpr QColor PICTURE_TRANSPARENT(0, 0, 255);

// Read-only edits without a border read as text on the page: they take the page's colour.
void ShowOnPageColour(QWidget* pEdit) {
    QPalette palette = pEdit->palette();
    // Base is the colour behind an edit's text; giving it the Window colour removes the white box.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    pEdit->setPalette(palette);
}

// Every edit placed through here is read-only; callers set frame, colour and visibility
// themselves.
QLineEdit* AddLineEdit(QWidget* pParent, int nId, const QRect& rect, const QString& strText) {
    auto* pEdit = PlaceControl(new QLineEdit(strText, pParent), nId, rect);
    pEdit->setReadOnly(true);
    return pEdit;
}

} // namespace

CWindowHelpAbout::CWindowHelpAbout(QWidget* pParent)
    : CPage(IDD, PREFERRED_SIZE, pParent), m_picture(KeyedBitmap(IDB_PICTURE, PICTURE_TRANSPARENT)) {
    CreateControls();
}

void CWindowHelpAbout::CreateControls() {
    // With major 2 and minor 5 this gives "- v.2.5"; the title appends it after the display name
    // and a blank.
    const QString strVersion = QString::asprintf("- v.%d.%d", PROGRAM_VERSION_MAJOR, PROGRAM_VERSION_MINOR);
    auto* pTitle =
        AddLineEdit(this, ID_TITLE, {15, 12, 201, 12}, DisplayNameText() + QLatin1Char(' ') + strVersion);
    pTitle->setFrame(false);
    pTitle->setAccessibleName(QStringLiteral("Program and version"));
    ShowOnPageColour(pTitle);
    // The same version string, kept hidden and disabled; only the title shows it.
    auto* pVersion = AddLineEdit(this, ID_VERSION, {276, 119, 21, 12}, strVersion);
    pVersion->setEnabled(false);
    pVersion->setAccessibleName(QStringLiteral("Version"));
    pVersion->hide();

    m_pWebSite = PlaceControl(new QLabel(QString::fromLatin1(PRODUCT_WEB_SITE_TEXT), this), ID_WEB_SITE,
                              {15, 36, 201, 11});
    m_pWebSite->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette linkPalette = m_pWebSite->palette();
    // Blue on a light desktop; a dark one gives a link colour that reads on it.
    linkPalette.setColor(QPalette::WindowText, linkPalette.color(QPalette::Link));
    m_pWebSite->setPalette(linkPalette);
    m_pWebSite->setCursor(Qt::PointingHandCursor);
    // A QLabel emits no click, so this page's eventFilter watches the label's mouse events
    // instead.
    m_pWebSite->installEventFilter(this);

    auto* pNote = PlaceControl(new QPlainTextEdit(this), ID_NOTE, {15, 48, 201, 30});
    pNote->setReadOnly(true);
    pNote->setAccessibleName(QStringLiteral("Note"));
    pNote->setFrameShape(QFrame::NoFrame);
    ShowOnPageColour(pNote);
    FitTextsToControls(*this);
}

bool CWindowHelpAbout::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pWatched == m_pWebSite && pEvent->type() == QEvent::MouseButtonRelease) {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        // The release must fall inside the label, so a press dragged off it and released elsewhere
        // opens nothing.
        if (pMouse->button() == Qt::LeftButton && m_pWebSite->rect().contains(pMouse->position().toPoint())) {
            // A browser that does not start is not the program's failure to report.
            QDesktopServices::openUrl(QUrl(QString::fromLatin1(PRODUCT_WEB_SITE_ADDRESS)));
            // Consumed here, so the label never sees this release.
            return true;
        }
    }
    return CPage::eventFilter(pWatched, pEvent);
}

void CWindowHelpAbout::paintEvent(QPaintEvent* pEvent) {
    // The base paints first, so the picture lands on top of the page background.
    CPage::paintEvent(pEvent);
    QPainter painter(this);
    // The reference-font position is scaled like the controls, so the picture stays in place below
    // the texts.
    painter.drawPixmap(ScaledPixelsX(PICTURE_AT.x()), ScaledPixelsY(PICTURE_AT.y()), m_picture);
}
