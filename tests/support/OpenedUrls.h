#pragma once
// Stands in for the desktop's default application and file manager while it lives: keeps the
// addresses the program asks the desktop to open ("file:" links unless other schemes are
// named), and opens nothing.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace vm::test {

class OpenedUrls : public QObject
{
    Q_OBJECT

public:
    explicit OpenedUrls(const QStringList &schemes = {QStringLiteral("file")});
    ~OpenedUrls() override;

    QList<QUrl> urls;

public slots:
    void open(const QUrl &url);

private:
    QStringList m_schemes;
};

} // namespace vm::test
