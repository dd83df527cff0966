#pragma once

#include <QString>

// One entry of the tray menu, with what painting it needs to know.
struct CTrayMenuItem final {
    bool m_bBanner = false;
    QString m_strText;
    bool m_bHasIcon = false;
    // The picture's resource id, 0 for none.
    int m_nIconBitmap = 0;
    bool m_bSeparator = false;
    bool m_bProductEntry = false;
    // What choosing the entry does; 0 for a separator.
    int m_nCommand = 0;
};
