/*
 * Saves the variable's value before changing it and gives the saved optional back to SetVariable
 * on destruction, so a variable that was unset ends up unset again, not empty.
 */
#include "EnvironmentScope.h"

#include <cstdlib>
#include <utility>

namespace {

void SetVariable(const std::string& strName, const std::optional<std::string>& value) {
    if (value) {
        setenv(strName.c_str(), value->c_str(), 1);
    } else {
        unsetenv(strName.c_str());
    }
}

} // namespace

EnvironmentScope::EnvironmentScope(std::string strName, const std::optional<std::string>& value)
    : m_strName(std::move(strName)) {
    if (const char* pszFormer = std::getenv(m_strName.c_str())) {
        m_former = pszFormer;
    }
    SetVariable(m_strName, value);
}

EnvironmentScope::~EnvironmentScope() {
    SetVariable(m_strName, m_former);
}
