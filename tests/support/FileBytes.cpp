/*
 * Streams the file's buffer into a string in binary mode, so no bytes are translated.
 */
#include "FileBytes.h"

#include <fstream>
#include <sstream>

std::string ReadBytes(const std::string& strPath) {
    std::ifstream in(strPath, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
