#pragma once

#include <QGroupBox>

// A group frame as templates assume it: an etched rectangle whose top line runs through the middle of the
// caption, so that the controls placed inside stay clear of every line. Styles draw a titled box's line
// below the caption instead, across the first row of controls.
class CGroupFrame : public QGroupBox {
    Q_OBJECT

public:
    explicit CGroupFrame(const QString& strCaption, QWidget* pParent);

    // Where the caption sits, and the frame's top line, in the frame's own coordinates.
    QRect CaptionRect() const;
    int TopLineY() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
