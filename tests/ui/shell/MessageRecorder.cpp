/*
 * Records every event of the chosen type that reaches the target and consumes it. A refusal clears
 * the event's accepted flag; otherwise the optional handler runs. Events of other types pass
 * through untouched.
 */
#include "MessageRecorder.h"

#include "ui/common/CWindowMessage.h"

MessageRecorder::MessageRecorder(QObject& target, int nMessage) : m_nMessage(nMessage) {
    target.installEventFilter(this);
}

bool MessageRecorder::eventFilter(QObject* pWatched, QEvent* pEvent) {
    if (pEvent->type() != m_nMessage) {
        return QObject::eventFilter(pWatched, pEvent);
    }
    const auto& message = static_cast<const CWindowMessage&>(*pEvent);
    m_arrWParams.push_back(message.m_nWParam);
    m_arrLParams.push_back(message.m_nLParam);
    if (m_bRefuse) {
        pEvent->ignore();
    } else if (m_fnHandle) {
        m_fnHandle(message);
    }
    return true;
}
