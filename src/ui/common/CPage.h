#pragma once

#include <QSize>
#include <QWidget>

// A page of the main window's page area. It is created hidden and offers the size it needs, which the
// main window keeps as the least room it gives the page.
class CPage : public QWidget {
    Q_OBJECT

public:
    // nId is the page's template id, by which tests find it; preferredSize is given for the reference base
    // units and scales with the font in use.
    CPage(int nId, QSize preferredSize, QWidget* pParent);

    QSize PreferredSize() const { return m_preferredSize; }

private:
    QSize m_preferredSize;
};
