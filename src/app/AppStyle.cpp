#include "app/AppStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <optional>

namespace vm {

namespace {

// Stands for one of the base style's standard icons and asks for it only when needed.
class DeferredStandardIconEngine : public QIconEngine
{
public:
    DeferredStandardIconEngine(QStyle *style, QStyle::StandardPixmap which, Qt::LayoutDirection direction)
        : m_style(style), m_which(which), m_direction(direction)
    {
    }

    QIconEngine *clone() const override { return new DeferredStandardIconEngine(*this); }
    QString key() const override { return QStringLiteral("DeferredStandardIconEngine"); }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // size is in device pixels here, the icon's pixmap() takes it in logical ones.
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // The styles' overflow icons are built in; asking whether there is one must not read it.
    bool isNull() override { return false; }

private:
    const QIcon &icon()
    {
        if (!m_icon) {
            m_icon.emplace();
            if (m_style) {
                QStyleOption option;
                option.direction = m_direction;
                *m_icon = m_style->standardIcon(m_which, &option);
            }
        }
        return *m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    Qt::LayoutDirection m_direction;
    std::optional<QIcon> m_icon;
};

} // namespace

AppStyle::AppStyle(QStyle *base) : QProxyStyle(base)
{
}

QIcon AppStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    if (standardIcon == SP_ToolBarHorizontalExtensionButton || standardIcon == SP_ToolBarVerticalExtensionButton) {
        // Without an option the styles follow the application's direction, not the widget's.
        const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
        return QIcon(new DeferredStandardIconEngine(baseStyle(), standardIcon, direction));
    }
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}

void installAppStyle()
{
    QApplication::setStyle(new AppStyle(QApplication::style()));
}

} // namespace vm
