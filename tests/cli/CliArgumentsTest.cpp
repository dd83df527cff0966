#include "CliArguments.h"

#include "platform/LocalTime.h"

#include <gtest/gtest.h>

namespace {

std::string Parse(const std::vector<std::string>& arrArguments, FindRequest& request) {
    return ParseFindArguments(arrArguments, request);
}

TEST(ParseFindArguments, DefaultsAreTheFormsInitialStateWithTodayAsBothDates) {
    FindRequest request;
    ASSERT_EQ(Parse({"/data"}, request), "");
    const SearchFormValues form = request.m_form;
    const SearchFormValues initial;
    EXPECT_FALSE(form.m_bSpecifyType);
    EXPECT_EQ(form.m_strPattern, "*.doc");
    EXPECT_EQ(form.m_nStampIndex, 1);
    EXPECT_EQ(form.m_nDateModeIndex, 0);
    EXPECT_EQ(form.m_nSizeModeIndex, 0);
    EXPECT_FALSE(form.m_bDateAndTime);
    EXPECT_EQ(form.m_strUnitText, "MB");
    EXPECT_EQ(form.m_nSizeFromValue, 0);
    EXPECT_EQ(form.m_nSizeToValue, 10);
    EXPECT_EQ(form.m_dtFromTime.m_nHour, 0);
    EXPECT_EQ(form.m_dtToTime.m_nHour, 23);
    EXPECT_EQ(form.m_dtToTime.m_nSecond, 59);
    const LocalDateTime today = CurrentLocalDateTime();
    EXPECT_EQ(form.m_dtFromDate.m_nYear, today.m_nYear);
    EXPECT_EQ(form.m_dtToDate.m_nDay, today.m_nDay);
    EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_TABLE);
    EXPECT_EQ(request.m_arrLocations, std::vector<std::string>{"/data"});
}

TEST(ParseFindArguments, EveryOptionFillsItsFormValue) {
    FindRequest request;
    ASSERT_EQ(Parse({"--type",
                     "*.TXT",
                     "--stamp=accessed",
                     "--date",
                     "between",
                     "--precision",
                     "datetime",
                     "--from",
                     "2024-02-29 08:09:10",
                     "--to=2024-03-01T23:00:01",
                     "--size",
                     "less",
                     "--size-from",
                     "12",
                     "--size-to",
                     "34",
                     "--unit",
                     "KB",
                     "--format",
                     "csv",
                     "a",
                     "b"},
                    request),
              "");
    const SearchFormValues& form = request.m_form;
    EXPECT_TRUE(form.m_bSpecifyType);
    EXPECT_EQ(form.m_strPattern, "*.TXT");
    EXPECT_EQ(form.m_nStampIndex, 2);
    EXPECT_EQ(form.m_nDateModeIndex, 4);
    EXPECT_TRUE(form.m_bDateAndTime);
    EXPECT_EQ(form.m_dtFromDate.m_nMonth, 2);
    EXPECT_EQ(form.m_dtFromDate.m_nDay, 29);
    EXPECT_EQ(form.m_dtFromTime.m_nHour, 8);
    EXPECT_EQ(form.m_dtFromTime.m_nMinute, 9);
    EXPECT_EQ(form.m_dtFromTime.m_nSecond, 10);
    EXPECT_EQ(form.m_dtToDate.m_nDay, 1);
    EXPECT_EQ(form.m_dtToTime.m_nSecond, 1);
    EXPECT_EQ(form.m_nSizeModeIndex, 2);
    EXPECT_EQ(form.m_nSizeFromValue, 12);
    EXPECT_EQ(form.m_nSizeToValue, 34);
    EXPECT_EQ(form.m_strUnitText, "KB");
    EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_CSV);
    EXPECT_EQ(request.m_arrLocations, (std::vector<std::string>{"a", "b"}));
}

TEST(ParseFindArguments, TypeAllGoesBackToAllFiles) {
    FindRequest request;
    ASSERT_EQ(Parse({"--type", "*.doc", "--type", "all", "x"}, request), "");
    EXPECT_FALSE(request.m_form.m_bSpecifyType);
}

TEST(ParseFindArguments, SizeBetweenWithoutATopTakesFromPlusTenAsTheFormDoes) {
    FindRequest request;
    ASSERT_EQ(Parse({"--size", "between", "--size-from", "5", "x"}, request), "");
    EXPECT_EQ(request.m_form.m_nSizeToValue, 15);
    FindRequest given;
    ASSERT_EQ(Parse({"--size-to", "7", "--size", "between", "--size-from", "5", "x"}, given), "");
    EXPECT_EQ(given.m_form.m_nSizeToValue, 7);
}

