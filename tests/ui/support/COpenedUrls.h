#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

// Takes the place of the desktop while it lives: records every https, http and file address the
// program asks the desktop to open, in order, and opens none.
class COpenedUrls final : public QObject {
    Q_OBJECT

public:
    COpenedUrls();
    ~COpenedUrls() override;

    const std::vector<QUrl>& Urls() const { return m_arrUrls; }

public slots:
    void Open(const QUrl& url);

private:
    std::vector<QUrl> m_arrUrls;
};
