#pragma once

#include <QString>

class QLocale;

// The locale's long date format as a date picker can be typed into: without the weekday, which typing
// cannot set and which made a typed year read "0000". Every locale's long format has a four-digit year.
QString TypableDateFormat(const QLocale& locale);
