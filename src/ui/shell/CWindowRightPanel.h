#pragma once

#include <QWidget>

// The page area of the main window: a plain borderless child that holds the pages. It paints nothing
// itself, since the page shown always covers it.
class CWindowRightPanel final : public QWidget {
    Q_OBJECT

public:
    explicit CWindowRightPanel(QWidget* pParent = nullptr);
};
