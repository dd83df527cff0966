/*
 * Builds the help page from a help file. The constructor opens the file and reads its table of
 * contents, then creates the topic view. Next it builds a child widget holding a toolbar above a
 * splitter of contents tree and topic. If the file or its contents cannot be read, the page stays
 * empty. m_pHelpWindow then stays unset, and resizeEvent checks for that. The contents tree, the
 * toolbar buttons and the topic's own links all navigate by setting the topic view's source.
 */
#include "ui/help/CWindowHelp.h"

#include "platform/CChmFile.h"
#include "ui/common/CModalRun.h"
#include "ui/common/DialogUnits.h"
#include "ui/common/DisplayNameText.h"
#include "ui/help/CHelpTopicView.h"

#include <QAction>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The page's content size in pixels, which the main window keeps as its least room.
constexpr QSize PREFERRED_SIZE(480, 450);
// In reference pixels, scaled with ScaledPixelsX like the page size.
constexpr int NAVIGATION_WIDTH = 250;
// The contents object's path inside the help file.
constexpr char CONTENTS_OBJECT[] = "/Table of Contents.hhc";
// Relative, so TopicUrl resolves it against the view's root to chm:/Introduction.html.
constexpr char HOME_TOPIC[] = "Introduction.html";
// The item data role under which each contents entry keeps its topic's address.
constexpr int TOPIC_ROLE = Qt::UserRole;
// Where the desktop's theme has no printer icon.
const QString PRINT_ICON = QStringLiteral(":/icons/print.png");

QAction* AddToolButton(QToolBar* pToolBar, const QIcon& icon, const QString& strText) {
    auto* pAction = pToolBar->addAction(icon, strText);
    // The button's text doubles as its object name, so tests can find it by its label.
    pAction->setObjectName(strText);
    return pAction;
}

} // namespace

CWindowHelp::CWindowHelp(QWidget* pParent, const std::string& strHelpFile)
    : CPage(IDD, PREFERRED_SIZE, pParent) {
    auto pHelpFile = std::make_unique<CChmFile>();
    if (!pHelpFile->Open(strHelpFile)) {
        // No topic view or child widget is created: the page shows nothing.
        return;
    }
    const auto contents = pHelpFile->ReadObject(CONTENTS_OBJECT);
    if (!contents) {
        return;
    }
    // Made before CreateHelpWindow because the toolbar connects to it. The splitter takes
    // ownership when the view is added to it.
    m_pTopic = new CHelpTopicView(std::move(pHelpFile), nullptr);
    m_pTopic->setAccessibleName(QStringLiteral("Help topic"));
    CreateHelpWindow(ParseHelpContents(*contents));
    ShowHome();
}

void CWindowHelp::CreateHelpWindow(const std::vector<HelpContentsEntry>& arrContents) {
    // No layout of the page manages this widget; its geometry is set here and in resizeEvent.
    m_pHelpWindow = new QWidget(this);
    m_pHelpWindow->setObjectName(DisplayNameText() + QStringLiteral(" Help"));
    auto* pLayout = new QVBoxLayout(m_pHelpWindow);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    pLayout->addWidget(CreateToolBar());
    auto* pPanes = new QSplitter(Qt::Horizontal, m_pHelpWindow);
    pPanes->setChildrenCollapsible(false);
    pPanes->addWidget(CreateNavigationPane(arrContents));
    pPanes->addWidget(m_pTopic);
    // The navigation pane keeps its width; the topic takes what the page gains or loses.
    pPanes->setStretchFactor(0, 0);
    pPanes->setStretchFactor(1, 1);
    // With reference base units, the navigation pane gets 250 pixels and the topic 480 - 250 =
    // 230.
    pPanes->setSizes(
        {ScaledPixelsX(NAVIGATION_WIDTH), PreferredSize().width() - ScaledPixelsX(NAVIGATION_WIDTH)});
    pLayout->addWidget(pPanes, 1);
    // At construction this is the page's current rectangle; resizeEvent keeps it matched later.
    m_pHelpWindow->setGeometry(rect());
}

