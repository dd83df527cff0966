/*
 * Checks LowerCaseText and EqualsIgnoringCase on ASCII, Latin and Cyrillic letters, on invalid
 * UTF-8 bytes and on empty text.
 */
#include "platform/TextCase.h"

#include <gtest/gtest.h>

namespace {

TEST(LowerCaseText, MapsEveryUtf8LetterAndKeepsOtherBytes) {
    EXPECT_EQ(LowerCaseText("PDF"), "pdf");
    EXPECT_EQ(LowerCaseText("ÄÖÜ"), "äöü");
    EXPECT_EQ(LowerCaseText("ДОК"), "док");
    // The literal is split because "\xffB" would be read as one hex escape, B being a hex digit.
    EXPECT_EQ(LowerCaseText("A\xff"
                            "B"),
              "a\xff"
              "b");
    EXPECT_EQ(LowerCaseText("\xc3"), "\xc3") << "a cut-off sequence stays as it is";
    EXPECT_EQ(LowerCaseText("\xc0\xaf"), "\xc0\xaf") << "an overlong form is no character";
    EXPECT_EQ(LowerCaseText(""), "");
}

TEST(EqualsIgnoringCase, ComparesWholeTexts) {
    EXPECT_TRUE(EqualsIgnoringCase("doc", "DOC"));
    EXPECT_TRUE(EqualsIgnoringCase("ärz", "ÄRZ"));
    EXPECT_FALSE(EqualsIgnoringCase("doc", "docx"));
    EXPECT_FALSE(EqualsIgnoringCase("doc", "do"));
    EXPECT_TRUE(EqualsIgnoringCase("", ""));
}

} // namespace