TEST(ParseFindArguments, LocationsLoseTrailingSlashesAndRepeatsOnce) {
    FindRequest request;
    ASSERT_EQ(Parse({"/data/", "/data", "/", "//", "--", "--type", "-"}, request), "");
    EXPECT_EQ(request.m_arrLocations, (std::vector<std::string>{"/data", "/", "--type", "-"}));
}

TEST(ParseFindArguments, LinksAreFollowedAndFileSystemsCrossedOnlyWhenAsked) {
    FindRequest plain, shortForms, longForms;
    ASSERT_EQ(Parse({"x"}, plain), "");
    ASSERT_EQ(Parse({"-L", "-x", "x"}, shortForms), "");
    ASSERT_EQ(Parse({"--follow", "--one-file-system", "x"}, longForms), "");
    EXPECT_FALSE(plain.m_walk.m_bFollowLinks || plain.m_walk.m_bOneFileSystem);
    EXPECT_TRUE(shortForms.m_walk.m_bFollowLinks && shortForms.m_walk.m_bOneFileSystem);
    EXPECT_TRUE(longForms.m_walk.m_bFollowLinks && longForms.m_walk.m_bOneFileSystem);
}

TEST(ParseFindArguments, OnlyTypesThatCanMatchAreTaken) {
    for (const char* pszType : {"*.doc", "*.*", "*.", "*.D-O_C"}) {
        FindRequest request;
        EXPECT_EQ(Parse({"--type", pszType, "x"}, request), "") << pszType;
    }
    for (const char* pszType : {"*.tar.gz", "*.t?t", "*.[ch]", "*.doc;*.txt", "*.doc,txt", "*.do*", "*.**"}) {
        FindRequest request;
        EXPECT_NE(Parse({"--type", pszType, "x"}, request).find("can never match"), std::string::npos)
            << pszType;
    }
}

TEST(ParseFindArguments, HelpIsNotedAndNeedsNoLocation) {
    FindRequest request;
    ASSERT_EQ(Parse({"--help"}, request), "");
    EXPECT_TRUE(request.m_bHelp);
    EXPECT_NE(FindUsageText().find("KB = 1024 bytes"), std::string::npos);
}

struct BadCase {
    std::vector<std::string> m_arrArguments;
    std::string m_strError;
};

class ParseFindArgumentsBad : public testing::TestWithParam<BadCase> {};

TEST_P(ParseFindArgumentsBad, NamesTheArgumentAndWhatItAccepts) {
    FindRequest request;
    EXPECT_EQ(Parse(GetParam().m_arrArguments, request), GetParam().m_strError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFindArgumentsBad,
    testing::Values(
        BadCase{{"--stamp", "born"}, "--stamp: 'born' is not one of created, modified, accessed"},
        BadCase{{"--date=soon"}, "--date: 'soon' is not one of any, is, before, after, between"},
        BadCase{{"--precision", "hour"}, "--precision: 'hour' is not one of date, datetime"},
        BadCase{{"--size", "huge"}, "--size: 'huge' is not one of any, more, less, between"},
        BadCase{{"--unit", "kb"}, "--unit: 'kb' is not one of B, KB, MB, GB"},
        BadCase{{"--format", "json"}, "--format: 'json' is not one of table, tsv, csv"},
        BadCase{{"--size-from", "-1"}, "--size-from: '-1' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-to", "2147483648"},
                "--size-to: '2147483648' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-from", "1e3"}, "--size-from: '1e3' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-from", ""}, "--size-from: '' is not a whole number from 0 to 2147483647"},
        BadCase{{"--from", "2023-02-29"},
                "--from: '2023-02-29' is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS"},
        BadCase{{"--to", "2023-13-01"}, "--to: '2023-13-01' is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS"},
        BadCase{{"--from", "2023-1-01"},
                "--from: '2023-1-01' is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS"},
        BadCase{{"--from", "2023-01-01 24:00:00"},
                "--from: '2023-01-01 24:00:00' is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS"},
        BadCase{{"--from", "2023-01-01 10:00"},
                "--from: '2023-01-01 10:00' is not a date YYYY-MM-DD or YYYY-MM-DD HH:MM:SS"},
        BadCase{{"--to", "2023-01-01 10:00:00"}, "--to: a time of day needs --precision datetime"},
        BadCase{{"--size", "between", "--size-from", "2147483640"},
                "--size-from: too large for --size between without --size-to"},
        BadCase{{"--colour"}, "'--colour' is not an option; see --help"},
        BadCase{{"x", "--type"}, "--type: needs a value"}));

} // namespace
