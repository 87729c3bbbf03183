/*
 * Prepares text, fonts and colours for widgets; menuSafeText builds on oneLineText, and the rest
 * stand alone.
 */
#include "app/UiText.h"

#include "model/Text.h"

#include <QStyle>
#include <QStyleOption>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace vm {

QString oneLineText(const QString &text)
{
    return lineBreaksAsSpaces(text);
}

QString menuSafeText(const QString &text)
{
    QString escaped = oneLineText(text);
    // A tab would start the shortcut's column.
    escaped.replace(QLatin1Char('\t'), QLatin1Char(' '));
    // Menus show "&&" as one ampersand and take a single one as a mnemonic, so "R&D" becomes
    // "R&&D".
    escaped.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return escaped;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // The label's default format guesses from the text, so "<b>x</b>" would show as bold.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QFont uiFont(qreal size, QFont::Weight weight)
{
    QFont font = QApplication::font();
    // Qt needs a pixel size above zero; 0.3 rounds to 0 and is raised to 1.
    font.setPixelSize(std::max(1, qRound(size)));
    font.setWeight(weight);
    return font;
}

bool showsKeyboardFocusRing(const QWidget *widget)
{
    // initFrom copies the widget's focus state and whether its window last changed focus by
    // keyboard.
    QStyleOption option;
    option.initFrom(widget);
    return (option.state & QStyle::State_HasFocus) && (option.state & QStyle::State_KeyboardFocusChange);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette pal = widget->palette();
    if (pal.color(QPalette::WindowText) == colour)
        return;
    pal.setColor(QPalette::WindowText, colour);
    widget->setPalette(pal);
}

void setTextIfDifferent(QLineEdit *field, const QString &text)
{
    if (field->text() != text)
        field->setText(text);
}

} // namespace vm
