#include "ui/common/CBoxText.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

CBoxText::CBoxText(const QString& strText, QWidget* pParent) : QTextEdit(pParent) {
    setObjectName(QStringLiteral("151"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setReadOnly(true);
    setFocusPolicy(Qt::NoFocus);
    setEnabled(false);
    // A disabled control would draw grey text on a white field; the text reads as the box's own.
    QPalette palette = this->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::WindowText));
    setPalette(palette);
    viewport()->setAutoFillBackground(false);
    // Wrapping at a fixed pixel width lays the text out for the control's width before it is ever shown.
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    document()->setDocumentMargin(0);
    setPlainText(strText);
}

void CBoxText::Place(const QRect& rect) {
    setGeometry(rect);
    setLineWrapColumnOrWidth(rect.width());
}

void CBoxText::CentreLines() {
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

int CBoxText::LineCount() const {
    // The document lays itself out lazily; asking for its size finishes the layout of every block.
    document()->documentLayout()->documentSize();
    int nLines = 0;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        nLines += block.layout()->lineCount();
    }
    return nLines;
}
