#include "platform/ProgramPath.h"

#include <unistd.h>

std::string RunningProgramPath() {
    // The link's length is not known in advance; a result that fills the buffer may have been cut.
    std::string strPath(256, '\0');
    for (;;) {
        const ssize_t nLength = readlink("/proc/self/exe", strPath.data(), strPath.size());
        if (nLength < 0) {
            return std::string();
        }
        if (static_cast<std::size_t>(nLength) < strPath.size()) {
            strPath.resize(static_cast<std::size_t>(nLength));
            return strPath;
        }
        strPath.resize(strPath.size() * 2);
    }
}
