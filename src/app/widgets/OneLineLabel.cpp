#include "app/widgets/OneLineLabel.h"

#include "app/UiText.h"

#include <QPainter>

#include <algorithm>

namespace vm {

OneLineLabel::OneLineLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize OneLineLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    return {fontMetrics().horizontalAdvance(oneLineText(text())) + margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    const int ellipsis = fontMetrics().horizontalAdvance(QChar(0x2026));
    return {std::min(ellipsis, sizeHint().width()), sizeHint().height()};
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
