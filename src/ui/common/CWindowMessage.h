#pragma once

#include <QEvent>
#include <cstdint>

// A window message of the program delivered as a Qt event: its fixed number is the event type, and it
// carries the message's two parameters.
class CWindowMessage final : public QEvent {
public:
    CWindowMessage(int nMessage, std::intptr_t nWParam = 0, std::intptr_t nLParam = 0)
        : QEvent(static_cast<QEvent::Type>(nMessage)), m_nWParam(nWParam), m_nLParam(nLParam) {}

    int Message() const { return static_cast<int>(type()); }

    std::intptr_t m_nWParam;
    std::intptr_t m_nLParam;
};
