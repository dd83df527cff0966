#pragma once

class QWidget;

// Clicks the middle of a shown widget the way a user's click arrives: through its window, so that a window
// blocked by a modal box or a disabled widget does not react.
void UserClick(QWidget& widget);
