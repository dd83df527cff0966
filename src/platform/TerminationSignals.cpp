/*
 * Uses a self-pipe: the handler writes the signal number as one byte to a non-blocking pipe whose
 * read end the caller watches.
 */
#include "platform/TerminationSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int s_nReadFd = -1;
int s_nWriteFd = -1;

void OnTerminationSignal(int nSignal) {
    // errno is saved and restored, since the write may change it under the interrupted code.
    const int nSavedErrno = errno;
    const auto nByte = static_cast<unsigned char>(nSignal);
    // A full pipe already holds a request; the byte is not needed.
    [[maybe_unused]] const ssize_t nWritten = write(s_nWriteFd, &nByte, 1);
    errno = nSavedErrno;
}

} // namespace

int CatchTerminationSignals() {
    // Later calls return the same read end and install no handlers again.
    if (s_nReadFd >= 0) {
        return s_nReadFd;
    }
    int arrFds[2];
    if (pipe2(arrFds, O_CLOEXEC | O_NONBLOCK) != 0) {
        return -1;
    }
    s_nReadFd = arrFds[0];
    s_nWriteFd = arrFds[1];
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
    return s_nReadFd;
}
