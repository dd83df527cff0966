/*
 * Checks TypableDateFormat against the long date formats of several locales. Each case first
 * asserts the long format this Qt build gives for the locale, so a change in locale data fails
 * plainly instead of quietly testing other input. It then expects that format with the weekday and
 * the separators joined to it removed.
 */
#include "ui/search/TypableDateFormat.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Plain C strings let the cases be listed as aggregates. Formats that are not ASCII are stored as
// UTF-8 and read with fromUtf8.
struct FormatCase {
    const char* m_pszLocale;
    // The locale's long format, with this Qt's locale data, and the format the pickers use.
    const char* m_pszLong;
    const char* m_pszTypable;
};

class TypableDateFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(TypableDateFormatTest, DropsTheWeekdayWithItsJoinersAndKeepsTheRest) {
    const QLocale locale(QString::fromLatin1(GetParam().m_pszLocale));
    // This is ASSERT rather than EXPECT, because with another long format the typable expectation
    // no longer applies.
    ASSERT_EQ(locale.dateFormat(QLocale::LongFormat), QString::fromUtf8(GetParam().m_pszLong));
    EXPECT_EQ(TypableDateFormat(locale), QString::fromUtf8(GetParam().m_pszTypable));
}

// The weekday first, last, after a quoted text and inside literal text.
INSTANTIATE_TEST_SUITE_P(
    Locales, TypableDateFormatTest,
    testing::Values(FormatCase{"C", "dddd, d MMMM yyyy", "d MMMM yyyy"},
                    FormatCase{"en_US", "dddd, MMMM d, yyyy", "MMMM d, yyyy"},
                    FormatCase{"de_DE", "dddd, d. MMMM yyyy", "d. MMMM yyyy"},
                    FormatCase{"fr_FR", "dddd d MMMM yyyy", "d MMMM yyyy"},
                    FormatCase{"es_ES", "dddd, d 'de' MMMM 'de' yyyy", "d 'de' MMMM 'de' yyyy"},
                    FormatCase{"ru_RU", "dddd, d MMMM yyyy 'г'.", "d MMMM yyyy 'г'."},
                    FormatCase{"ja_JP", "yyyy年M月d日dddd", "yyyy年M月d日"},
                    FormatCase{"ko_KR", "yyyy년 M월 d일 dddd", "yyyy년 M월 d일"},
                    FormatCase{"hu_HU", "yyyy. MMMM d., dddd", "yyyy. MMMM d."}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.m_pszLocale); });

} // namespace
