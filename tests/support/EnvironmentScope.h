#pragma once

#include <optional>
#include <string>

// Sets or unsets one environment variable for a test and puts its former state back afterwards.
class EnvironmentScope final {
public:
    // Sets strName to *value, or unsets it when value holds nothing.
    EnvironmentScope(std::string strName, const std::optional<std::string>& value);
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;
    ~EnvironmentScope();

private:
    std::string m_strName;
    std::optional<std::string> m_former;
};
