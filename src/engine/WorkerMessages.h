#pragma once

// Notices a worker gives its progress window, with their fixed message numbers.
enum WorkerMessage : int {
    WM_WORKER_DONE = 10070,
    WM_WORKER_STARTED = 10096,
    WM_WORKER_PROGRESS = 10098,
};
