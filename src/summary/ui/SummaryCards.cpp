/*
 * Paints the summary's overview and product-mix cards with QPainter and arranges them in two
 * sections. A card's content is fixed when it is made, so a section's rebuild deletes the old
 * cards and makes new ones. An overview card's paintEvent draws the frame and badge, then branches
 * on the kind; the figure and amperage cards share one column routine. Heights and offsets are
 * worked out apart from the painting, so a changed line or gap has to be changed in both places.
 * The sections keep no list of their cards: cards() reads them back from the layout.
 */
#include "summary/ui/SummaryCards.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "grid/AnchoredText.h"
#include "grid/RenderColors.h"
#include "store/ProjectStore.h"
#include "summary/ui/SummaryPainting.h"
#include "wiring/router/WiringTabRoutes.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

constexpr qreal kCardPadding = 14;
constexpr qreal kAccentBarWidth = 3;
constexpr qreal kCardRadius = 12;
constexpr qreal kBadgeSize = 28;
constexpr qreal kBadgeSymbolSize = 13;
constexpr qreal kValueSize = 26;
constexpr qreal kCombinedValueSize = 20;
constexpr qreal kPhaseTextSize = 10;
constexpr qreal kWarningIconSize = 9;
// The widest the phase column gets; paintAmperage narrows it on a small card.
constexpr qreal kPhaseColumnWidth = 90;
// The floor for every kind of card; only the amperage card can ask for more.
constexpr int kCardMinimumHeight = 110;
// A phase row: its amperes, 3 points, the 6-point bar, 2 points, its full-white amperes.
constexpr qreal kBarGap = 3;
constexpr qreal kBarHeight = 6;
constexpr qreal kBelowBar = 2;

qreal phaseRowHeight()
{
    // Adds up the same pieces, in the same order, that paintAmperage draws for one row. A piece
    // added there but not here would make the rows overlap at the minimum height.
    return lineHeight(kPhaseTextSize) + kBarGap + kBarHeight + kBelowBar + lineHeight(kCaption2Size);
}

// Tall enough for every phase row with its full-white line.
int cardMinimumHeight(const OverviewCardContent &content)
{
    if (content.kind != OverviewCardKind::amperage)
        return kCardMinimumHeight;
    const qreal rows = static_cast<qreal>(content.amperage.phaseRows.size());
    // With text lines of 13 points each, a row takes 13 + 3 + 6 + 2 + 13 = 37, so three rows need
    // 2 * 14 + 111 = 139 and beat the floor of 110. With no rows the sum is 28 and the floor
    // holds. Rounding up keeps the last line from losing part of a point.
    return std::max(kCardMinimumHeight, static_cast<int>(std::ceil(2 * kCardPadding + rows * phaseRowHeight())));
}

// The card's tint: its colour, yellow for the amperage card, the accent for the combined one.
QColor cardTint(const OverviewCardContent &content)
{
    // Only a figure card carries its own colour: it breaks out of the switch to the return below.
    switch (content.kind) {
    case OverviewCardKind::amperage:
        return kYellowColor;
    case OverviewCardKind::combined:
        return kAccentColor;
    case OverviewCardKind::figure:
        break;
    }
    return content.color;
}

// Paints the badge at the top-left of `content` and returns its height.
qreal paintBadge(QPainter &painter, const QRectF &content, const QString &icon, const QColor &tint, bool light,
                 qreal dpr)
{
    const QRectF badge(content.topLeft(), QSizeF(kBadgeSize, kBadgeSize));
    // The pale disc belongs to the light appearance; in the dark one the symbol stands alone.
    if (light) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(tint, 0.13));
        painter.drawEllipse(badge);
    }
    const int size = static_cast<int>(kBadgeSymbolSize);
    const QPixmap symbol = symbolPixmap(icon, tint, size, dpr);
    // Centres the symbol: a 28-point badge and a 13-point symbol leave 7.5 points on each side,
    // which is why the halving is done in floating point. The target is in logical points, while
    // the source is the pixmap's whole rectangle in its own pixels, so a high-density pixmap is
    // scaled to the right size.
    painter.drawPixmap(QRectF(badge.center() - QPointF(size / 2.0, size / 2.0), QSizeF(size, size)), symbol,
                       QRectF(symbol.rect()));
    return kBadgeSize;
}

} // namespace

