#pragma once
// The strip along the top of the main window that says a newer version is published, with a
// button to the product page and one to dismiss it.

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;

namespace vm {

class UpdateAvailableBanner : public QWidget
{
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl &)>;

    // appStorePage is this build's product page (never an address from the lookup's answer);
    // without an opener the desktop's browser opens it.
    UpdateAvailableBanner(const QString &version, std::optional<QUrl> appStorePage, std::function<void()> onDismiss,
                          UrlOpener opener = {}, QWidget *parent = nullptr);

    // "Velmarind <version> is available."
    static QString message(const QString &version);

    const QString &version() const { return m_version; }

    // "Open Download Page": opens the product page, then dismisses.
    void openAppStore();
    // The "xmark" button.
    void dismiss();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QString m_version;
    std::optional<QUrl> m_appStorePage;
    std::function<void()> m_onDismiss;
    UrlOpener m_opener;
    bool m_entered = false;
};

} // namespace vm
