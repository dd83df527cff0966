/*
 * Removes the weekday from the locale's long date format: the format is split into runs, each
 * weekday run is dropped, and the separator left beside it is trimmed.
 */
#include "ui/search/TypableDateFormat.h"

#include <QLocale>
#include <QStringList>

namespace {

bool IsFieldLetter(QChar ch) {
    return (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ||
           (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'));
}

// What joins the weekday to the date, and goes with it.
bool IsJoiner(QChar ch) {
    return ch == QLatin1Char(' ') || ch == QLatin1Char(',') || ch == QChar(0x3001);
}

// The format in runs: one field letter repeated, a quoted text, or other characters.
QStringList FormatRuns(const QString& strFormat) {
    QStringList arrRuns;
    for (qsizetype i = 0; i < strFormat.size();) {
        const QChar ch = strFormat[i];
        qsizetype nEnd = i + 1;
        // A quote with no closing quote takes the rest of the format as one run.
        if (ch == QLatin1Char('\'')) {
            const qsizetype nClose = strFormat.indexOf(QLatin1Char('\''), i + 1);
            nEnd = nClose < 0 ? strFormat.size() : nClose + 1;
        } else if (IsFieldLetter(ch)) {
            while (nEnd < strFormat.size() && strFormat[nEnd] == ch) {
                ++nEnd;
            }
        } else {
            // Other characters run until the next field letter or quote, so ", " between two
            // fields is one run.
            while (nEnd < strFormat.size() && !IsFieldLetter(strFormat[nEnd]) &&
                   strFormat[nEnd] != QLatin1Char('\'')) {
                ++nEnd;
            }
        }
        arrRuns.append(strFormat.mid(i, nEnd - i));
        i = nEnd;
    }
    return arrRuns;
}

bool IsPlainText(const QString& strRun) {
    return !strRun.isEmpty() && !IsFieldLetter(strRun.front()) && strRun.front() != QLatin1Char('\'');
}

} // namespace

QString TypableDateFormat(const QLocale& locale) {
    QStringList arrRuns = FormatRuns(locale.dateFormat(QLocale::LongFormat));
    for (qsizetype i = 0; i < arrRuns.size(); ++i) {
        // Only the three- and four-letter day runs are weekdays; "d" and "dd" are the day of the
        // month.
        if (arrRuns[i] != QLatin1String("ddd") && arrRuns[i] != QLatin1String("dddd")) {
            continue;
        }
        arrRuns.removeAt(i);
        // After removeAt, i points at the next run, so a leading weekday, as in "dddd, d MMMM
        // yyyy", loses the ", " after it.
        if (i < arrRuns.size() && IsPlainText(arrRuns[i])) {
            QString& strAfter = arrRuns[i];
            while (!strAfter.isEmpty() && IsJoiner(strAfter.front())) {
                strAfter.remove(0, 1);
            }
        } else if (i == arrRuns.size() && i > 0 && IsPlainText(arrRuns[i - 1])) {
            QString& strBefore = arrRuns[i - 1];
            while (!strBefore.isEmpty() && IsJoiner(strBefore.back())) {
                strBefore.chop(1);
            }
        }
    }
    return arrRuns.join(QString());
}
