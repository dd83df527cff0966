/*
 * Picks the date format a picker shows by measuring candidates against the width its style gives
 * the edit field: the long format first, then abbreviated months, then the locale's short format.
 */
#include "ui/search/DatePickerFormat.h"

#include "ui/search/TypableDateFormat.h"

#include <QDateTimeEdit>
#include <QLocale>
#include <QStyleOptionSpinBox>

namespace {

// Month names differ in length, and so do the days of the month in some scripts: every month's last
// two-digit day is tried.
bool FitsEveryDate(const QDateTimeEdit& picker, const QLocale& locale, const QString& strFormat, int nRoom) {
    for (int nMonth = 1; nMonth <= 12; ++nMonth) {
        // Day 28 exists in every month and year 2000 has four digits, so every month name is
        // measured with a two-digit day.
        const QDate date(2000, nMonth, 28);
        if (picker.fontMetrics().horizontalAdvance(locale.toString(date, strFormat)) > nRoom) {
            return false;
        }
    }
    return true;
}

} // namespace

QRect DatePickerTextRect(const QDateTimeEdit& picker) {
    QStyleOptionSpinBox option;
    option.initFrom(&picker);
    // The option copies the picker's frame and button setting, so the style takes away the same
    // room it paints them in.
    option.frame = true;
    option.buttonSymbols = picker.buttonSymbols();
    option.subControls =
        QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    return picker.style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxEditField, &picker);
}

QString FittingDateFormat(const QDateTimeEdit& picker, const QLocale& locale) {
    const int nRoom = DatePickerTextRect(picker).width();
    const QString strLong = TypableDateFormat(locale);
    QString strAbbreviated = strLong;
    strAbbreviated.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    for (const QString& strFormat : {strLong, strAbbreviated}) {
        if (FitsEveryDate(picker, locale, strFormat, nRoom)) {
            return strFormat;
        }
    }
    // Reached when neither candidate fits; the short format is not measured.
    return locale.dateFormat(QLocale::ShortFormat);
}