QWidget* CWindowHelp::CreateToolBar() {
    auto* pToolBar = new QToolBar(m_pHelpWindow);
    pToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QAction* pBack =
        AddToolButton(pToolBar, style()->standardIcon(QStyle::SP_ArrowBack), QStringLiteral("Back"));
    // Starts disabled, and backwardAvailable enables it once the topic has history.
    pBack->setEnabled(false);
    connect(m_pTopic, &QTextBrowser::backwardAvailable, pBack, &QAction::setEnabled);
    connect(pBack, &QAction::triggered, m_pTopic, &QTextBrowser::backward);
    QAction* pHome =
        AddToolButton(pToolBar, style()->standardIcon(QStyle::SP_DirHomeIcon), QStringLiteral("Home"));
    connect(pHome, &QAction::triggered, this, &CWindowHelp::ShowHome);
    QAction* pPrint =
        AddToolButton(pToolBar, QIcon::fromTheme(QStringLiteral("document-print"), QIcon(PRINT_ICON)),
                      QStringLiteral("Print"));
    connect(pPrint, &QAction::triggered, this, &CWindowHelp::OnPrint);
    return pToolBar;
}

QWidget* CWindowHelp::CreateNavigationPane(const std::vector<HelpContentsEntry>& arrContents) {
    auto* pTabs = new QTabWidget(m_pHelpWindow);
    pTabs->setTabPosition(QTabWidget::North);
    auto* pTree = new QTreeWidget(pTabs);
    pTree->setAccessibleName(QStringLiteral("Contents"));
    pTree->setHeaderHidden(true);
    AddContents(pTree->invisibleRootItem(), arrContents);
    pTree->expandAll();
    // Mouse and keys alike: the topic follows the contents entry that becomes current.
    connect(pTree, &QTreeWidget::currentItemChanged, this, &CWindowHelp::OnContentsItemChosen);
    // Clicking the item that is already current fires no currentItemChanged. This signal lets such
    // a click show its topic again after Back has moved away from it.
    connect(pTree, &QTreeWidget::itemClicked, this, &CWindowHelp::OnContentsItemChosen);
    pTabs->addTab(pTree, QStringLiteral("Contents"));
    return pTabs;
}

void CWindowHelp::AddContents(QTreeWidgetItem* pParent, const std::vector<HelpContentsEntry>& arrEntries) {
    for (const HelpContentsEntry& entry : arrEntries) {
        auto* pItem = new QTreeWidgetItem(pParent, {QString::fromStdString(entry.m_strName)});
        // An entry without a local path gets no data. Its empty value later converts to an invalid
        // URL, and choosing it does nothing.
        if (!entry.m_strLocal.empty()) {
            pItem->setData(0, TOPIC_ROLE, CHelpTopicView::TopicUrl(entry.m_strLocal));
        }
        // Recursion builds child entries under their parent item, to any depth.
        AddContents(pItem, entry.m_arrChildren);
    }
}

void CWindowHelp::ShowHome() {
    m_pTopic->setSource(CHelpTopicView::TopicUrl(HOME_TOPIC));
}

void CWindowHelp::OnContentsItemChosen(QTreeWidgetItem* pItem) {
    if (pItem == nullptr) {
        return;
    }
    const QUrl topic = pItem->data(0, TOPIC_ROLE).toUrl();
    // Skips a null item, a heading, or the topic already shown, so no page is set again.
    if (topic.isValid() && topic != m_pTopic->source()) {
        m_pTopic->setSource(topic);
    }
}

void CWindowHelp::OnPrint() {
    QPrinter printer;
    // Left alone, printing to a file proposes the current folder, the installation folder.
    printer.setOutputFileName(QDir::home().filePath(m_pHelpWindow->objectName() + QStringLiteral(".pdf")));
    // The file name made the printer a PDF file; a printer the desktop has stays the one proposed.
    printer.setOutputFormat(QPrinter::NativeFormat);
    // Run through CModalRun, so ending the program's dialogs cancels printing.
    QPrintDialog dialog(&printer, this);
    if (CModalRun::Exec(dialog) == QDialog::Accepted) {
        // Prints the topic view's current document to the printer chosen.
        m_pTopic->print(&printer);
    }
}

void CWindowHelp::resizeEvent(QResizeEvent* pEvent) {
    CPage::resizeEvent(pEvent);
    if (m_pHelpWindow != nullptr) {
        // Keeps the whole help window covering the page as the page is resized.
        m_pHelpWindow->setGeometry(rect());
    }
}
