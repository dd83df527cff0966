/*
 * Clicks the widget's centre by mapping it through global coordinates into its top-level QWindow
 * and clicking there.
 */
#include "UserClick.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

void UserClick(QWidget& widget) {
    QWindow* pWindow = widget.window()->windowHandle();
    const QPoint ptGlobal = widget.mapToGlobal(widget.rect().center());
    QTest::mouseClick(pWindow, Qt::LeftButton, {}, pWindow->mapFromGlobal(ptGlobal));
}
