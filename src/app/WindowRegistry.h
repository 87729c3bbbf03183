#pragma once
// The secondary windows, opened by identifier: one window per identifier, created on the
// first request and brought to the front on later ones. An identifier without a registered
// window opens nothing.

#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>

namespace vm {

inline constexpr const char *kProductsWindowID = "products";
inline constexpr const char *kFeedbackWindowID = "feedback";
inline constexpr const char *kManualWindowID = "manual";
inline constexpr const char *kTermsWindowID = "terms";
inline constexpr const char *kPrivacyWindowID = "privacy";

class WindowRegistry : public QObject
{
    Q_OBJECT

public:
    // Builds the window's content; the registry makes it a top-level window.
    using Factory = std::function<QWidget *()>;

    struct Scene
    {
        QString identifier;
        QString title;
        // Empty: the size the content gave itself when it was made, else its size hint.
        QSize defaultSize;
        Factory makeContent;
    };

    using QObject::QObject;
    ~WindowRegistry() override;

    // A second registration under the same identifier replaces the first.
    void registerWindow(Scene scene);
    bool isRegistered(const QString &identifier) const;

    // Shows the window of that identifier (creating it when it is not open) and brings it to
    // the front. nullptr when no window is registered under the identifier.
    QWidget *open(const QString &identifier);
    // The open window of that identifier, or nullptr.
    QWidget *window(const QString &identifier) const;

    // New windows open centred over this one (the main window) rather than where the window
    // manager happens to put them.
    void setAnchorWindow(QWidget *anchor) { m_anchor = anchor; }

signals:
    void windowOpened(const QString &identifier);

private:
    std::map<QString, Scene> m_scenes;
    std::map<QString, QPointer<QWidget>> m_open;
    QPointer<QWidget> m_anchor;
};

} // namespace vm
