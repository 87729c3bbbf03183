/*
 * Lays out, paints and takes input for a row of equal segments around one selected index. Painting
 * and hit testing both take their rectangles from segmentRect(), so a click lands on the segment
 * drawn there. Clicks and arrow keys go through choose(), which emits activated(), while
 * setCurrentIndex() changes the same index silently. The labels are given at construction and set
 * the number of segments; symbols can be set later and change the size hint.
 */
#include "app/widgets/SegmentedControl.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "grid/RenderColors.h"
#include "app/widgets/KeyboardFocus.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace vm {

namespace {

constexpr int kPadding = 12;
constexpr int kHeight = 24;
constexpr qreal kRadius = 6;
constexpr int kSymbolGap = 5;

} // namespace

SegmentedControl::SegmentedControl(const QStringList &labels, QWidget *parent) : QWidget(parent), m_labels(labels)
{
    // Tab gives the control focus; a click selects without taking it.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SegmentedControl::setSymbols(const QStringList &symbolNames)
{
    m_symbols = symbolNames;
    updateGeometry();
    update();
}

int SegmentedControl::symbolSize() const
{
    // Zero also tells sizeHint() to leave out room for symbols; otherwise the symbol grows with
    // the font.
    return m_symbols.isEmpty() ? 0 : fontMetrics().ascent();
}

void SegmentedControl::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_labels.size() || index == m_current)
        return;
    m_current = index;
    update();
}

QSize SegmentedControl::sizeHint() const
{
    int widest = 0;
    for (const QString &label : m_labels)
        widest = std::max(widest, fontMetrics().horizontalAdvance(label));
    if (symbolSize() > 0)
        widest += symbolSize() + kSymbolGap;
    // Every segment is as wide as the widest needs, plus 2 for the frame: three labels, the widest
    // 40 and without symbols, make 3 * (40 + 24) + 2 = 194.
    return {static_cast<int>(m_labels.size()) * (widest + 2 * kPadding) + 2, std::max(kHeight, fontMetrics().height() + 8)};
}

QRect SegmentedControl::segmentRect(int index) const
{
    // At least 1, so that an empty label list does not divide by zero.
    const int count = std::max(1, static_cast<int>(m_labels.size()));
    const int inner = width() - 2;
    // Multiplying before dividing spreads the remainder, and each right edge equals the next left
    // edge. At width 102 with three segments the edges are 1, 34, 67 and 101, so the widths are
    // 33, 33 and 34.
    const int left = 1 + inner * index / count;
    const int right = 1 + inner * (index + 1) / count;
    return {left, 1, right - left, height() - 2};
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor line = separatorColor(this);
    p.setPen(QPen(line, 1));
    p.setBrush(withOpacity(primaryTextColor(this), 0.06));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);

    // The selected segment stands out as a raised face.
    const QRectF chosen = QRectF(segmentRect(m_current)).adjusted(1, 1, -1, -1);
    p.setPen(QPen(line, 1));
    p.setBrush(isLightAppearance(this) ? QColor(Qt::white) : withOpacity(primaryTextColor(this), 0.22));
    p.drawRoundedRect(chosen, kRadius - 1.5, kRadius - 1.5);
    drawFocusRing(p, this, focusRingRect(this), kRadius);

    p.setFont(font());
    for (int i = 0; i < m_labels.size(); ++i) {
        const QRect segment = segmentRect(i);
        // A divider is drawn only between two unselected segments, as the raised face has its own
        // outline. With four segments and the second selected, just the line before the fourth
        // remains.
        if (i > 0 && i != m_current && i - 1 != m_current) {
            p.setPen(QPen(line, 1));
            p.drawLine(QPointF(segment.left() + 0.5, 5), QPointF(segment.left() + 0.5, height() - 5));
        }
        const QColor ink = primaryTextColor(this);
        p.setPen(ink);
        // value() gives an empty string past the end, so a symbol list shorter than the labels
        // leaves the remaining segments with text alone.
        const QString symbol = m_symbols.value(i);
        if (symbol.isEmpty()) {
            p.drawText(segment, Qt::AlignCenter, m_labels.at(i));
            continue;
        }
        const int size = symbolSize();
        const int textWidth = fontMetrics().horizontalAdvance(m_labels.at(i));
        // Symbol, gap and text are centred as one block: 12 + 5 + 43 in a segment 100 wide starts
        // 20 from its left.
        const int left = segment.left() + (segment.width() - (size + kSymbolGap + textWidth)) / 2;
        p.drawPixmap(QPoint(left, segment.top() + (segment.height() - size) / 2),
                     symbolPixmap(symbol, ink, size, devicePixelRatioF()));
        p.drawText(QRect(left + size + kSymbolGap, segment.top(), textWidth + 2, segment.height()),
                   Qt::AlignVCenter | Qt::AlignLeft, m_labels.at(i));
    }
}

void SegmentedControl::choose(int index)
{
    // This check also stops the arrow keys at the ends: Left on the first segment asks for -1 and
    // nothing happens, with no wrapping round.
    if (index < 0 || index >= m_labels.size() || index == m_current)
        return;
    m_current = index;
    update();
    emit activated(index);
}

void SegmentedControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    for (int i = 0; i < m_labels.size(); ++i) {
        if (segmentRect(i).contains(event->position().toPoint()))
            choose(i);
    }
}

void SegmentedControl::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Left)
        choose(m_current - 1);
    else if (event->key() == Qt::Key_Right)
        choose(m_current + 1);
    else
        QWidget::keyPressEvent(event);
}

} // namespace vm
