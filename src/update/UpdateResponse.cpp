/*
 * Turns the server's raw bytes into the text the check-for-updates log shows. The response is
 * split at the header end, and the body at its first blank line into a notice and the version
 * lines. The newest line is compared with this program's version; when it is newer, the line
 * written for this exact version supplies the offered text. Early failures add to the log, while a
 * full verdict replaces it.
 */
#include "update/UpdateResponse.h"

#include "app/BuildInfo.h"
#include "app/DisplayName.h"
#include "update/UpdateTexts.h"
#include "update/VersionLines.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view HEADER_END = "\r\n\r\n";
constexpr std::string_view NOTICE_END = "\n\n";
constexpr std::string_view WHITE_SPACE = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
    const std::size_t nFirst = text.find_first_not_of(WHITE_SPACE);
    if (nFirst == std::string_view::npos) {
        return {};
    }
    return text.substr(nFirst, text.find_last_not_of(WHITE_SPACE) - nFirst + 1);
}

std::string VersionText(unsigned nMajor, unsigned nMinor) {
    return std::to_string(nMajor) + "." + std::to_string(nMinor);
}

bool IsNewerThanThisProgram(const VersionLine& line) {
    return line.m_nMajor > PROGRAM_VERSION_MAJOR ||
           (line.m_nMajor == PROGRAM_VERSION_MAJOR && line.m_nMinor > PROGRAM_VERSION_MINOR);
}

} // namespace

UpdateReport ReportUpdateResponse(std::string_view response, std::string_view makerAddress) {
    UpdateReport report;
    // Only CRLF CRLF ends the headers; a response with LF-only line ends is reported as failed.
    const std::size_t nHeaderEnd = response.find(HEADER_END);
    if (nHeaderEnd == std::string_view::npos) {
        report.m_strText = "Failed\r\n" + VisitText(makerAddress);
        return report;
    }
    const std::string_view body = response.substr(nHeaderEnd + HEADER_END.size());
    // The notice ends at the first double LF; a body with CRLF line ends has no such pair, so this
    // lookup fails.
    const std::size_t nNoticeEnd = body.find(NOTICE_END);
    if (nNoticeEnd == std::string_view::npos) {
        report.m_strText = InformationFailureText(makerAddress);
        return report;
    }
    const std::vector<VersionLine> arrLines = ReadVersionLines(body.substr(nNoticeEnd + NOTICE_END.size()));
    if (arrLines.empty()) {
        report.m_strText = InformationFailureText(makerAddress);
        return report;
    }
    const VersionLine& latest =
        *std::max_element(arrLines.begin(), arrLines.end(), [](const auto& a, const auto& b) {
            return std::pair(a.m_nMajor, a.m_nMinor) < std::pair(b.m_nMajor, b.m_nMinor);
        });

    report.m_bReplaceLog = true;
    const std::string_view notice = Trimmed(body.substr(0, nNoticeEnd));
    if (!notice.empty()) {
        report.m_strText.append(notice).append("\r\n\r\n\r\n");
    }
    report.m_strText += std::string("The latest version of ") + DISPLAY_NAME + " is " +
                        VersionText(latest.m_nMajor, latest.m_nMinor) + "\r\n";
    // A version equal to this program's counts as up to date; m_offeredText stays unset here, so
    // the caller leaves any kept offered text as it was.
    if (!IsNewerThanThisProgram(latest)) {
        report.m_strText += "You have the latest version\r\n";
        return report;
    }
    const auto forThisProgram = std::find_if(arrLines.begin(), arrLines.end(), [](const VersionLine& line) {
        return line.m_nForMajor == PROGRAM_VERSION_MAJOR && line.m_nForMinor == PROGRAM_VERSION_MINOR;
    });
    // Set even when no line matches, as an empty string, so the caller clears a text kept from an
    // earlier check.
    report.m_offeredText = forThisProgram != arrLines.end() ? forThisProgram->m_strText : std::string();
    if (report.m_offeredText->empty()) {
        report.m_strText += std::string("You have ") + DISPLAY_NAME + " " +
                            VersionText(PROGRAM_VERSION_MAJOR, PROGRAM_VERSION_MINOR) + "\r\n" +
                            "We recommend you to visit " + std::string(makerAddress) +
                            ", to download and install the latest version\r\n\r\n";
    } else if (const std::string_view offered = Trimmed(*report.m_offeredText); !offered.empty()) {
        // Shown rather than only kept: it is what the maker wrote for users of this version.
        report.m_strText.append(offered).append("\r\n");
    }
    return report;
}
