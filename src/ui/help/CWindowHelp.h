#pragma once

#include "platform/HelpContents.h"
#include "ui/common/CPage.h"

#include <string>
#include <vector>

class CHelpTopicView;
class QTreeWidgetItem;

// The help page: the help file VSWP.chm shown in a window that fills the page, with a toolbar (Back,
// Home, Print), the contents tree on the left and the topic on the right. When the file is missing or
// cannot be read the page stays blank; nothing is reported.
class CWindowHelp final : public CPage {
    Q_OBJECT

public:
    static constexpr int IDD = 135;
    // The help file's name, found in the current folder, which start-up makes the installation folder.
    static constexpr char HELP_FILE[] = "VSWP.chm";

    // Opens strHelpFile and builds the help window from it.
    explicit CWindowHelp(QWidget* pParent, const std::string& strHelpFile = HELP_FILE);

    // Whether the help file was read and the help window is there.
    bool IsHelpShown() const { return m_pHelpWindow != nullptr; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void CreateHelpWindow(const std::vector<HelpContentsEntry>& arrContents);
    QWidget* CreateToolBar();
    QWidget* CreateNavigationPane(const std::vector<HelpContentsEntry>& arrContents);
    void AddContents(QTreeWidgetItem* pParent, const std::vector<HelpContentsEntry>& arrEntries);
    void ShowHome();
    void OnContentsItemChosen(QTreeWidgetItem* pItem);
    void OnPrint();

    QWidget* m_pHelpWindow = nullptr;
    CHelpTopicView* m_pTopic = nullptr;
};
