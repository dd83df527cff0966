#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the check makes of the server's response, for its log.
struct UpdateReport {
    // A version was found: the text replaces the log. Otherwise the text (a failure) is added to it.
    bool m_bReplaceLog = false;
    std::string m_strText;
    // Set when a newer version exists: the text of the first line addressed to this version, possibly
    // empty. Nothing when the offered text is to stay as it was.
    std::optional<std::string> m_offeredText;
};

// Reads the response (status line and headers, skipped unread, then Version.Txt: a notice up to "\n\n",
// then version lines) and writes the log's verdict: the latest version against this program's 1.0, or
// why none could be read. makerAddress is named in the recommendations. Pure: any bytes are accepted.
UpdateReport ReportUpdateResponse(std::string_view response, std::string_view makerAddress);
