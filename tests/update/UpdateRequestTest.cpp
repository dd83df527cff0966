/*
 * Checks that ComposeUpdateRequest builds the request byte for byte from a web host, and that
 * CurrentUpdateSettings reads each update environment variable over its built-in value. The
 * settings fixture clears all six variables, so that each test begins from the built-in values.
 * Unusable values are shown to leave the built-in value in place.
 */
#include "update/UpdateRequest.h"

#include "EnvironmentScope.h"
#include "update/UpdateSettings.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Reads the expected request bytes in binary so that CR LF survives; an unreadable file yields an
// empty string.
std::string GoldenRequest() {
    std::ifstream in(std::string(VETUSWEEP_UPDATE_TEST_DATA) + "/request.http", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(UpdateRequestTest, TheRequestIsTheFiveStringsByteForByte) {
    const std::string strGolden = GoldenRequest();
    // Guards against an empty golden file, which would otherwise turn a missing file into a
    // misleading mismatch.
    ASSERT_FALSE(strGolden.empty());
    EXPECT_EQ(ComposeUpdateRequest("www.quimbly.example"), strGolden);
}

TEST(UpdateRequestTest, TheWebHostNamesTheUrlAndTheHostHeader) {
    // The web host appears twice, once in the absolute URL and once in the Host header, and the
    // request ends with a blank CR LF line.
    EXPECT_EQ(ComposeUpdateRequest("h.test"),
              "GET http://h.test/www/download/veltrumsweepcascader/Version.Txt HTTP/1.0\r\n"
              "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "User-Agent: Mozilla/4.0\r\n"
              "Host: h.test\r\n"
              "Pragma: no-cache\r\n\r\n");
}

class UpdateSettingsTest : public testing::Test {
protected:
    EnvironmentScope m_host{"VETUSWEEP_UPDATE_HOST", std::nullopt};
    EnvironmentScope m_webHost{"VETUSWEEP_UPDATE_WEB_HOST", std::nullopt};
    EnvironmentScope m_maker{"VETUSWEEP_UPDATE_MAKER_ADDRESS", std::nullopt};
    EnvironmentScope m_port{"VETUSWEEP_UPDATE_PORT", std::nullopt};
    EnvironmentScope m_silence{"VETUSWEEP_UPDATE_SILENCE_MS", std::nullopt};
    EnvironmentScope m_deadline{"VETUSWEEP_UPDATE_DEADLINE_MS", std::nullopt};
};

TEST_F(UpdateSettingsTest, TheBuiltInSettings) {
    const UpdateSettings settings = CurrentUpdateSettings();
    EXPECT_EQ(settings.m_strServerHost, "update.quimbly.example");
    EXPECT_EQ(settings.m_strWebHost, "www.quimbly.example");
    EXPECT_EQ(settings.m_strMakerAddress, "http://www.quimbly.example");
    EXPECT_EQ(settings.m_nPort, 80);
    EXPECT_EQ(settings.m_silenceLimit, std::chrono::seconds(30));
    EXPECT_EQ(settings.m_deadline, std::chrono::seconds(60));
    // The built-in web host must produce exactly the golden request.
    EXPECT_EQ(ComposeUpdateRequest(settings.m_strWebHost), GoldenRequest());
}

TEST_F(UpdateSettingsTest, EnvironmentVariablesOverrideEach) {
    EnvironmentScope host("VETUSWEEP_UPDATE_HOST", "127.0.0.1");
    EnvironmentScope webHost("VETUSWEEP_UPDATE_WEB_HOST", "web.test");
    EnvironmentScope maker("VETUSWEEP_UPDATE_MAKER_ADDRESS", "http://maker.test/");
    EnvironmentScope port("VETUSWEEP_UPDATE_PORT", "8080");
    EnvironmentScope silence("VETUSWEEP_UPDATE_SILENCE_MS", "250");
    // 3600000 ms is one hour, the largest deadline accepted here, since 3600001 is rejected below.
    EnvironmentScope deadline("VETUSWEEP_UPDATE_DEADLINE_MS", "3600000");
    const UpdateSettings settings = CurrentUpdateSettings();
    EXPECT_EQ(settings.m_strServerHost, "127.0.0.1");
    EXPECT_EQ(settings.m_strWebHost, "web.test");
    EXPECT_EQ(settings.m_strMakerAddress, "http://maker.test/");
    EXPECT_EQ(settings.m_nPort, 8080);
    EXPECT_EQ(settings.m_silenceLimit, std::chrono::milliseconds(250));
    EXPECT_EQ(settings.m_deadline, std::chrono::hours(1));
}

TEST_F(UpdateSettingsTest, UnusableValuesLeaveTheBuiltInOnes) {
    // Empty, zero, above 65535, negative, trailing or leading characters, and non-numeric text
    // each leave port 80.
    for (const char* pszValue : {"", "0", "65536", "-1", "80x", " 81", "port"}) {
        EnvironmentScope port("VETUSWEEP_UPDATE_PORT", pszValue);
        EXPECT_EQ(CurrentUpdateSettings().m_nPort, 80) << pszValue;
    }
    // The same values are checked for both timers; 3600001 is just over the one-hour limit.
    for (const char* pszValue : {"", "0", "3600001", "1s"}) {
        EnvironmentScope silence("VETUSWEEP_UPDATE_SILENCE_MS", pszValue);
        EXPECT_EQ(CurrentUpdateSettings().m_silenceLimit, std::chrono::seconds(30)) << pszValue;
        // The silence scope is still set while the deadline is checked, so each field is read only
        // from its own variable.
        EnvironmentScope deadline("VETUSWEEP_UPDATE_DEADLINE_MS", pszValue);
        EXPECT_EQ(CurrentUpdateSettings().m_deadline, std::chrono::seconds(60)) << pszValue;
    }
    // An empty host also leaves the built-in server host.
    EnvironmentScope host("VETUSWEEP_UPDATE_HOST", "");
    EXPECT_EQ(CurrentUpdateSettings().m_strServerHost, "update.quimbly.example");
}

} // namespace
