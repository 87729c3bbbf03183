#include "app/widgets/OneLineLabel.h"

#include "app/UiText.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace vm {

void showWholeTextTip(const QHelpEvent *event, QWidget *widget, const QString &text)
{
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), text, widget);
}

OneLineLabel::OneLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void OneLineLabel::setColor(const QColor &color)
{
    QPalette pal = palette();
    if (pal.color(QPalette::WindowText) == color && pal.color(QPalette::Text) == color)
        return;
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

QSize OneLineLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The advance rounded up: a text given exactly its own width must not be shortened.
    const QFontMetricsF metrics(font(), this);
    const int width = static_cast<int>(std::ceil(metrics.horizontalAdvance(oneLineText(text()))));
    return {width + margins.left() + margins.right(),
            static_cast<int>(std::ceil(metrics.height())) + margins.top() + margins.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    const QSize full = sizeHint();
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026));
    return {std::min(ellipsis, full.width()), full.height()};
}

QString OneLineLabel::shownText() const
{
    return fontMetrics().elidedText(oneLineText(text()), Qt::ElideRight, contentsRect().width());
}

bool OneLineLabel::isCut() const
{
    return shownText() != oneLineText(text());
}

bool OneLineLabel::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        showWholeTextTip(static_cast<QHelpEvent *>(event), this, isCut() ? oneLineText(text()) : QString());
        return true;
    }
    return QLabel::event(event);
}

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()) | Qt::TextSingleLine, shownText());
}

} // namespace vm
