#include "help/HelpWidgets.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

namespace {

template <typename Layout>
Layout *spacedLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    auto *layout = new Layout(widget);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

QVBoxLayout *columnLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    return spacedLayout<QVBoxLayout>(widget, margins, spacing);
}

QHBoxLayout *rowLayout(QWidget *widget, const QMargins &margins, int spacing)
{
    return spacedLayout<QHBoxLayout>(widget, margins, spacing);
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(font);
    setTextColor(label, color);
    return label;
}

QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(symbolPixmap(name, color, size, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(size, size);
    return label;
}

} // namespace vm
