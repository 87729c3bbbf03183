#include "app/widgets/OneLineLabel.h"

#include "app/UiText.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vm {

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

void OneLineLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect area = contentsRect();
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(area, int(alignment()) | Qt::TextSingleLine,
               fontMetrics().elidedText(oneLineText(text()), Qt::ElideRight, area.width()));
}

} // namespace vm
