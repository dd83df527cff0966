#pragma once

#include <QString>

class QDateTimeEdit;
class QRect;
class QLocale;

// The date format picker shows for locale: the locale's long format as it can be typed into, or, where
// some month's date would not fit the picker's text field, the same with abbreviated month names, and
// last the locale's short format.
QString FittingDateFormat(const QDateTimeEdit& picker, const QLocale& locale);
// Where the picker shows its text, beside its buttons.
QRect DatePickerTextRect(const QDateTimeEdit& picker);
