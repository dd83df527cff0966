#include "ui/shell/CWindowRightPanel.h"

// A child widget without autoFillBackground paints nothing, which is all this panel needs.
CWindowRightPanel::CWindowRightPanel(QWidget* pParent) : QWidget(pParent) {}
