#pragma once

// The wParam of WM_UPDATE_PROGRESS: the log has changed and the check goes on, or the check has ended.
inline constexpr int UPDATE_PROGRESS_GOING_ON = 0;
inline constexpr int UPDATE_PROGRESS_ENDED = 1;

// Where the update-check worker posts WM_UPDATE_PROGRESS: the check-for-updates page, or a test.
class IUpdateProgressSink {
public:
    virtual ~IUpdateProgressSink() = default;

    // Called on the worker's thread with UPDATE_PROGRESS_*; returns without waiting for the receiver.
    virtual void PostUpdateProgress(int nWParam) = 0;
};
