// Feeds arbitrary bytes to the update check's reading of the server's response. Whatever comes in, the
// verdict must agree with the version lines of the body, and every number must read as atoi reads it.
#include "update/UpdateResponse.h"
#include "update/VersionLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The address passed to ReportUpdateResponse; FAILED contains the same address.
constexpr std::string_view MAKER = "http://maker.test";
constexpr std::string_view FAILED =
    "Failed\r\nPlease visit http://maker.test to download the latest version\r\n";
constexpr std::string_view LATEST = "The latest version of Vetusweep is ";

// The trap aborts the process, so the fuzzer records the input as a crash.
void Require(bool bHolds) {
    if (!bHolds) {
        __builtin_trap();
    }
}

// atoi's value where it has one: no more than 9 digits, so that it cannot overflow.
void CheckNumberAgainstAtoi(std::string_view piece) {
    const std::string strPiece(piece);
    // Only the first run of digits is measured. For "abc1234567890" that is 10 digits from index
    // 3, so the piece is skipped, while "12" is checked. The min handles a run that reaches the
    // end, where the result is npos.
    const std::size_t nDigitsFrom = strPiece.find_first_of("0123456789");
    const std::size_t nDigitsTo = strPiece.find_first_not_of("0123456789", nDigitsFrom);
    if (nDigitsFrom != std::string::npos && std::min(nDigitsTo, strPiece.size()) - nDigitsFrom > 9) {
        return;
    }
    // Both sides are reduced to 16 bits: atoi's int is cast to uint16_t, so 70000 compares as
    // 4464.
    Require(ReadVersionNumber(piece) == static_cast<std::uint16_t>(std::atoi(strPiece.c_str())));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
    const std::string_view response(reinterpret_cast<const char*>(pData), nSize);
    const UpdateReport report = ReportUpdateResponse(response, MAKER);

    // If no blank line ends the headers, the report must be the fixed failure text, keep the log
    // and offer nothing.
    const std::size_t nHeaderEnd = response.find("\r\n\r\n");
    if (nHeaderEnd == std::string_view::npos) {
        Require(!report.m_bReplaceLog && report.m_strText == FAILED && !report.m_offeredText);
        return 0;
    }
    const std::string_view body = response.substr(nHeaderEnd + 4);
    // The version lines begin after the body's first blank line; with no blank line there are
    // none, and the log must stay.
    const std::size_t nNoticeEnd = body.find("\n\n");
    const std::vector<VersionLine> arrLines = nNoticeEnd == std::string_view::npos
                                                  ? std::vector<VersionLine>()
                                                  : ReadVersionLines(body.substr(nNoticeEnd + 2));
    // The log is replaced exactly when at least one version line was read.
    Require(report.m_bReplaceLog == !arrLines.empty());
    if (!report.m_bReplaceLog) {
        Require(report.m_strText.starts_with("Getting information failed.\r\n") && !report.m_offeredText);
        return 0;
    }
    // The verdict names the largest version of the lines, compared major first.
    const auto latest = std::max_element(arrLines.begin(), arrLines.end(), [](const auto& a, const auto& b) {
        return std::pair(a.m_nMajor, a.m_nMinor) < std::pair(b.m_nMajor, b.m_nMinor);
    });
    const std::string strLatest = std::string(LATEST) + std::to_string(latest->m_nMajor) + "." +
                                  std::to_string(latest->m_nMinor) + "\r\n";
    Require(report.m_strText.find(strLatest) != std::string::npos);
    // Newer than 1.0: versions 1.3 and 2.0 are newer, while 1.0 and 0.9 are not.
    const bool bNewer = latest->m_nMajor > 1 || (latest->m_nMajor == 1 && latest->m_nMinor > 0);
    Require(report.m_offeredText.has_value() == bNewer);
    if (bNewer) {
        // The offered text comes from the first line meant for 1.0, or is empty when no line is.
        const auto forThisVersion =
            std::find_if(arrLines.begin(), arrLines.end(), [](const VersionLine& line) {
                return line.m_nForMajor == 1 && line.m_nForMinor == 0;
            });
        Require(*report.m_offeredText == (forThisVersion != arrLines.end() ? forThisVersion->m_strText : ""));
    }
    // With nothing newer, the text must end with the latest-version line followed by the
    // up-to-date notice.
    Require(bNewer || report.m_strText.ends_with(strLatest + "You have the latest version\r\n"));

    // This is reached only when the blank line was found, since otherwise arrLines is empty and
    // the function returned above. Every dot-separated number of every ';' field is checked.
    for (const std::string_view line : SplitPieces(body.substr(nNoticeEnd + 2), '\n')) {
        for (const std::string_view field : SplitPieces(line, ';')) {
            for (const std::string_view number : SplitPieces(field, '.')) {
                CheckNumberAgainstAtoi(number);
            }
        }
    }
    return 0;
}
