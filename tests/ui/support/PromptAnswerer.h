#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <deque>
#include <vector>

class CCheckPassword;

// How the user answers one password prompt. NONE: no prompt is expected.
enum class PromptAnswer { NONE, RIGHT_PASSWORD, WRONG_PASSWORD, CANCEL };

// Answers the program's password prompts as the user does, one queued answer each time a prompt is on
// screen and active, and counts how often it answered. A prompt that shows with no answer left fails the
// test and is cancelled. A wrong password brings up "Wrong password.", which a BoxAnswerer must answer;
// the prompt then waits for the next answer.
class PromptAnswerer final : public QObject {
public:
    // strPassword is the right password; answers go to the prompts in order.
    PromptAnswerer(QString strPassword, const std::vector<PromptAnswer>& arrAnswers);

    int m_nPrompts = 0;

private:
    void Poll();
    void Answer(CCheckPassword& prompt);

    QString m_strPassword;
    std::deque<PromptAnswer> m_queAnswers;
    QTimer m_timer;
};
