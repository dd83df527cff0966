#pragma once

class CUpdateCheck;

// The version check exchange, run on a worker thread of its own: one HTTP/1.0 request for Version.Txt,
// the connection awaited and the answer read in 100 ms waits while the abort flag is clear and the
// exchange's deadline has not passed, then the verdict. Everything it finds goes to pCheck's log, each
// change followed by a notice; it ends by clearing the worker marker and posting the end notice. Returns 0.
unsigned CheckUpdatesThreadProc(CUpdateCheck* pCheck);
