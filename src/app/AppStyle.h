#pragma once
// The application's style: the platform's own, except that the overflow button icons of menu
// bars and tool bars are read the first time they are drawn or measured. Qt asks for the menu
// bar's one as soon as a menu bar is made, and reading that PNG makes Qt load and try every
// image format plugin (about 1 ms at start, for a button that only shows when the menus do not
// fit the window).

#include <QProxyStyle>

namespace vm {

class AppStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Wraps base (taking it over), or the platform's default style when base is null.
    explicit AppStyle(QStyle *base = nullptr);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

// Makes an AppStyle around the application's current style the application's style. Call
// before the first widget is made.
void installAppStyle();

} // namespace vm
