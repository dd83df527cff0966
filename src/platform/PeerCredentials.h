#pragma once

// Whether the process at the other end of the connected local socket nFd runs as this process's user.
bool PeerIsSameUser(int nFd);