// ---- OverviewCardWidget ----------------------------------------------------------------

OverviewCardWidget::OverviewCardWidget(OverviewCardContent content, QWidget *parent)
    : QWidget(parent), m_content(std::move(content))
{
    // Set once, since the kind and the phase rows cannot change afterwards. It reads m_content
    // because the parameter has already been moved from.
    setMinimumHeight(cardMinimumHeight(m_content));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setMouseTracking(true);
}

// A card with many phase rows may need more than 132 in height; the minimum height then wins in
// the layout.
QSize OverviewCardWidget::sizeHint() const { return {220, 132}; }

// The tiny width lets the three grid columns shrink freely; the painting copes by shrinking,
// eliding or wrapping its text.
QSize OverviewCardWidget::minimumSizeHint() const { return {10, cardMinimumHeight(m_content)}; }

// Works out the place from the layout of paintFigureColumn instead of remembering it from the last
// paint, so the tooltip and the drawing use the same rectangle.
QRectF OverviewCardWidget::warningIconRect() const
{
    if (!m_content.showWeightWarning)
        return {};
    const QRectF content = cardContentRect(QRectF(rect()), isLightAppearance(this), kAccentBarWidth, kCardPadding);
    // Repeats the steps down the figure column: the badge, 10 points, the value line, 2 points. If
    // they change in paintFigureColumn, they must change here, or the icon leaves its label's
    // line.
    const qreal labelTop = content.top() + kBadgeSize + 10 + figureLineHeight(kValueSize) + 2;
    const qreal labelWidth = textWidth(m_content.label, captionFont());
    const qreal labelHeight = lineHeight(kCaptionSize);
    // Puts the icon 4 points after the label's text and centres it on the line: on a 13-point
    // line, the 9-point icon starts 2 points down.
    return {content.left() + labelWidth + 4, labelTop + (labelHeight - kWarningIconSize) / 2, kWarningIconSize,
            kWarningIconSize};
}

bool OverviewCardWidget::event(QEvent *event)
{
    // The tooltip belongs to the icon and not to the whole card, so the position is tested by
    // hand. A card without the warning has an empty rectangle, which contains no point, and so
    // hides the tooltip. Returning true ends the event here in both cases.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        if (warningIconRect().contains(help->pos()))
            QToolTip::showText(help->globalPos(), kWeightWarningTooltip, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void OverviewCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = isLightAppearance(this);
    // The returned rectangle is the area inside the bar and padding. warningIconRect asks
    // cardContentRect for it with the same bar width and padding, so the two calls have to stay in
    // step.
    const QRectF content = paintCardFrame(painter, QRectF(rect()), cardTint(m_content), light, this,
                                          {kAccentBarWidth, kCardPadding, kCardRadius});
    paintBadge(painter, content, m_content.icon, cardTint(m_content), light, devicePixelRatioF());
    switch (m_content.kind) {
    case OverviewCardKind::figure:
        paintFigure(painter, content);
        break;
    case OverviewCardKind::combined:
        paintCombined(painter, content);
        break;
    case OverviewCardKind::amperage:
        paintAmperage(painter, content);
        break;
    }
}

void OverviewCardWidget::paintFigureColumn(QPainter &painter, const QRectF &column, const QString &value,
                                           const QString &label, const QString &unit)
{
    // y runs down the column, and each part starts where the one before it ended. In a column
    // whose top is at 14, the value starts at 14 + 28 + 10 = 52.
    qreal y = column.top() + kBadgeSize + 10;
    y += paintShrinkingLine(painter, value, kValueSize, column.left(), y, column.width(), primaryTextColor(this)) + 2;
    const QRectF labelBox(column.left(), y, column.width(), lineHeight(kCaptionSize));
    paintElidedLine(painter, oneLineText(label), captionFont(), secondaryTextColor(this), labelBox);
    y += labelBox.height() + 2;
    // The unit may wrap, so it comes last and gets whatever height is left.
    paintWrappedText(painter, unit, caption2Font(), tertiaryTextColor(this),
                     QRectF(column.left(), y, column.width(), column.bottom() - y));
}

void OverviewCardWidget::paintFigure(QPainter &painter, const QRectF &content)
{
    paintFigureColumn(painter, content, m_content.value, m_content.label, m_content.unit);
    if (m_content.showWeightWarning) {
        const QPixmap symbol = symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), kOrangeColor,
                                            static_cast<int>(kWarningIconSize), devicePixelRatioF());
        painter.drawPixmap(warningIconRect(), symbol, QRectF(symbol.rect()));
    }
}

