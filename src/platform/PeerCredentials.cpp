/*
 * Reads the peer's credentials with SO_PEERCRED; a failed query answers false, as does another
 * uid.
 */
#include "platform/PeerCredentials.h"

#include <sys/socket.h>
#include <unistd.h>

bool PeerIsSameUser(int nFd) {
    ucred credentials{};
    socklen_t nLength = sizeof credentials;
    return getsockopt(nFd, SOL_SOCKET, SO_PEERCRED, &credentials, &nLength) == 0 &&
           credentials.uid == geteuid();
}
