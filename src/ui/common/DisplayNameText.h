#pragma once

#include "app/DisplayName.h"

#include <QString>

// The program's display name as the windows show it.
inline QString DisplayNameText() {
    return QString::fromUtf8(DISPLAY_NAME);
}
