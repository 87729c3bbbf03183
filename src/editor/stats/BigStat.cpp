/*
 * Lays out one statistic and draws its figure so that it fits a narrow column. BigStat::setCell()
 * copies the cell's texts into child labels, shows or hides the optional ones and then recolours
 * them, because a colour can depend on the cell. StatFigureLabel leaves its own font untouched and
 * works out a smaller one at each paint, so the figure grows back when the column widens. A
 * palette change repeats the colouring from the stored cell.
 */
#include "editor/stats/BigStat.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "editor/stats/StatsStyle.h"

#include <QEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace vm {

namespace {

QLabel *wrappingLabel(QWidget *parent)
{
    QLabel *label = plainLabel(QString(), parent);
    label->setWordWrap(true);
    label->setFont(uiFont(10));
    return label;
}

} // namespace

StatFigureLabel::StatFigureLabel(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Three equal columns: a long value shrinks rather than widening its column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // Together with minimumSizeHint() this lets the layout squeeze the label below its text width;
    // QLabel's own hint would ask for room for the text.
    setMinimumWidth(10);
}

// Tries sizes in half-point steps from the full font down and returns the first whose text fits.
// At 18 points the floor is 18 × 0.35 = 6.3, so it tries 18, 17.5 and so on to 6.5, then settles
// for 6.3 even if that is still too wide. The font must be set in points, as pointSizeF() gives -1
// for one set in pixels.
QFont StatFigureLabel::fittedFont() const
{
    QFont fitted = font();
    const qreal full = fitted.pointSizeF();
    const qreal room = contentsRect().width();
    for (qreal size = full; size >= full * kSmallestScale; size -= 0.5) {
        fitted.setPointSizeF(size);
        if (QFontMetricsF(fitted).horizontalAdvance(text()) <= room)
            return fitted;
    }
    fitted.setPointSizeF(full * kSmallestScale);
    return fitted;
}

// Measured in the full font, not the fitted one, so the row keeps its height while the figure
// shrinks.
QSize StatFigureLabel::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(text()), metrics.height()};
}

QSize StatFigureLabel::minimumSizeHint() const
{
    return {minimumWidth(), QFontMetrics(font()).height()};
}

void StatFigureLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFont fitted = fittedFont();
    painter.setFont(fitted);
    painter.setPen(palette().color(QPalette::WindowText));
    const QRect box = contentsRect();
    // Text that is still too wide at the smallest size ends in an ellipsis here.
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     QFontMetrics(fitted).elidedText(text(), Qt::ElideRight, box.width()));
}

BigStat::BigStat(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(4);

    auto *labelRow = new QHBoxLayout;
    labelRow->setSpacing(4);
    m_label = plainLabel(QString(), this);
    m_label->setFont(uiFont(9));
    m_warning = new QLabel(this);
    m_warning->setToolTip(QStringLiteral("Estimate only — weight values are approximate. Verify all structural "
                                         "loads with a licensed structural engineer before rigging."));
    // Hidden explicitly, so showing the parent does not bring it up before a cell asks for it.
    m_warning->hide();
    labelRow->addWidget(m_label);
    labelRow->addWidget(m_warning);
    labelRow->addStretch(1);
    stack->addLayout(labelRow);

    m_value = new StatFigureLabel(this);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(18);
    mono.setBold(true);
    m_value->setFont(mono);
    stack->addWidget(m_value);

    m_unit = wrappingLabel(this);
    m_note = wrappingLabel(this);
    stack->addWidget(m_unit);
    stack->addWidget(m_note);
    stack->addStretch(1);
    applyColours();
}

void BigStat::setCell(const StatCell &cell)
{
    // The label test lets the first call through: a cell equal to the default m_cell would
    // otherwise count as already shown and its texts would never be set.
    if (cell == m_cell && !m_label->text().isEmpty())
        return;
    m_cell = cell;
    m_label->setText(cell.label.toUpper());
    m_warning->setVisible(cell.showWeightWarning);
    m_value->setText(cell.value);
    m_unit->setText(cell.unit);
    m_unit->setVisible(!cell.unit.isEmpty());
    m_note->setText(cell.warningNote.value_or(QString()));
    // The note depends on being present, not on having text, unlike the unit line above: a note
    // holding an empty string still takes up its row.
    m_note->setVisible(cell.warningNote.has_value());
    applyColours();
}

void BigStat::paintEvent(QPaintEvent *)
{
    // The faintest fill of the text colour, halved.
    QColor fill = primaryTextColor(this);
    fill.setAlphaF(0.1f * 0.5f);
    paintRoundedWash(this, fill, 8);
}

void BigStat::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void BigStat::applyColours()
{
    setTextColour(m_label, tertiaryTextColor(this));
    setTextColour(m_value, primaryTextColor(this));
    // Reads m_cell, so setCell() must store the new cell before it calls this.
    setTextColour(m_unit, m_cell.unitIsWarning ? warningRed() : secondaryTextColor(this));
    setTextColour(m_note, systemOrange());
    m_warning->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10, devicePixelRatioF()));
}

} // namespace vm
