/*
 * Shows the edited screen's brightness as a percentage and a slider, and passes slider moves on to
 * the store. A move runs through setBrightness, which writes the value but leaves the figure
 * alone; the text changes when the editor calls refresh after the store has settled. The figure's
 * colour fades between two states, with m_valueColor holding the colour it is heading for, not the
 * one on show. Icons and title take their colours in changeEvent, which the constructor also calls
 * once by hand.
 */
#include "editor/form/BrightnessCard.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "editor/EditorContext.h"
#include "model/EditorHeaderTexts.h"
#include "model/Numeric.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>

namespace vm {
namespace {

constexpr qreal kRadius = 10;

// The label starts empty: changeEvent finds it by its object name and draws the symbol of that
// same name, so the two must match.
QLabel *symbolLabel(QWidget *parent, int size)
{
    auto *label = new QLabel(parent);
    label->setFixedSize(size, size);
    return label;
}

} // namespace

BrightnessCard::BrightnessCard(EditorContext &context, QWidget *parent) : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-brightness"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(14, 12, 14, 12);
    stack->setSpacing(10);

    auto *titleRow = new QHBoxLayout;
    titleRow->setSpacing(6);
    auto *sun = symbolLabel(this, 13);
    sun->setObjectName(QStringLiteral("sun.max.fill"));
    titleRow->addWidget(sun, 0, Qt::AlignVCenter);
    m_title = new QLabel(this);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setFont(uiFont(12, QFont::DemiBold));
    titleRow->addWidget(m_title, 0, Qt::AlignVCenter);
    titleRow->addStretch(1);
    m_value = new QLabel(this);
    m_value->setTextFormat(Qt::PlainText);
    // The interface font's digits are of one width.
    m_value->setFont(uiFont(12, QFont::Bold));
    titleRow->addWidget(m_value, 0, Qt::AlignVCenter);
    stack->addLayout(titleRow);

    auto *sliderRow = new QHBoxLayout;
    sliderRow->setSpacing(8);
    auto *low = symbolLabel(this, 10);
    low->setObjectName(QStringLiteral("sun.min"));
    sliderRow->addWidget(low, 0, Qt::AlignVCenter);
    m_slider = new QSlider(Qt::Horizontal, this);
    m_slider->setRange(0, 100);
    QPalette tint = m_slider->palette();
    tint.setColor(QPalette::Highlight, brightnessAccent());
    m_slider->setPalette(tint);
    sliderRow->addWidget(m_slider, 1);
    auto *high = symbolLabel(this, 10);
    high->setObjectName(QStringLiteral("sun.max"));
    sliderRow->addWidget(high, 0, Qt::AlignVCenter);
    stack->addLayout(sliderRow);
    connect(m_slider, &QSlider::valueChanged, this, [this](int value) { setBrightness(value); });

    m_fade = new QVariantAnimation(this);
    m_fade->setDuration(150);
    m_fade->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &colour) { paintValue(colour.value<QColor>()); });
    // Ends exactly on the target colour. Stopping the fade early does not emit finished, so a
    // retargeted fade does not jump here.
    connect(m_fade, &QVariantAnimation::finished, this, [this] { paintValue(m_valueColor); });

    QEvent paletteChange(QEvent::PaletteChange);
    changeEvent(&paletteChange);
    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
}

void BrightnessCard::refresh(const ScreenWall &wall)
{
    // The edited screen's own value in both modes: after any move without expert mode every
    // screen holds the slider's value, and the figure always matches what the power totals use.
    m_percent = wall.brightnessPercent;
    m_title->setText(brightnessTitle(m_context.expertMode.isOn()));
    m_value->setText(brightnessPercentText(m_percent));
    // Only the slider's position is clamped: at 130 the handle stands at 100 while the text is
    // still made from 130.
    const int position = int(std::clamp<int64_t>(roundOr(m_percent), 0, 100));
    if (m_slider->value() != position) {
        // Unblocked, setValue would call setBrightness and write the rounded position back,
        // outside expert mode to every screen.
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(position);
    }
    const QColor target = valueColorFor(m_percent);
    // With the same target a running fade is left to finish.
    if (target == m_valueColor)
        return;
    // Starts from the colour on show, so a change in mid-fade does not jump. On the first refresh
    // there is no earlier colour, and the target is painted at once.
    const QColor from = m_valueColor.isValid() ? m_value->palette().color(QPalette::WindowText) : target;
    m_valueColor = target;
    m_fade->stop();
    if (from == target || !isVisible()) {
        paintValue(target);
        return;
    }
    m_fade->setStartValue(from);
    m_fade->setEndValue(target);
    m_fade->start();
}

void BrightnessCard::setBrightness(double value)
{
    const double percent = roundedBrightness(value);
    if (m_context.expertMode.isOn()) {
        m_context.commit([percent](ScreenWall &w) { w.brightnessPercent = percent; });
        return;
    }
    // Every screen of the project, grouped or not, as one write.
    m_context.store.setProjectBrightness(percent);
}

void BrightnessCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    p.fillPath(card, controlBackgroundColor(this));
    // The outline sits inside the card's edge.
    QPainterPath outline;
    // A pen 1 wide reaches 0.5 to each side of its path, so the inset of 0.5 keeps the whole line
    // within the widget; the radius shrinks to 9.5 to stay parallel to the fill's corner.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius - 0.5, kRadius - 0.5);
    p.setPen(QPen(brightnessAccent(0.25), 1));
    p.drawPath(outline);
}

// The pixmaps have their colours baked in and must be drawn again for each new palette.
void BrightnessCard::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::PaletteChange)
        return;
    const qreal ratio = devicePixelRatioF();
    const auto paint = [&](const QString &name, const QColor &colour, int size) {
        if (auto *label = findChild<QLabel *>(name))
            label->setPixmap(symbolPixmap(name, colour, size, ratio));
    };
    paint(QStringLiteral("sun.max.fill"), brightnessAccent(), 13);
    paint(QStringLiteral("sun.min"), tertiaryTextColor(this), 10);
    paint(QStringLiteral("sun.max"), tertiaryTextColor(this), 10);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, primaryTextColor(this));
    m_title->setPalette(titlePalette);
    if (m_valueColor.isValid()) {
        // A fade still running would go on painting towards the old palette's colour.
        m_fade->stop();
        m_valueColor = valueColorFor(m_percent);
        paintValue(m_valueColor);
    }
}

QColor BrightnessCard::valueColorFor(double percent) const
{
    return brightnessUsesAccent(percent) ? brightnessAccent() : secondaryTextColor(this);
}

// Leaves m_valueColor untouched, so a fade's in-between colours are not mistaken for its target.
void BrightnessCard::paintValue(const QColor &colour)
{
    setTextColour(m_value, colour);
}

} // namespace vm
