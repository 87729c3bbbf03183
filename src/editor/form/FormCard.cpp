/*
 * Lays its content in a column held at the top left and paints a translucent rounded rectangle
 * behind it.
 */
#include "editor/form/FormCard.h"

#include "app/AppColors.h"

#include <QPainter>
#include <QVBoxLayout>

namespace vm {
namespace {

// The quaternary style: the primary text colour at a tenth.
constexpr qreal kQuaternary = 0.1;

} // namespace

FormCard::FormCard(int margin, int spacing, qreal radius, qreal opacity, QWidget *parent)
    : QWidget(parent), m_radius(radius), m_opacity(opacity)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->setSpacing(spacing);
    m_layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void FormCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = primaryTextColor(this);
    // The card's opacity scales the tenth, so an opacity of 0.5 gives an alpha of 0.05. The colour
    // is looked up on each paint, which lets it follow the palette.
    fill.setAlphaF(float(kQuaternary * m_opacity));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
}

} // namespace vm
