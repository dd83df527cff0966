#pragma once

// The fixed numbers of the messages between the main window and its parts (the workers' notices are in
// engine/WorkerMessages.h).
enum WindowMessage : int {
    WM_DIVIDERMOVED = 10002,
    WM_UPDATE_PROGRESS = 10024,
    WM_SHOWPAGE = 10035,
    // The main window's requests to the progress window about its running worker.
    WM_STOP_WORKER = 10080,
    WM_SUSPEND_WORKER = 10085,
    WM_RESUME_WORKER = 10090,
    // A call the worker waits on is due on the user-interface thread (CQtWorkerHost::RunWorkerCall).
    WM_RUN_WORKER_CALL = 10100,
};
