#pragma once

#include <QTextBrowser>
#include <memory>
#include <string>

class CChmFile;

// The topic pane of the help window: shows the help file's topics with the pictures and style sheets
// they name from inside the file, and follows links between topics. A link out of the file to a web page
// opens in the browser; any other link is ignored.
class CHelpTopicView final : public QTextBrowser {
    Q_OBJECT

public:
    // The view owns the open help file it reads from.
    CHelpTopicView(std::unique_ptr<CChmFile> pHelpFile, QWidget* pParent);
    ~CHelpTopicView() override;

    // The address of the object strLocal (a path inside the help file, as the contents name it, possibly
    // with a #fragment) in the view's own scheme.
    static QUrl TopicUrl(const std::string& strLocal);

    // The bytes of the topic, picture or style sheet at name, read from the help file; nothing for an
    // address outside it or an object it does not hold.
    QVariant loadResource(int nType, const QUrl& name) override;

protected:
    void showEvent(QShowEvent* pEvent) override;

private:
    void OnAnchorClicked(const QUrl& link);

    std::unique_ptr<CChmFile> m_pHelpFile;
};
