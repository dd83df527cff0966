#pragma once

#include <QMetaObject>
#include <QObject>
#include <QThread>
#include <type_traits>

// Runs work on the thread that pContext belongs to (for widgets, the user-interface thread) and returns
// its result once it is done; from that thread itself, runs it at once.
template <typename Work> auto RunOnThreadOf(QObject* pContext, Work work) -> decltype(work()) {
    if (QThread::currentThread() == pContext->thread()) {
        return work();
    }
    if constexpr (std::is_void_v<decltype(work())>) {
        QMetaObject::invokeMethod(pContext, work, Qt::BlockingQueuedConnection);
    } else {
        decltype(work()) result{};
        QMetaObject::invokeMethod(
            pContext, [&] { result = work(); }, Qt::BlockingQueuedConnection);
        return result;
    }
}
