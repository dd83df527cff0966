/*
 * Builds Desktop Entry texts: the Exec value passes through quoting, then '%' doubling, then
 * string-value escaping. The run text is the base that the launcher text extends with icon,
 * comment, categories and Terminal=false.
 */
#include "platform/DesktopEntry.h"

#include <string_view>

namespace {

// Characters that make an Exec argument need quotes, and those that must be escaped inside them.
constexpr std::string_view RESERVED = " \t\n\"'\\><~|&;$*?#()`";
constexpr std::string_view ESCAPED_IN_QUOTES = "\"`$\\";

std::string QuotedArgument(const std::string& strArgument) {
    // An empty argument is quoted too, so it stays as "" instead of vanishing.
    if (!strArgument.empty() && strArgument.find_first_of(RESERVED) == std::string::npos) {
        return strArgument;
    }
    std::string strQuoted = "\"";
    for (const char c : strArgument) {
        if (ESCAPED_IN_QUOTES.find(c) != std::string_view::npos) {
            strQuoted += '\\';
        }
        strQuoted += c;
    }
    return strQuoted + "\"";
}

std::string PercentDoubled(const std::string& strText) {
    std::string strDoubled;
    for (const char c : strText) {
        strDoubled += c;
        // A lone '%' would open a field code such as %f; "%%" stands for one percent sign.
        if (c == '%') {
            strDoubled += '%';
        }
    }
    return strDoubled;
}

std::string StringValue(const std::string& strText) {
    std::string strEscaped;
    for (const char c : strText) {
        // Newline, tab, carriage return and backslash become two-character escapes; every other
        // byte passes unchanged.
        switch (c) {
        case '\n':
            strEscaped += "\\n";
            break;
        case '\t':
            strEscaped += "\\t";
            break;
        case '\r':
            strEscaped += "\\r";
            break;
        case '\\':
            strEscaped += "\\\\";
            break;
        default:
            strEscaped += c;
        }
    }
    return strEscaped;
}

} // namespace

std::string DesktopEntryExecQuote(const std::string& strPath) {
    // The order matters: a path a\b is quoted as "a\\b", then string escaping doubles each
    // backslash to "a\\\\b".
    return StringValue(PercentDoubled(QuotedArgument(strPath)));
}

std::string DesktopEntryRunText(const std::string& strName, const std::string& strExecPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           StringValue(strName) + "\nExec=" + DesktopEntryExecQuote(strExecPath) + "\n";
}

std::string DesktopEntryText(const std::string& strName, const std::string& strExecPath,
                             const std::string& strIcon, const std::string& strComment) {
    return DesktopEntryRunText(strName, strExecPath) + "Icon=" + StringValue(strIcon) +
           "\nComment=" + StringValue(strComment) +
           "\nCategories=Utility;FileTools;\n"
           "Terminal=false\n";
}
