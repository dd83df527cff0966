#pragma once

#include <QObject>
#include <QUrl>
#include <vector>

// Takes the place of the desktop for file: URLs the program asks it to open, for the recorder's life, and
// writes each one down instead of opening it.
class UrlOpenRecorder final : public QObject {
    Q_OBJECT

public:
    UrlOpenRecorder();
    ~UrlOpenRecorder() override;

    const std::vector<QUrl>& Opened() const { return m_arrOpened; }

public slots:
    void Open(const QUrl& url);

private:
    std::vector<QUrl> m_arrOpened;
};
