/*
 * Moves each form value between its Qt control and the member that mirrors it, with bIn picking
 * the direction; text passes through the file-name encoding, and numbers are parsed from the start
 * of the edit's text.
 */
#include "ui/search/DataExchange.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFile>
#include <QLineEdit>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// At most this much of an edit's text is read for a number.
constexpr int MAX_NUMBER_TEXT = 63;

// The number at the start of the text as "%d" reads it: blanks, a sign, digits; nothing without digits.
bool ReadInteger(const QString& strText, std::int32_t& nValue) {
    // Only Latin-1 bytes reach strtol; a character outside Latin-1 becomes '?' and ends the number
    // there.
    const QByteArray text = strText.left(MAX_NUMBER_TEXT).toLatin1();
    char* pEnd = nullptr;
    errno = 0;
    const long nRead = std::strtol(text.constData(), &pEnd, 10);
    // strtol leaves pEnd at the start when no digits follow the blanks and sign, as for "abc" or
    // "-".
    if (pEnd == text.constData()) {
        return false;
    }
    // long may be wider than 32 bits, so the value is clamped: "99999999999" reads as INT_MAX.
    nValue = static_cast<std::int32_t>(nRead < INT_MIN ? INT_MIN : nRead > INT_MAX ? INT_MAX : nRead);
    return true;
}

} // namespace

void ExchangeCheck(bool bIn, QAbstractButton& button, bool& bValue) {
    if (bIn) {
        bValue = button.isChecked();
    } else {
        button.setChecked(bValue);
    }
}

void ExchangeText(bool bIn, QLineEdit& edit, std::string& strValue) {
    if (bIn) {
        strValue = QFile::encodeName(edit.text()).toStdString();
    } else {
        edit.setText(QFile::decodeName(QByteArray::fromStdString(strValue)));
    }
}

void ExchangeDateTime(bool bIn, QDateTimeEdit& edit, QDateTime& dtValue) {
    if (bIn) {
        dtValue = edit.dateTime();
    } else {
        edit.setDateTime(dtValue);
    }
}

void ExchangeChoiceText(bool bIn, QComboBox& list, QString& strValue) {
    if (bIn) {
        strValue = list.currentText();
    } else if (const int nIndex = list.findText(strValue); nIndex >= 0) {
        list.setCurrentIndex(nIndex);
    }
}

void ExchangeInteger(bool bIn, QLineEdit& edit, std::int32_t& nValue) {
    if (!bIn) {
        edit.setText(QString::number(nValue));
    } else if (!ReadInteger(edit.text(), nValue)) {
        // Only a failed read is written back; "12ab" keeps its text while nValue becomes 12.
        nValue = 0;
        edit.setText(QStringLiteral("0"));
    }
}
