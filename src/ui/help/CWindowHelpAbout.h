#pragma once

#include "ui/common/CPage.h"

#include <QPixmap>

class QLabel;

// The About page: the program's name and version, a link to the product web site that opens in the
// browser, an empty note, and the program's picture.
class CWindowHelpAbout final : public CPage {
    Q_OBJECT

public:
    static constexpr int IDD = 130;
    static constexpr int ID_TITLE = 550;
    static constexpr int ID_VERSION = 551;
    static constexpr int ID_WEB_SITE = 552;
    static constexpr int ID_NOTE = 553;
    static constexpr int IDB_PICTURE = 116;
    // Where the picture's top-left corner is painted at the reference font; it moves with the texts above.
    static constexpr QPoint PICTURE_AT{100, 150};

    explicit CWindowHelpAbout(QWidget* pParent);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;

private:
    void CreateControls();

    QLabel* m_pWebSite = nullptr;
    QPixmap m_picture;
};
