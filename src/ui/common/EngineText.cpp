/*
 * Turns engine byte strings into widget text, decoding them as file names.
 */
#include "ui/common/EngineText.h"

#include <QFile>

QString EngineText(const std::string& strText) {
    return QFile::decodeName(QByteArray::fromStdString(strText));
}
