/*
 * Turns the register tool's arguments into a RegisterRequest, using a table that maps each option
 * name to the request field it fills. Each argument is matched by its text before any '=', and its
 * value comes after the '=' or from the next argument. Repeats, empty values and missing options
 * are refused. Both paths are then made absolute and checked, and the caller's request is written
 * only if every check passes.
 */
#include "RegisterArguments.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

namespace {

struct Option {
    std::string_view m_name;
    // Pointer to the request member this option fills, so one loop serves both options.
    std::string RegisterRequest::*m_pValue;
};

constexpr std::array<Option, 2> OPTIONS{{
    {"--install-location", &RegisterRequest::m_strInstallLocation},
    {"--launcher-file", &RegisterRequest::m_strLauncherFile},
}};

// The path made absolute, "." and ".." steps resolved by name; empty when the current folder cannot be
// told.
std::string AbsolutePath(const std::string& strPath) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(strPath, error);
    return error ? std::string() : absolute.lexically_normal().string();
}

} // namespace

std::string ParseRegisterArguments(const std::vector<std::string>& arrArguments, RegisterRequest& request) {
    RegisterRequest parsed;
    for (std::size_t i = 0; i < arrArguments.size(); ++i) {
        const std::string& strArgument = arrArguments[i];
        const std::size_t nEquals = strArgument.find('=');
        // With no '=', npos keeps the whole argument as the name.
        const std::string_view name = std::string_view(strArgument).substr(0, nEquals);
        const auto pOption = std::find_if(OPTIONS.begin(), OPTIONS.end(),
                                          [name](const Option& option) { return option.m_name == name; });
        if (pOption == OPTIONS.end()) {
            return "unknown argument '" + strArgument + "'";
        }
        if (nEquals == std::string::npos && i + 1 == arrArguments.size()) {
            return std::string(name) + " needs a value";
        }
        // The next argument is taken as the value whatever it holds, so "--install-location
        // --launcher-file" gives a location named "--launcher-file".
        const std::string strValue =
            nEquals == std::string::npos ? arrArguments[++i] : strArgument.substr(nEquals + 1);
        std::string& strTarget = parsed.*pOption->m_pValue;
        // A field that is still empty means the option has not been seen yet, which is why empty
        // values must be refused below.
        if (!strTarget.empty()) {
            return std::string(name) + " is given twice";
        }
        if (strValue.empty()) {
            return std::string(name) + " needs a value";
        }
        strTarget = strValue;
    }
    // Runs after the loop, so an option given only without a value has already been refused above.
    for (const Option& option : OPTIONS) {
        if ((parsed.*option.m_pValue).empty()) {
            return std::string(option.m_name) + " is missing";
        }
    }
    parsed.m_strInstallLocation = AbsolutePath(parsed.m_strInstallLocation);
    parsed.m_strLauncherFile = AbsolutePath(parsed.m_strLauncherFile);
    if (parsed.m_strInstallLocation.empty() || parsed.m_strLauncherFile.empty()) {
        return "the current folder cannot be told, so the paths cannot be made absolute";
    }
    // lexically_normal keeps a trailing '/' after a final "." or "..", so "apps/." becomes
    // "/cwd/apps/" and is refused here.
    if (parsed.m_strLauncherFile.back() == '/') {
        return "--launcher-file names a folder, not a file";
    }
    // main appends a file name straight onto this folder, so the separator must be present.
    if (parsed.m_strInstallLocation.back() != '/') {
        parsed.m_strInstallLocation += '/';
    }
    // Assigned only here, so on any error the caller's request is left as it was.
    request = parsed;
    return {};
}

std::string RegisterUsageText() {
    return "usage: vetusweep-register --install-location DIR --launcher-file PATH\n";
}
