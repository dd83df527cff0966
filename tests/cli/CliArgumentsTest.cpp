/*
 * Tests ParseFindArguments, which fills a FindRequest from a command line and returns "" on
 * success or one error message naming the argument at fault. Single tests cover the defaults, each
 * option's value, how locations are tidied, type patterns, help and version. Two table-driven
 * suites cover the rest: BadCase pairs an argument list with its exact message, and ArgumentCase
 * holds either a message or a check run on the filled request. The version test also runs the
 * built program and compares what it prints.
 */
#include "CliArguments.h"

#include "ProcessRun.h"
#include "app/BuildInfo.h"
#include "platform/LocalTime.h"

#include <functional>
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
    // Stamp index 1 is "modified", the second entry in the list --stamp accepts (created,
    // modified, accessed).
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
    // Both dates default to the current local date, compared here by year and day.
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
    // Indexes follow the order the error messages list. --date between is entry 4 of any, is,
    // before, after, between. --size less is entry 2 of any, more, less, between.
    EXPECT_EQ(form.m_nDateModeIndex, 4);
    EXPECT_TRUE(form.m_bDateAndTime);
    EXPECT_EQ(form.m_dtFromDate.m_nMonth, 2);
    EXPECT_EQ(form.m_dtFromDate.m_nDay, 29);
    EXPECT_EQ(form.m_dtFromTime.m_nHour, 8);
    EXPECT_EQ(form.m_dtFromTime.m_nMinute, 9);
    EXPECT_EQ(form.m_dtFromTime.m_nSecond, 10);
    EXPECT_EQ(form.m_dtToDate.m_nDay, 1);
    // --to accepts "T" between date and time as well as the space --from uses.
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
    // A later --type replaces an earlier one, and "all" turns the type filter back off.
    ASSERT_EQ(Parse({"--type", "*.doc", "--type", "all", "x"}, request), "");
    EXPECT_FALSE(request.m_form.m_bSpecifyType);
}

TEST(ParseFindArguments, SizeBetweenWithoutATopTakesFromPlusTenAsTheFormDoes) {
    FindRequest request;
    ASSERT_EQ(Parse({"--size", "between", "--size-from", "5", "x"}, request), "");
    // Without --size-to, "between" takes the top as from plus 10, so 5 gives 15. An explicit
    // --size-to is kept even when it comes before --size.
    EXPECT_EQ(request.m_form.m_nSizeToValue, 15);
    FindRequest given;
    ASSERT_EQ(Parse({"--size-to", "7", "--size", "between", "--size-from", "5", "x"}, given), "");
    EXPECT_EQ(given.m_form.m_nSizeToValue, 7);
}

