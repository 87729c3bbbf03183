/*
 * Shows a label's text on one line, shortened with an ellipsis when it is too wide. textAdvance()
 * guards the cached measurements: it remeasures when text, font or DPI changed and marks the
 * shortened text stale. Size hints, painting and the cut check behind the tooltip all reach it
 * first, directly or through shownText().
 */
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

qreal OneLineLabel::textAdvance() const
{
    if (m_measuredAdvance < 0 || text() != m_measuredText || font() != m_measuredFont
        || logicalDpiX() != m_measuredDpi) {
        m_measuredText = text();
        m_measuredFont = font();
        m_measuredDpi = logicalDpiX();
        m_measuredAdvance = QFontMetricsF(m_measuredFont, this).horizontalAdvance(oneLineText(m_measuredText));
        m_ellipsisAdvance = fontMetrics().horizontalAdvance(QChar(0x2026));
        // Forces the next shownText() to shorten again even if the label's width has not changed.
        m_shownWidth = -1;
    }
    return m_measuredAdvance;
}

QSize OneLineLabel::sizeHint() const
{
    const QMargins margins = contentsMargins();
    // The advance rounded up: a text given exactly its own width must not be shortened.
    const int width = static_cast<int>(std::ceil(textAdvance()));
    // An advance of 41.2 with side margins of 2 each gives 42 + 4 = 46.
    return {width + margins.left() + margins.right(),
            static_cast<int>(std::ceil(QFontMetricsF(font(), this).height())) + margins.top() + margins.bottom()};
}

QSize OneLineLabel::minimumSizeHint() const
{
    // sizeHint() must run first, as it refreshes m_ellipsisAdvance. A text narrower than the
    // ellipsis keeps its own width as the minimum.
    const QSize full = sizeHint();
    return {std::min(m_ellipsisAdvance, full.width()), full.height()};
}

QString OneLineLabel::shownText() const
{
    // Called for its side effect: it refreshes m_measuredText and may reset m_shownWidth, both
    // used below.
    textAdvance();
    const int width = contentsRect().width();
    if (width != m_shownWidth) {
        m_shownText = fontMetrics().elidedText(oneLineText(m_measuredText), Qt::ElideRight, width);
        m_shownWidth = width;
    }
    return m_shownText;
}

bool OneLineLabel::isCut() const
{
    return shownText() != oneLineText(text());
}

bool OneLineLabel::event(QEvent *event)
{
    // A tooltip set on the label is left to QLabel. Otherwise an uncut text passes an empty
    // string, which hides the tip.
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
