#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <vector>

class CWindowMessage;

// Stands in for the owner of a widget: records the window messages of one number that reach an object and
// answers them, accepting unless told to refuse.
class MessageRecorder final : public QObject {
public:
    MessageRecorder(QObject& target, int nMessage);

    // The parameters of every message seen, in order.
    const std::vector<std::intptr_t>& WParams() const { return m_arrWParams; }
    const std::vector<std::intptr_t>& LParams() const { return m_arrLParams; }

    // Refused messages are ignored, which is how an owner says no.
    bool m_bRefuse = false;
    // What the owner does with an accepted message.
    std::function<void(const CWindowMessage& message)> m_fnHandle;

private:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

    int m_nMessage;
    std::vector<std::intptr_t> m_arrWParams;
    std::vector<std::intptr_t> m_arrLParams;
};
