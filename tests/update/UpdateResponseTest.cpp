/*
 * Checks how ReportUpdateResponse turns a whole HTTP response into a report. The headers must end
 * with "\r\n\r\n". The body then holds a notice ended by a "\n\n", followed by version lines of
 * the form "latest;for-version;text". The expected texts show three things: the notice is trimmed,
 * the highest listed version is announced, and the first line written for version 1.0 supplies the
 * offered text. Report adds a fixed header block, so most tests give only the body.
 */
#include "update/UpdateResponse.h"

#include <gtest/gtest.h>

namespace {

// Passed as the maker's site; it appears in the failure and recommendation texts the tests expect.
constexpr char MAKER[] = "http://www.maker.test";
// A complete header block, so the body given to Report starts right after its "\r\n\r\n".
constexpr char HEADERS[] = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n";
// Expected after the version line when a newer version exists and no line gives a text for 1.0.
constexpr char RECOMMENDATION[] =
    "You have Vetusweep 1.0\r\n"
    "We recommend you to visit http://www.maker.test, to download and install the "
    "latest version\r\n\r\n";
// Expected when the headers end but the body yields no notice end or no usable version line.
constexpr char INFORMATION_FAILURE[] =
    "Getting information failed.\r\nWe recommend you to visit "
    "http://www.maker.test, to download and install the latest version\r\n";

UpdateReport Report(const std::string& strBody) {
    return ReportUpdateResponse(HEADERS + strBody, MAKER);
}

TEST(UpdateResponseTest, WithoutAHeaderEndTheCheckFailed) {
    // None of these holds "\r\n\r\n": a plain "\n\n" does not end the headers, and "\r\n\r" is one
    // byte short.
    for (const char* pszResponse :
         {"", "HTTP/1.0 200 OK\r\n", "HTTP/1.0 200 OK\n\nNotice\n\n2.0;1.0", "\r\n\r"}) {
        const UpdateReport report = ReportUpdateResponse(pszResponse, MAKER);
        EXPECT_FALSE(report.m_bReplaceLog);
        EXPECT_EQ(report.m_strText,
                  "Failed\r\nPlease visit http://www.maker.test to download the latest version\r\n");
        // A failed check leaves no offered text at all, and the log is not replaced.
        EXPECT_FALSE(report.m_offeredText);
    }
}

TEST(UpdateResponseTest, TheBodyStartsAfterTheFirstHeaderEnd) {
    // A second "\r\n\r\n" belongs to the body.
    const UpdateReport report = ReportUpdateResponse("\r\n\r\nA\r\n\r\nB\n\n2.0;1.0;x", MAKER);
    EXPECT_TRUE(report.m_bReplaceLog);
    // "B" ends the notice at "\n\n". The notice keeps its inner "\r\n\r\n" and gets three line
    // breaks, then come the version line and the text x.
    EXPECT_EQ(report.m_strText, "A\r\n\r\nB\r\n\r\n\r\nThe latest version of Vetusweep is 2.0\r\nx\r\n");
}

TEST(UpdateResponseTest, ABodyWithoutANoticeEndOrAVersionLineIsAnInformationFailure) {
    // In turn: no body; a single "\n" after the notice; "\r\n\r\n", which holds no "\n\n"; nothing
    // after the notice end; and lines that each lack two version fields.
    for (const char* pszBody : {"", "Notice\n1.1;1.0;x", "Notice\r\n\r\n1.1;1.0;x\r\n", "Notice\n\n",
                                "Notice\n\n3\n...;1.0\nno version here\n"}) {
        const UpdateReport report = Report(pszBody);
        EXPECT_FALSE(report.m_bReplaceLog) << pszBody;
        EXPECT_EQ(report.m_strText, INFORMATION_FAILURE) << pszBody;
        EXPECT_FALSE(report.m_offeredText) << pszBody;
    }
}

TEST(UpdateResponseTest, TheNoticeIsTrimmedAndFollowedByThreeLineBreaks) {
    // The leading " \t\r\n" and the trailing " \v\f\r" go, while the "\n" inside the notice stays
    // as written.
    const UpdateReport report = Report(" \t\r\nFirst line\nSecond line \v\f\r\n\n1.0;1.0");
    EXPECT_EQ(report.m_strText, "First line\nSecond line\r\n\r\n\r\n"
                                "The latest version of Vetusweep is 1.0\r\nYou have the latest version\r\n");
    EXPECT_FALSE(report.m_offeredText) << "kept as it was when no newer version exists";
}

TEST(UpdateResponseTest, ANoticeOfWhiteSpaceOnlyLeavesNoBlankLines) {
    // A notice that trims to nothing gets no three line breaks either.
    EXPECT_EQ(Report(" \r\n\t\n\n0.9;0.9").m_strText,
              "The latest version of Vetusweep is 0.9\r\nYou have the latest version\r\n");
}

TEST(UpdateResponseTest, TheOfferedTextIsTheFirstLineForThisVersionAndIsShownTrimmed) {
    // "1.2;0.9" is meant for 0.9, and "2.0;1.0" comes after the first 1.0 line, so " Get 1.1 now
    // \r" wins. It is stored as read, with the "\r" left by splitting on "\n", and shown trimmed.
    // The announced 2.0 is the highest of all lines.
    const UpdateReport report = Report("\n\n1.2;0.9;not ours\n1.1;1.0; Get 1.1 now \r\n2.0;1.0;second");
    EXPECT_EQ(report.m_strText, "The latest version of Vetusweep is 2.0\r\nGet 1.1 now\r\n");
    EXPECT_EQ(report.m_offeredText, " Get 1.1 now \r");
}

TEST(UpdateResponseTest, AnOfferedTextOfWhiteSpaceShowsNothingAndRecommendsNothing) {
    // The text trims to nothing, so neither it nor the recommendation is added.
    const UpdateReport report = Report("\n\n2.0;1.0; \r");
    EXPECT_EQ(report.m_strText, "The latest version of Vetusweep is 2.0\r\n");
    EXPECT_EQ(report.m_offeredText, " \r");
}

TEST(UpdateResponseTest, WithoutATextForThisVersionTheMakerIsRecommended) {
    // The 1.0 line has no text, so the offered text is empty rather than absent and the
    // recommendation follows. The 3.0 line counts for the latest version even though it is meant
    // for 0.9.
    const UpdateReport report = Report("\n\n2.0;1.0\n3.0;0.9;not ours");
    EXPECT_EQ(report.m_strText, std::string("The latest version of Vetusweep is 3.0\r\n") + RECOMMENDATION);
    EXPECT_EQ(report.m_offeredText, "");
}

TEST(UpdateResponseTest, VersionsCompareAsUnsignedNumbersMajorFirst) {
    // 10 is greater than 5 as a number, so 1.10 beats 1.5.
    EXPECT_EQ(Report("\n\n1.5;1.0\n1.10;1.0").m_strText,
              std::string("The latest version of Vetusweep is 1.10\r\n") + RECOMMENDATION);
    // "-1.0" reads its major as 65535, which beats 2.0 and 1.65535 because majors are compared
    // first.
    EXPECT_EQ(Report("\n\n2.0;1.0\n-1.0;1.0\n1.65535;1.0").m_strText,
              std::string("The latest version of Vetusweep is 65535.0\r\n") + RECOMMENDATION);
    EXPECT_EQ(Report("\n\n1.0;1.0\n65536.7;1.0").m_strText,
              "The latest version of Vetusweep is 1.0\r\nYou have the latest version\r\n")
        << "65536 is 0 modulo 65536";
    // The smallest newer case: one line, one minor step above 1.0, no text.
    EXPECT_EQ(Report("\n\n1.1;1.0").m_strText,
              std::string("The latest version of Vetusweep is 1.1\r\n") + RECOMMENDATION);
}

} // namespace
