#pragma once

// Notices a worker gives its progress window, with their fixed message numbers.
inline constexpr int WM_WORKER_DONE = 10070;
inline constexpr int WM_STOP_WORKER = 10080;
inline constexpr int WM_SUSPEND_WORKER = 10085;
inline constexpr int WM_RESUME_WORKER = 10090;
inline constexpr int WM_WORKER_STARTED = 10096;
inline constexpr int WM_WORKER_PROGRESS = 10098;
