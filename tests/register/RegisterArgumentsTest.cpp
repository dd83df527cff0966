/*
 * Table-driven tests of ParseRegisterArguments: each case gives a command line and either the
 * expected paths or the exact error text. The function returns an empty string on success and
 * fills the RegisterRequest; on failure it returns the message.
 */
#include "RegisterArguments.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

// One accepted command line with the install folder and launcher file it must yield.
struct AcceptedCase {
    std::vector<std::string> m_arrArguments;
    std::string m_strInstallLocation;
    std::string m_strLauncherFile;
};

class RegisterArgumentsAccepted : public testing::TestWithParam<AcceptedCase> {};

// An empty return means the arguments were accepted.
TEST_P(RegisterArgumentsAccepted, GiveAbsolutePathsAndAFolderEndingWithSlash) {
    RegisterRequest request;
    ASSERT_EQ(ParseRegisterArguments(GetParam().m_arrArguments, request), "");
    EXPECT_EQ(request.m_strInstallLocation, GetParam().m_strInstallLocation);
    EXPECT_EQ(request.m_strLauncherFile, GetParam().m_strLauncherFile);
}

// Computed when the tests are loaded; relative arguments are resolved against the working
// directory when they are parsed, so the two must agree.
const std::string CURRENT = std::filesystem::current_path().string();

// Options work both as separate words and with "=", in any order. A value split at the first "="
// keeps later ones ("/opt/x=y"). Dot and dot-dot parts are folded out ("/d/../e" gives "/e"), and
// only the install location gains a trailing slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterArgumentsAccepted,
    testing::Values(
        AcceptedCase{
            {"--install-location", "/opt/v", "--launcher-file", "/d/v.desktop"}, "/opt/v/", "/d/v.desktop"},
        AcceptedCase{
            {"--launcher-file=/d/v.desktop", "--install-location=/opt/a b/"}, "/opt/a b/", "/d/v.desktop"},
        AcceptedCase{
            {"--install-location=/opt/x=y", "--launcher-file", "/d/v.desktop"}, "/opt/x=y/", "/d/v.desktop"},
        AcceptedCase{{"--install-location", "/opt/./v/../w", "--launcher-file", "/d/../e/v.desktop"},
                     "/opt/w/",
                     "/e/v.desktop"},
        AcceptedCase{{"--install-location", "v", "--launcher-file", "apps/v.desktop"},
                     CURRENT + "/v/",
                     CURRENT + "/apps/v.desktop"}));

struct RefusedCase {
    std::vector<std::string> m_arrArguments;
    std::string m_strError;
};

class RegisterArgumentsRefused : public testing::TestWithParam<RefusedCase> {};

// A refused command line must leave the request as it was, as the preset "kept" shows.
TEST_P(RegisterArgumentsRefused, SayWhatIsWrongAndLeaveTheRequest) {
    RegisterRequest request;
    request.m_strInstallLocation = "kept";
    EXPECT_EQ(ParseRegisterArguments(GetParam().m_arrArguments, request), GetParam().m_strError);
    EXPECT_EQ(request.m_strInstallLocation, "kept");
}

// Refused: each option missing, one given twice even in mixed forms, a trailing option with no
// value, "=" with an empty value, an unknown option or a bare word, and a launcher path ending in
// a slash.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegisterArgumentsRefused,
    testing::Values(
        RefusedCase{{}, "--install-location is missing"},
        RefusedCase{{"--install-location", "/opt/v"}, "--launcher-file is missing"},
        RefusedCase{{"--install-location", "/a", "--install-location=/b", "--launcher-file=/l"},
                    "--install-location is given twice"},
        RefusedCase{{"--install-location", "/a", "--launcher-file"}, "--launcher-file needs a value"},
        RefusedCase{{"--install-location=", "--launcher-file=/l"}, "--install-location needs a value"},
        RefusedCase{{"--prefix", "/a"}, "unknown argument '--prefix'"},
        RefusedCase{{"/opt/v"}, "unknown argument '/opt/v'"},
        RefusedCase{{"--install-location", "/a", "--launcher-file", "/apps/"},
                    "--launcher-file names a folder, not a file"}));

} // namespace
