#pragma once

#include "app/PromptCodes.h"

#include <QDialog>

// What the three boxes share: the title and its icon, the word-wrapped text in a frame, a box that is as
// tall as its text, centring, staying on top, and running until answered.
class CBoxBase : public QDialog {
public:
    // Shows the box and returns once it ends, QDialog::Accepted or QDialog::Rejected. Only the parent's
    // window, if any, is blocked meanwhile. While the program ends its dialogs (CModalRun) the box does
    // not show and ends as Rejected.
    int Run();

protected:
    // nIcon is the id of the title-bar icon; bWide gives the width of the five-button box.
    CBoxBase(QWidget* pParent, const QString& strTitle, const QString& strCaption, const QString& strText,
             BoxIcon nIcon, bool bWide);

    // Lays out the text, its frame and the buttons, sizes the box to the text and centres it; derived
    // constructors call it once their buttons exist.
    void LayOut();

private:
    // Puts the row of buttons at nTop, under the frame; the buttons' pixel figures are for the reference
    // font, and scale with the font in use as every other figure of the box does.
    virtual void PlaceButtons(int nTop) = 0;
    // Over the owner's window while that is visible and not minimised, else on the screen.
    void Centre();

    const QString m_strText;
    const QString m_strCaption;
    const bool m_bWide;
};
