#pragma once

#include <QString>
#include <cstdint>
#include <string>

class QAbstractButton;
class QComboBox;
class QDateTime;
class QDateTimeEdit;
class QLineEdit;

// Copies between a control and the member that mirrors it: with bIn from the control into the member,
// else from the member into the control.
void ExchangeCheck(bool bIn, QAbstractButton& button, bool& bValue);
// The edit's text as the file system spells it.
void ExchangeText(bool bIn, QLineEdit& edit, std::string& strValue);
void ExchangeDateTime(bool bIn, QDateTimeEdit& edit, QDateTime& dtValue);
// The chosen item's text; writing one that is no item's chooses nothing new.
void ExchangeChoiceText(bool bIn, QComboBox& list, QString& strValue);
// A number read the way "%d" reads the text's start; a text without one reads as 0, and the edit then
// shows "0" instead. No box is ever shown.
void ExchangeInteger(bool bIn, QLineEdit& edit, std::int32_t& nValue);
