#include "platform/CChmFile.h"

#include <chm_lib.h>

namespace {

// A help topic, picture or style sheet is far smaller; a length beyond this comes from a damaged file and
// must not become an allocation.
constexpr LONGUINT64 MAX_OBJECT_SIZE = 64ULL * 1024 * 1024;

} // namespace

CChmFile::~CChmFile() {
    Close();
}

bool CChmFile::Open(const std::string& strPath) {
    Close();
    m_pFile = chm_open(strPath.c_str());
    return m_pFile != nullptr;
}

void CChmFile::Close() {
    if (m_pFile != nullptr) {
        chm_close(m_pFile);
        m_pFile = nullptr;
    }
}

std::optional<std::string> CChmFile::ReadObject(const std::string& strObjectPath) const {
    // No object has a longer name, and the library keeps names in buffers of that size.
    if (m_pFile == nullptr || strObjectPath.size() > CHM_MAX_PATHLEN) {
        return std::nullopt;
    }
    chmUnitInfo unit{};
    if (chm_resolve_object(m_pFile, strObjectPath.c_str(), &unit) != CHM_RESOLVE_SUCCESS ||
        unit.length > MAX_OBJECT_SIZE) {
        return std::nullopt;
    }
    std::string strBytes(unit.length, '\0');
    if (unit.length == 0) {
        return strBytes;
    }
    const LONGINT64 nRead =
        chm_retrieve_object(m_pFile, &unit, reinterpret_cast<unsigned char*>(strBytes.data()), 0,
                            static_cast<LONGINT64>(unit.length));
    if (nRead != static_cast<LONGINT64>(unit.length)) {
        return std::nullopt;
    }
    return strBytes;
}