void OverviewCardWidget::paintCombined(QPainter &painter, const QRectF &content)
{
    qreal y = content.top() + kBadgeSize + 10;
    const QFont numberFont = figureFont(kCombinedValueSize);
    // Holds y by reference and moves it on, so the order of the calls is the order of the rows,
    // and the label below starts where the second row ended.
    const auto countRow = [&](int64_t count, const QString &unit) {
        const QString number = QString::number(count);
        const QFontMetricsF numberMetrics(numberFont);
        const qreal baseline = y + numberMetrics.ascent();
        painter.setFont(numberFont);
        painter.setPen(primaryTextColor(this));
        painter.drawText(QPointF(content.left(), baseline), number);
        painter.setFont(caption2Font());
        painter.setPen(secondaryTextColor(this));
        // drawText with a point takes the baseline, so the small unit stands on the same line as
        // the larger number whatever their heights.
        painter.drawText(QPointF(content.left() + numberMetrics.horizontalAdvance(number) + 5, baseline), unit);
        y += numberMetrics.height() + 5;
    };
    countRow(m_content.processorCount, QStringLiteral("processors"));
    countRow(m_content.projectorCount, QStringLiteral("projectors"));
    painter.setFont(captionFont());
    painter.setPen(secondaryTextColor(this));
    painter.drawText(QRectF(content.left(), y, content.width(), lineHeight(kCaptionSize)),
                     Qt::AlignLeft | Qt::AlignVCenter, m_content.label);
}

void OverviewCardWidget::paintAmperage(QPainter &painter, const QRectF &content)
{
    const AmperageFigures &amps = m_content.amperage;
    // The phases take half of what the 12-point gap leaves, up to 90 points. A content width of
    // 180 gives (180 - 12) / 2 = 84; a width of 250 would give 119 and is held to 90. The lower
    // bound stops the width from going negative on a very narrow card.
    const qreal phaseWidth = std::min(kPhaseColumnWidth, std::max(0.0, (content.width() - 12) / 2));
    const QRectF left(content.left(), content.top(), content.width() - 12 - phaseWidth, content.height());
    const QRectF right(left.right() + 12, content.top(), phaseWidth, content.height());

    paintFigureColumn(painter, left, amps.valueText, amps.brightnessLabel, amps.voltageLine);

    // Without phases the figure column stands alone, and the division below never meets a zero
    // count.
    if (amps.phaseRows.empty())
        return;
    // Shares out the full height, so the rows spread apart on a tall card; cardMinimumHeight is
    // what keeps a share from falling below what a row needs.
    const qreal rowHeight = right.height() / static_cast<qreal>(amps.phaseRows.size());
    QFont labelFont = monospacedFont(QFont::DemiBold);
    labelFont.setPixelSize(static_cast<int>(kPhaseTextSize));
    QFont ampsFont = monospacedFont(QFont::Bold);
    ampsFont.setPixelSize(static_cast<int>(kPhaseTextSize));
    for (size_t i = 0; i < amps.phaseRows.size(); ++i) {
        const PhaseRow &row = amps.phaseRows[i];
        const qreal top = right.top() + rowHeight * static_cast<qreal>(i);
        const qreal textHeight = lineHeight(kPhaseTextSize);
        painter.setFont(labelFont);
        painter.setPen(secondaryTextColor(this));
        painter.drawText(QRectF(right.left(), top, 16, textHeight), Qt::AlignLeft | Qt::AlignVCenter, row.label);
        painter.setFont(ampsFont);
        painter.setPen(primaryTextColor(this));
        painter.drawText(QRectF(right.left() + 20, top, right.width() - 20, textHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, row.ampsText);
        const QRectF track(right.left(), top + textHeight + kBarGap, right.width(), kBarHeight);
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(row.color, 0.15));
        painter.drawRoundedRect(track, 2, 2);
        // A fraction above 1 fills the track without running past it: on a 90-point track 0.5
        // fills 45 points, and 1.2 fills 90. At 0 or below only the pale track shows.
        const qreal filled = track.width() * std::clamp(row.fraction, 0.0, 1.0);
        if (filled > 0) {
            painter.setBrush(withOpacity(row.color, 0.85));
            painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(filled, track.height())), 2, 2);
        }
        paintElidedLine(painter, row.fullWhiteText, caption2Font(), secondaryTextColor(this),
                        QRectF(right.left(), track.bottom() + kBelowBar, right.width(), lineHeight(kCaption2Size)));
    }
}

