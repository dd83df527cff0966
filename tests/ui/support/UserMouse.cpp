/*
 * Every action maps a point in the widget's own coordinates through global coordinates into its
 * top-level QWindow and sends the QTest mouse event to that window. Qt then picks the receiving
 * widget as it does for real input. UserClick is UserClickAt at the centre with no modifiers.
 */
#include "UserMouse.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

namespace {

QWindow* WindowOf(QWidget& widget) {
    return widget.window()->windowHandle();
}

// The widget must be shown so that its top-level window has a window handle.
QPoint InWindow(QWidget& widget, const QPoint& pt) {
    return WindowOf(widget)->mapFromGlobal(widget.mapToGlobal(pt));
}

} // namespace

void UserPress(QWidget& widget, const QPoint& pt, Qt::MouseButton button) {
    QTest::mousePress(WindowOf(widget), button, {}, InWindow(widget, pt));
}

void UserMove(QWidget& widget, const QPoint& pt) {
    QTest::mouseMove(WindowOf(widget), InWindow(widget, pt));
}

void UserRelease(QWidget& widget, const QPoint& pt, Qt::MouseButton button) {
    QTest::mouseRelease(WindowOf(widget), button, {}, InWindow(widget, pt));
}

void UserClickAt(QWidget& widget, const QPoint& pt, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(WindowOf(widget), Qt::LeftButton, modifiers, InWindow(widget, pt));
}

void UserClick(QWidget& widget) {
    UserClickAt(widget, widget.rect().center());
}
