#pragma once

#include <QToolBar>
#include <vector>

class QAction;

// The main window's toolbar (id 152): Tools, Help, Lock and Exit with their pictures and labels, two
// empty spacers between them. Tools and Help act as two tabs, one of them shown pressed; a click never
// changes which button looks pressed, only CheckButton does.
class CMainToolBar final : public QToolBar {
    Q_OBJECT

public:
    static constexpr int ID_TOOLBAR = 152;
    static constexpr int CMD_TOOLS = 2000;
    static constexpr int CMD_HELP = 2001;
    static constexpr int CMD_SPACER = 2002;
    static constexpr int CMD_LOCK = 2003;
    static constexpr int CMD_EXIT = 2005;

    explicit CMainToolBar(QWidget* pParent);

    // Shows the button of nCommand pressed and every other one released.
    void CheckButton(int nCommand);
    // The command whose button is shown pressed.
    int CheckedCommand() const { return m_nCheckedCommand; }

signals:
    void CommandTriggered(int nCommand);

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void AddButton(int nCommand, int nImage, const char* pszLabel);
    void ShowChecked();

    // The pictures in their list order; each button names one by its index.
    std::vector<QPixmap> m_arrImages;
    std::vector<QAction*> m_arrCheckable;
    int m_nCheckedCommand = CMD_TOOLS;
};