// ---- OverviewSection -------------------------------------------------------------------

// A red banner: icon and wrapping text inside a red rounded outline.
class WarningBanner : public QWidget
{
public:
    // The icon keeps its fixed size and the text takes the rest of the width, wrapping as needed.
    // The class sits outside the unnamed namespace because the header declares it for
    // OverviewSection's members.
    WarningBanner(const QString &message, QWidget *parent) : QWidget(parent)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 10, 10, 10);
        row->setSpacing(8);
        auto *icon = new QLabel(this);
        const int size = static_cast<int>(kCaptionSize + 2);
        icon->setPixmap(symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), kRedColor, size,
                                     devicePixelRatioF()));
        icon->setFixedSize(size, size);
        m_text = plainLabel(message, this);
        m_text->setWordWrap(true);
        m_text->setFont(captionFont());
        setTextColour(m_text, kRedColor);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(m_text, 1);
    }

    QString text() const { return m_text->text(); }
    void setText(const QString &message) { m_text->setText(message); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(kRedColor, 1.5));
        painter.setBrush(Qt::NoBrush);
        // Half of the 1.5-point pen falls outside the path, so the path is drawn in by 0.75 to
        // keep the outline whole within the widget.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
    }

private:
    QLabel *m_text = nullptr;
};

OverviewSection::OverviewSection(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *gridHost = new QWidget(this);
    m_grid = new QGridLayout(gridHost);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setHorizontalSpacing(14);
    m_grid->setVerticalSpacing(14);
    // Equal stretch gives the columns equal shares, and an empty column keeps its share when there
    // are fewer than three cards.
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnStretch(c, 1);
    column->addWidget(gridHost);
    // The three banners that depend on the project start empty and hidden until rebuild fills
    // them. The weight banner at the end never changes, so no pointer to it is kept.
    m_unitWarnings = new WarningBanner(QString(), this);
    m_unitWarnings->hide();
    column->addWidget(m_unitWarnings);
    m_portWarnings = new WarningBanner(QString(), this);
    m_portWarnings->hide();
    column->addWidget(m_portWarnings);
    m_powerWarnings = new WarningBanner(QString(), this);
    m_powerWarnings->hide();
    column->addWidget(m_powerWarnings);
    column->addWidget(new WarningBanner(kWeightWarningBanner, this));
}

void OverviewSection::rebuild(const ProjectStore &store)
{
    // cards() returns a copy, so deleting while looping is fine, and a deleted widget leaves the
    // grid by itself. The cards go at once, so this must not be called from inside a card's own
    // event handler.
    for (OverviewCardWidget *card : cards())
        delete card;
    const auto contents = overviewCards(store);
    for (size_t i = 0; i < contents.size(); ++i) {
        auto *card = new OverviewCardWidget(contents[i], m_grid->parentWidget());
        // Fills row by row: the fifth card, i = 4, lands in row 1, column 1, counted from 0.
        m_grid->addWidget(card, static_cast<int>(i / 3), static_cast<int>(i % 3));
    }
    // Units no count makes enough, as the editor says it.
    const QString units = warningBannerText(processorUnitWarnings(store.processorGroupRefs()));
    m_unitWarnings->setText(units);
    m_unitWarnings->setVisible(!units.isEmpty());
    // Ports a panel larger than one overruns, as the editor says it.
    const QString ports = warningBannerText(signalPortWarnings(store.processorGroupRefs()));
    m_portWarnings->setText(ports);
    m_portWarnings->setVisible(!ports.isEmpty());
    // What the power figures stand on that a crew must know, as the Wiring tab's sidebar says it.
    const QString warnings = warningBannerText(powerWiringWarnings(store.walls(), store.powerStandard()));
    m_powerWarnings->setText(warnings);
    m_powerWarnings->setVisible(!warnings.isEmpty());
}

QString OverviewSection::powerWarningText() const
{
    // isVisibleTo asks whether the banner would show if the section did, so the answer holds even
    // while the page itself is hidden.
    return m_powerWarnings->isVisibleTo(this) ? m_powerWarnings->text() : QString();
}

