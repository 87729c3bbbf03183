#include "help/feedback/FeedbackStyle.h"

#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QLabel>

namespace vm::feedback {

QFont title2Font()
{
    return uiFont(17, QFont::DemiBold);
}

QFont bodyFont(QFont::Weight weight)
{
    return uiFont(13, weight);
}

QFont calloutFont(QFont::Weight weight)
{
    return uiFont(12, weight);
}

QFont captionFont()
{
    return uiFont(10);
}

QFont caption2Font()
{
    return uiFont(10);
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    // A label inside a button takes the button's text role.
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

QLabel *symbolLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setPixmap(symbolPixmap(name, color, size, label->devicePixelRatioF()));
    label->setFixedSize(size, size);
    return label;
}

} // namespace vm::feedback
