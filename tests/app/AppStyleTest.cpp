// The application's style: the overflow icons it defers are the base style's own once drawn,
// and are asked of the base style only then, once.

#include "app/AppStyle.h"

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace vm {
namespace {

// The platform's style, counting the icons asked of it.
class CountingStyle : public QProxyStyle
{
public:
    CountingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        ++asked;
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    }

    mutable int asked = 0;
};

QImage painted(const QIcon &icon, const QSize &size, qreal scale, QIcon::Mode mode)
{
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, QRect(QPoint(), size), Qt::AlignCenter, mode);
    return image;
}

TEST(AppStyle, DeferredIconsAreTheBaseStylesOwn)
{
    AppStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (const auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton,
                             QStyle::SP_DialogOkButton, QStyle::SP_TitleBarCloseButton}) {
        for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
            SCOPED_TRACE(testing::Message() << "icon " << which << ", direction " << direction);
            QStyleOption option;
            option.direction = direction;
            const QIcon ours = style.standardIcon(which, &option);
            const QIcon base = style.baseStyle()->standardIcon(which, &option);
            ASSERT_FALSE(base.isNull());
            EXPECT_FALSE(ours.isNull());
            EXPECT_EQ(ours.availableSizes(), base.availableSizes());
            for (const int side : {8, 16, 24}) {
                const QSize size(side, side);
                EXPECT_EQ(ours.actualSize(size), base.actualSize(size));
                for (const qreal scale : {1.0, 2.0}) {
                    EXPECT_EQ(ours.pixmap(size, scale).toImage(), base.pixmap(size, scale).toImage());
                    for (const auto mode : {QIcon::Normal, QIcon::Disabled})
                        EXPECT_EQ(painted(ours, size, scale, mode), painted(base, size, scale, mode));
                }
            }
        }
    }
}

TEST(AppStyle, OverflowIconIsAskedOfTheBaseStyleWhenFirstDrawn)
{
    auto *counting = new CountingStyle;
    AppStyle style(counting);
    const QIcon icon = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    const QIcon copy = icon;
    EXPECT_FALSE(icon.isNull());
    EXPECT_EQ(counting->asked, 0);
    EXPECT_FALSE(icon.pixmap(16).isNull());
    EXPECT_EQ(counting->asked, 1);
    // Read once: the same icon, and copies of it, answer from what was read.
    EXPECT_FALSE(painted(icon, QSize(16, 16), 1.0, QIcon::Normal).isNull());
    EXPECT_EQ(counting->asked, 1);

    // Other icons are asked right away, as the base style answers them.
    style.standardIcon(QStyle::SP_DialogOkButton);
    EXPECT_EQ(counting->asked, 2);
}

} // namespace
} // namespace vm