TEST(ParseFindArguments, LocationsLoseTrailingSlashesAndRepeatsOnce) {
    FindRequest request;
    ASSERT_EQ(Parse({"/data/", "/data", "/", "//", "--", "--type", "-"}, request), "");
    // "/data/" becomes "/data", so the second "/data" is a repeat and is dropped. "/" stays as it
    // is, and "//" reduces to "/" and is dropped too. After "--", "--type" and "-" are plain
    // locations.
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

TEST(ParseFindArguments, TheReadAheadTakesFromNoneToSixtyFourThreads) {
    FindRequest plain, none, most;
    ASSERT_EQ(Parse({"x"}, plain), "");
    ASSERT_EQ(Parse({"--read-ahead", "0", "x"}, none), "");
    ASSERT_EQ(Parse({"--read-ahead=64", "x"}, most), "");
    // With no --read-ahead the walk uses 8 threads; values from 0 to 64 are taken.
    EXPECT_EQ(plain.m_walk.m_nReadAheadThreads, 8u);
    EXPECT_EQ(none.m_walk.m_nReadAheadThreads, 0u);
    EXPECT_EQ(most.m_walk.m_nReadAheadThreads, 64u);
}

TEST(ParseFindArguments, OnlyTypesThatCanMatchAreTaken) {
    // Taken: a star and a dot followed by a plain extension, an empty extension, or a single star.
    for (const char* pszType : {"*.doc", "*.*", "*.", "*.D-O_C"}) {
        FindRequest request;
        EXPECT_EQ(Parse({"--type", pszType, "x"}, request), "") << pszType;
    }
    // Refused with "can never match": a second dot, ? or [ ] wildcards, lists joined by ; or , and
    // stars inside or after the extension.
    for (const char* pszType : {"*.tar.gz", "*.t?t", "*.[ch]", "*.doc;*.txt", "*.doc,txt", "*.do*", "*.**"}) {
        FindRequest request;
        EXPECT_NE(Parse({"--type", pszType, "x"}, request).find("can never match"), std::string::npos)
            << pszType;
    }
}

TEST(ParseFindArguments, HelpIsNotedAndNeedsNoLocation) {
    FindRequest request;
    // --help alone succeeds with no location and only sets m_bHelp; the usage text is separate and
    // states that KB is 1024 bytes.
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

// Each message starts with the option's name and quotes the refused value. For a choice it then
// lists the accepted values in the order behind the form indexes.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFindArgumentsBad,
    testing::Values(
        BadCase{{"--stamp", "born"}, "--stamp: 'born' is not one of created, modified, accessed"},
        BadCase{{"--date=soon"}, "--date: 'soon' is not one of any, is, before, after, between"},
        BadCase{{"--precision", "hour"}, "--precision: 'hour' is not one of date, datetime"},
        BadCase{{"--size", "huge"}, "--size: 'huge' is not one of any, more, less, between"},
        BadCase{{"--unit", "kb"}, "--unit: 'kb' is not one of B, KB, MB, GB"},
        BadCase{{"--format", "json"}, "--format: 'json' is not one of table, tsv, csv, null"},
        BadCase{{"--size-from", "-1"}, "--size-from: '-1' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-to", "2147483648"},
                "--size-to: '2147483648' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-from", "1e3"}, "--size-from: '1e3' is not a whole number from 0 to 2147483647"},
        BadCase{{"--size-from", ""}, "--size-from: '' is not a whole number from 0 to 2147483647"},
        BadCase{{"--read-ahead", "65"}, "--read-ahead: '65' is not a whole number from 0 to 64"},
        BadCase{{"--read-ahead", "-1"}, "--read-ahead: '-1' is not a whole number from 0 to 64"},
        BadCase{{"--read-ahead", "two"}, "--read-ahead: 'two' is not a whole number from 0 to 64"},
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

TEST(ParseFindArguments, VersionIsNotedAndIsTheProjectsVersion) {
    FindRequest request;
    // An unknown option given along with --version causes no error.
    ASSERT_EQ(Parse({"--version", "--colour"}, request), "");
    EXPECT_TRUE(request.m_bVersion);
    EXPECT_EQ(FindVersionText(), std::string("vetusweep-cli ") + PROGRAM_VERSION + "\n");
    // Runs the built program with -V: it must exit 0, print the same version text on standard
    // output and write nothing on standard error.
    const ProcessResult result = RunProcess(VETUSWEEP_CLI, {"-V"});
    EXPECT_EQ(result.m_nExitCode, 0);
    EXPECT_EQ(result.m_strOut, FindVersionText());
    EXPECT_EQ(result.m_strErr, "");
}

TEST(ParseFindArguments, CanBeCalledAgainAfterAnError) {
    // Repeated three times so that state left by a failed parse cannot leak into the next call.
    // "-Lq" handles L before failing on q, yet the following "-x c" must still see follow-links
    // off.
    for (int i = 0; i < 3; ++i) {
        FindRequest bad;
        // Short options run together are read letter by letter, and the error names only the
        // letter refused.
        EXPECT_EQ(Parse({"a", "-Lq", "b"}, bad), "'-q' is not an option; see --help");
        FindRequest good;
        ASSERT_EQ(Parse({"-x", "c"}, good), "");
        EXPECT_EQ(good.m_arrLocations, std::vector<std::string>{"c"});
        EXPECT_FALSE(good.m_walk.m_bFollowLinks);
    }
}

// An argument list, and either the error it gives or, when that is empty, what it must fill in.
struct ArgumentCase {
    std::vector<std::string> m_arrArguments;
    std::string m_strError;
    std::function<void(const FindRequest&)> m_check;
};

// Lets the test framework print a case as its argument list; the struct also holds a
// std::function, which it cannot print.
void PrintTo(const ArgumentCase& argumentCase, std::ostream* pStream) {
    for (const std::string& strArgument : argumentCase.m_arrArguments) {
        *pStream << "[" << strArgument << "] ";
    }
}

class ParseFindArgumentsCase : public testing::TestWithParam<ArgumentCase> {};

TEST_P(ParseFindArgumentsCase, GivesTheRequestOrNamesTheArgument) {
    FindRequest request;
    const ArgumentCase& argumentCase = GetParam();
    ASSERT_EQ(Parse(argumentCase.m_arrArguments, request), argumentCase.m_strError);
    if (argumentCase.m_strError.empty()) {
        argumentCase.m_check(request);
    } else {
        // The error must begin with the argument it is about. It may start with "--option:", a
        // quoted "'-...", the short "-t:" or "-e:", or "give --" for the delete/trash clash.
        const std::string_view option = std::string_view(argumentCase.m_strError).substr(0, 2);
        EXPECT_TRUE(option == "--" || option == "'-" || option == "-t" || option == "-e" ||
                    argumentCase.m_strError.starts_with("give --"))
            << "the message does not start with the argument";
    }
}

// Good cases carry an empty error and a check. Bad cases carry a null check, which is never called
// because checks run only when the error is empty.
ArgumentCase Good(std::vector<std::string> arrArguments, std::function<void(const FindRequest&)> check) {
    return {std::move(arrArguments), "", std::move(check)};
}

ArgumentCase Bad(std::vector<std::string> arrArguments, std::string strError) {
    return {std::move(arrArguments), std::move(strError), nullptr};
}

void ExpectNullFormat(const FindRequest& request) {
    EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_NULL);
}

