#pragma once

#include <QString>
#include <string>

// A text of the engine for a widget. Such texts may hold file names, which are bytes: they are shown as
// the system decodes names.
QString EngineText(const std::string& strText);
