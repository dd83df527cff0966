#pragma once

#include <QPoint>
#include <Qt>

class QWidget;

// Mouse actions at a point of a shown widget (in its own coordinates), delivered through its window the way
// a user's arrive: the widget under the pointer gets the press and keeps the mouse until the release.
void UserPress(QWidget& widget, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
void UserMove(QWidget& widget, const QPoint& pt);
void UserRelease(QWidget& widget, const QPoint& pt, Qt::MouseButton button = Qt::LeftButton);
void UserClickAt(QWidget& widget, const QPoint& pt, Qt::KeyboardModifiers modifiers = {});
// A click in the middle of the widget, so that a window blocked by a modal box or a disabled widget does
// not react.
void UserClick(QWidget& widget);