// Also checks that an older-than bound alone leaves the newer-than bound unset.
std::function<void(const FindRequest&)> ExpectOlderThan(std::int64_t nSeconds) {
    return [nSeconds](const FindRequest& request) {
        EXPECT_EQ(request.m_nOlderThanSeconds, nSeconds);
        EXPECT_EQ(request.m_nNewerThanSeconds, FindRequest::NO_AGE);
    };
}

std::function<void(const FindRequest&)> ExpectLocations(std::vector<std::string> arrLocations) {
    return [arrLocations](const FindRequest& request) { EXPECT_EQ(request.m_arrLocations, arrLocations); };
}

const std::string NOT_AN_AGE =
    "' is not an age: a whole number above 0 followed by s, m, h, d or w, such as 30d";
// 9223372036854775807 is the largest signed 64-bit value, the most seconds an age can hold.
const std::string TOO_LONG = "' is too long an age: at most 9223372036854775807 seconds";
const std::string NOT_A_PATTERN =
    "' is not a name pattern: give one file or folder name, without '/', such as '.git' or '*.keep'";

INSTANTIATE_TEST_SUITE_P(
    Cases, ParseFindArgumentsCase,
    testing::Values(
        // A value after "=" or as the next argument, the short forms, and letters run together.
        Good({"--format=null", "x"}, ExpectNullFormat), Good({"--format", "null", "x"}, ExpectNullFormat),
        Good({"-f", "null", "x"}, ExpectNullFormat), Good({"-fnull", "x"}, ExpectNullFormat),
        Good({"-0", "x"}, ExpectNullFormat), Good({"x", "-0"}, ExpectNullFormat),
        Good({"-0", "--format", "tsv", "x"},
             [](const FindRequest& request) { EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_TSV); }),
        Good({"-t", "*.log", "x"},
             [](const FindRequest& request) { EXPECT_EQ(request.m_form.m_strPattern, "*.log"); }),
        Good({"-t*.log", "x"},
             [](const FindRequest& request) { EXPECT_EQ(request.m_form.m_strPattern, "*.log"); }),
        Good({"-Lx0y", "x"},
             [](const FindRequest& request) {
                 EXPECT_TRUE(request.m_walk.m_bFollowLinks && request.m_walk.m_bOneFileSystem &&
                             request.m_bYes);
                 EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_NULL);
             }),
        Good({"--fol", "--one", "x"},
             [](const FindRequest& request) {
                 EXPECT_TRUE(request.m_walk.m_bFollowLinks && request.m_walk.m_bOneFileSystem);
             }),
        Good({"--time-format=iso", "x"},
             [](const FindRequest& request) { EXPECT_EQ(request.m_nTimeFormat, FindRequest::TIME_ISO); }),
        Good({"--time-format", "local", "x"},
             [](const FindRequest& request) { EXPECT_EQ(request.m_nTimeFormat, FindRequest::TIME_LOCAL); }),
        Good({"x"},
             [](const FindRequest& request) {
                 EXPECT_EQ(request.m_nTimeFormat, FindRequest::TIME_LOCAL);
                 EXPECT_EQ(request.m_nOlderThanSeconds, FindRequest::NO_AGE);
                 EXPECT_EQ(request.m_nNewerThanSeconds, FindRequest::NO_AGE);
                 EXPECT_TRUE(request.m_walk.m_arrExcludedNames.empty());
                 EXPECT_FALSE(request.m_bTrash || request.m_bDelete || request.m_bYes || request.m_bVersion);
             }),
        // Locations mix with options; "--" ends the options; "-" alone is a location.
        Good({"a", "-t", "*.c", "b", "--", "-c", "--help"}, ExpectLocations({"a", "b", "-c", "--help"})),
        Good({"-", "-0", "--", "-0"},
             [](const FindRequest& request) {
                 EXPECT_EQ(request.m_arrLocations, (std::vector<std::string>{"-", "-0"}));
                 EXPECT_EQ(request.m_nFormat, FindRequest::FORMAT_NULL);
             }),
        // Ages: each unit, the smallest, and the largest that fit.
        Good({"--older-than", "90s", "x"}, ExpectOlderThan(90)),
        Good({"--older-than=1s", "x"}, ExpectOlderThan(1)),
        Good({"--older-than=2m", "x"}, ExpectOlderThan(120)),
        Good({"--older-than=12h", "x"}, ExpectOlderThan(43200)),
        Good({"--older-than=30d", "x"}, ExpectOlderThan(2592000)),
        Good({"--older-than=2w", "x"}, ExpectOlderThan(1209600)),
        Good({"--older-than=007d", "x"}, ExpectOlderThan(604800)),
        Good({"--older-than=9223372036854775807s", "x"}, ExpectOlderThan(9223372036854775807)),
        Good({"--older-than=15250284452471w", "x"}, ExpectOlderThan(15250284452471 * 604800)),
        Good({"--newer-than", "90d", "--older-than", "30d", "--date", "any", "x"},
             [](const FindRequest& request) {
                 EXPECT_EQ(request.m_nNewerThanSeconds, 90 * 86400);
                 EXPECT_EQ(request.m_nOlderThanSeconds, 30 * 86400);
             }),
        Good({"--newer-than=1h", "x"},
             [](const FindRequest& request) {
                 EXPECT_EQ(request.m_nNewerThanSeconds, 3600);
                 EXPECT_EQ(request.m_nOlderThanSeconds, FindRequest::NO_AGE);
             }),
        Good({"-e", ".git", "--exclude=*.keep", "x", "--exclude", "node_modules", "-e*~"},
             [](const FindRequest& request) {
                 EXPECT_EQ(request.m_walk.m_arrExcludedNames,
                           (std::vector<std::string>{".git", "*.keep", "node_modules", "*~"}));
             }),
        Good({"--trash", "-y", "x"},
             [](const FindRequest& request) {
                 EXPECT_TRUE(request.m_bTrash && request.m_bYes);
                 EXPECT_FALSE(request.m_bDelete);
             }),
        Good({"--delete", "--yes", "x"},
             [](const FindRequest& request) {
                 EXPECT_TRUE(request.m_bDelete && request.m_bYes && !request.m_bTrash);
             }),
        Good({"-V"}, [](const FindRequest& request) { EXPECT_TRUE(request.m_bVersion); }),
        Good({"-h"}, [](const FindRequest& request) { EXPECT_TRUE(request.m_bHelp); }),
        // Ages refused.
        Bad({"--older-than", "30"}, "--older-than: '30" + NOT_AN_AGE),
        Bad({"--older-than=0d"}, "--older-than: '0d" + NOT_AN_AGE),
        Bad({"--older-than", "-5d"}, "--older-than: '-5d" + NOT_AN_AGE),
        Bad({"--older-than", "+5d"}, "--older-than: '+5d" + NOT_AN_AGE),
        Bad({"--older-than", "5y"}, "--older-than: '5y" + NOT_AN_AGE),
        Bad({"--older-than", "5D"}, "--older-than: '5D" + NOT_AN_AGE),
        Bad({"--older-than", "5dd"}, "--older-than: '5dd" + NOT_AN_AGE),
        Bad({"--older-than", "1.5d"}, "--older-than: '1.5d" + NOT_AN_AGE),
        Bad({"--older-than", "5 d"}, "--older-than: '5 d" + NOT_AN_AGE),
        Bad({"--older-than", "d"}, "--older-than: 'd" + NOT_AN_AGE),
        Bad({"--newer-than", ""}, "--newer-than: '" + NOT_AN_AGE),
        Bad({"--newer-than", "9223372036854775808s"}, "--newer-than: '9223372036854775808s" + TOO_LONG),
        Bad({"--older-than", "15250284452472w"}, "--older-than: '15250284452472w" + TOO_LONG),
        Bad({"--older-than", "99999999999999999999999d"},
            "--older-than: '99999999999999999999999d" + TOO_LONG),
        Bad({"--older-than"}, "--older-than: needs a value"),
        Bad({"--older-than=30d", "--date", "before"},
            "--older-than: cannot be combined with --date; give one"),
        Bad({"--date=is", "--newer-than=1d"}, "--newer-than: cannot be combined with --date; give one"),
        Bad({"--older-than=30d", "--newer-than=30d"},
            "--newer-than: '30d' must be a longer age than --older-than '30d', or no file can match"),
        Bad({"--older-than=30d", "--newer-than=1w"},
            "--newer-than: '1w' must be a longer age than --older-than '30d', or no file can match"),
        // Other values refused.
        Bad({"--exclude", ""}, "--exclude: '" + NOT_A_PATTERN),
        Bad({"-e", "a/b"}, "--exclude: 'a/b" + NOT_A_PATTERN),
        Bad({"--exclude=/"}, "--exclude: '/" + NOT_A_PATTERN),
        Bad({"--trash", "x", "--delete"}, "give --delete or --trash, not both"),
        Bad({"-f", "xml"}, "--format: 'xml' is not one of table, tsv, csv, null"),
        Bad({"--time-format", "utc"}, "--time-format: 'utc' is not one of local, iso"),
        // Options refused as options.
        Bad({"x", "-t"}, "-t: needs a value"), Bad({"-Le"}, "-e: needs a value"),
        Bad({"--exclude"}, "--exclude: needs a value"), Bad({"--exc"}, "--exclude: needs a value"),
        Bad({"-q"}, "'-q' is not an option; see --help"), Bad({"-Lq"}, "'-q' is not an option; see --help"),
        Bad({"--yes=no"}, "--yes: takes no value"), Bad({"--help=me"}, "--help: takes no value"),
        Bad({"--si", "1"}, "'--si' is ambiguous: it could be --size, --size-from, --size-to"),
        Bad({"--colour=red"}, "'--colour=red' is not an option; see --help"),
        Bad({"--null"}, "'--null' is not an option; see --help")));

} // namespace
