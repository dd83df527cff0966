#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <vector>

class QDialog;

// Answers the program's message boxes as they show, one queued answer per box in order, and writes down
// what each box showed. Create it on the user-interface thread. Boxes run on that thread, so it must keep
// handling events while a box is due: a box asked for on it runs its own loop; a test whose worker thread
// asks must wait with WaitForAnswers or QTest::qWaitFor, never by blocking (say, joining the worker).
// A box that shows with no answer queued fails the test and is rejected; answers still queued when the
// answerer goes fail the test too.
class BoxAnswerer final : public QObject {
public:
    // What to do with a box that has shown; it gets the live box and must end it.
    using Answer = std::function<void(QDialog& box)>;

    // A button as it showed.
    struct Button {
        int m_nId = 0;
        QString m_strLabel;
        bool m_bEnabled = false;
        bool m_bDefault = false;
        QRect m_rect;
    };
    // A box as it showed, controls by their ids.
    struct SeenBox {
        // The template id: 103 notice, 101 yes/no, 142 five buttons.
        int m_nTemplate = 0;
        QString m_strTitle;
        QString m_strCaption;
        QString m_strText;
        bool m_bHasIcon = false;
        Qt::WindowModality m_modality = Qt::NonModal;
        bool m_bOnTop = false;
        bool m_bOnUiThread = false;
        // The window's client area in screen coordinates; the text (151) and frame (-1) in the box's.
        QRect m_rectBox;
        QRect m_rectText;
        QRect m_rectFrame;
        // Left to right.
        std::vector<Button> m_arrButtons;
        // The id of the control holding the focus, 0 for none.
        int m_nFocusId = 0;
        // QDialog::Accepted or QDialog::Rejected once the box has ended, -1 before.
        int m_nResult = -1;
    };

    BoxAnswerer();
    ~BoxAnswerer() override;

    // Clicks the enabled button of that label as a user does; fails the test and rejects if there is none.
    static Answer Click(const QString& strLabel);
    // Presses the key on the control holding the focus, else on the box.
    static Answer Press(Qt::Key key);
    // Closes the box as its close box does.
    static Answer CloseBox();

    // Queues the answer of the next box to show.
    void Queue(Answer answer);
    // The boxes answered so far, in the order they showed.
    const std::vector<SeenBox>& Seen() const { return m_arrSeen; }
    // Handles events until nCount boxes have been answered in all; false if nTimeoutMs pass first.
    bool WaitForAnswers(std::size_t nCount, int nTimeoutMs = 5000) const;

private:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void AnswerBox(const QPointer<QDialog>& pBox);

    std::deque<Answer> m_queAnswers;
    std::vector<SeenBox> m_arrSeen;
};
