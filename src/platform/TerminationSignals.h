#pragma once

// Turns SIGTERM and SIGHUP, the ways a desktop session ends its programs, into a byte on a pipe, so that
// the user-interface loop can end the program in order instead of the default sudden death. Returns the
// pipe's read end (the same one on every call), or -1 when the pipe cannot be made (the signals then
// keep their default).
int CatchTerminationSignals();
