#pragma once
// Stands in for the desktop's default application and file manager while it lives: keeps the
// addresses of the "file:" links the program asks the desktop to open, and opens nothing.

#include <QList>
#include <QObject>
#include <QUrl>

namespace vm::test {

class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    OpenedUrls();
    ~OpenedUrls() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);
};

} // namespace vm::test