QString OverviewSection::unitWarningText() const
{
    return m_unitWarnings->isVisibleTo(this) ? m_unitWarnings->text() : QString();
}

QString OverviewSection::portWarningText() const
{
    return m_portWarnings->isVisibleTo(this) ? m_portWarnings->text() : QString();
}

std::vector<OverviewCardWidget *> OverviewSection::cards() const
{
    std::vector<OverviewCardWidget *> result;
    for (int i = 0; i < m_grid->count(); ++i) {
        // The cast gives null for anything that is not an overview card, and such an item is
        // skipped. The cards come in the order rebuild added them.
        if (auto *card = qobject_cast<OverviewCardWidget *>(m_grid->itemAt(i)->widget()))
            result.push_back(card);
    }
    return result;
}

// ---- Product mix -----------------------------------------------------------------------

namespace {
constexpr qreal kMixPadding = 12;
constexpr qreal kMixNameSize = 13;
} // namespace

ProductMixCardWidget::ProductMixCardWidget(ProductMixCount count, QWidget *parent)
    : QWidget(parent), m_count(std::move(count))
{
    // The fixed height makes sizeHint the exact height of the card, whatever room the page has.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ProductMixCardWidget::sizeHint() const
{
    // Counts the three lines that paintEvent draws and the two gaps of 6 between them; a fourth
    // line there needs its height and gap here.
    const qreal height = kMixPadding * 2 + lineHeight(kMixNameSize) + 6 + lineHeight(kCaptionSize) * 2 + 6;
    return {160, static_cast<int>(std::ceil(height))};
}

QSize ProductMixCardWidget::minimumSizeHint() const { return {10, sizeHint().height()}; }

void ProductMixCardWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool light = isLightAppearance(this);
    // Drawn in by half of the 0.75-point outline, so that the edge is not cut off.
    const QRectF box = QRectF(rect()).adjusted(0.375, 0.375, -0.375, -0.375);
    if (light) {
        painter.setPen(QPen(withOpacity(kAccentColor, 0.18), 0.75));
        painter.setBrush(withOpacity(kAccentColor, 0.06));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(primaryTextColor(this), kQuaternaryOpacity * 0.15));
    }
    painter.drawRoundedRect(box, 10, 10);

    const QRectF content = QRectF(rect()).adjusted(kMixPadding, kMixPadding, -kMixPadding, -kMixPadding);
    qreal y = content.top();
    // Each call draws one line and moves y below it. The gap added after the last line has no
    // effect, and sizeHint leaves it out.
    const auto line = [&](const QString &text, const QFont &font, const QColor &color, qreal size) {
        const QRectF box(content.left(), y, content.width(), lineHeight(size));
        paintElidedLine(painter, text, font, color, box);
        y += box.height() + 6;
    };
    line(oneLineText(productMixCardName(m_count)), uiFont(kMixNameSize, QFont::DemiBold), primaryTextColor(this),
         kMixNameSize);
    line(screenCountText(m_count.screenCount), captionFont(), secondaryTextColor(this), kCaptionSize);
    line(panelCountText(m_count), captionFont(), secondaryTextColor(this), kCaptionSize);
}

ProductMixSection::ProductMixSection(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(headlineLabel(QStringLiteral("Product Mix"), this));
    // Made without a parent: addLayout below hands it to the column, which then owns it.
    m_row = new QHBoxLayout;
    m_row->setSpacing(12);
    column->addLayout(m_row);
}

void ProductMixSection::rebuild(const std::vector<ProductMixCount> &counts)
{
    for (ProductMixCardWidget *card : cards())
        delete card;
    // Equal stretch shares the width: three cards in 504 points get (504 - 2 * 12) / 3 = 160 each.
    // With no counts only the headline remains.
    for (const ProductMixCount &count : counts)
        m_row->addWidget(new ProductMixCardWidget(count, this), 1);
}

std::vector<ProductMixCardWidget *> ProductMixSection::cards() const
{
    std::vector<ProductMixCardWidget *> result;
    for (int i = 0; i < m_row->count(); ++i) {
        if (auto *card = qobject_cast<ProductMixCardWidget *>(m_row->itemAt(i)->widget()))
            result.push_back(card);
    }
    return result;
}

} // namespace vm
