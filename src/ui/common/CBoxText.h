#pragma once

#include <QTextEdit>

// The message text of a box, control id 151: borderless, in the window text colour, read-only and never
// focused, wrapped at
// its own width with no scroll bar, so that its line count can decide the box's height.
class CBoxText final : public QTextEdit {
public:
    CBoxText(const QString& strText, QWidget* pParent);

    // Moves and sizes the control; the text wraps at the new width.
    void Place(const QRect& rect);
    // Centres every line between the control's edges.
    void CentreLines();
    // The lines after word wrap, hard line breaks included; an empty text has one.
    int LineCount() const;
};
