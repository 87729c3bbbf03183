/*
 * Makes layouts and coloured labels in one call each, so that callers need not repeat the margin,
 * font and palette steps.
 */
#include "help/HelpWidgets.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

namespace {

// Constructing the layout with the widget installs it there, so the widget must not have a layout
// yet.
template <typename Layout>
Layout *spacedLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    auto *layout = new Layout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QColor accentInk(const QColor &background)
{
    return readableTextColor(controlAccentColor(), background);
}

QVBoxLayout *columnLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    return spacedLayout<QVBoxLayout>(widget, margins, spacing);
}

QHBoxLayout *rowLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    return spacedLayout<QHBoxLayout>(widget, margins, spacing);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Changes a copy of the widget's palette and sets it back, so the roles not named here keep
    // their colours.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    pal.setColor(QPalette::ButtonText, color);
    widget->setPalette(pal);
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}


} // namespace vm
