/*
 * A 10 ms timer scans the top-level windows for a visible, active CCheckPassword and answers it
 * from a queue filled at construction, where NONE entries are dropped. Cancel rejects the prompt.
 * The other answers type the right password, or the right password with an x appended, into edit
 * 1055 and click button 1.
 */
#include "PromptAnswerer.h"

#include "ui/settings/CCheckPassword.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

PromptAnswerer::PromptAnswerer(QString strPassword, const std::vector<PromptAnswer>& arrAnswers)
    : m_strPassword(std::move(strPassword)) {
    for (const PromptAnswer answer : arrAnswers) {
        if (answer != PromptAnswer::NONE) {
            m_queAnswers.push_back(answer);
        }
    }
    connect(&m_timer, &QTimer::timeout, this, &PromptAnswerer::Poll);
    m_timer.start(10);
}

void PromptAnswerer::Poll() {
    for (QWidget* pWindow : QApplication::topLevelWidgets()) {
        auto* pPrompt = qobject_cast<CCheckPassword*>(pWindow);
        if (pPrompt != nullptr && pPrompt->isVisible() && pPrompt->isActiveWindow()) {
            // The prompt is counted before it is answered, so m_nPrompts also includes a prompt
            // rejected because no answer was left.
            ++m_nPrompts;
            Answer(*pPrompt);
        }
    }
}

void PromptAnswerer::Answer(CCheckPassword& prompt) {
    if (m_queAnswers.empty()) {
        ADD_FAILURE() << "a password prompt showed with no answer left";
        prompt.reject();
        return;
    }
    const PromptAnswer answer = m_queAnswers.front();
    m_queAnswers.pop_front();
    if (answer == PromptAnswer::CANCEL) {
        prompt.reject();
        return;
    }
    auto* pEdit = prompt.findChild<QLineEdit*>(QStringLiteral("1055"));
    // The edit is cleared first so that a retry after a wrong password starts from an empty field.
    pEdit->clear();
    QTest::keyClicks(pEdit, answer == PromptAnswer::RIGHT_PASSWORD ? m_strPassword : m_strPassword + "x");
    prompt.findChild<QPushButton*>(QStringLiteral("1"))->click();
}
