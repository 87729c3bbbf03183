/*
 * Offers the routing directions as a strip of icon tiles that scrolls sideways, and keeps one
 * front-view direction as its state. Seen from the rear, a click is mirrored before it is stored,
 * and displayMode mirrors the stored value again to find the tile to highlight. That lights the
 * clicked tile only as long as mirroring twice gives back the same direction. Changes of
 * direction, side or palette end in applyLook; only a click emits selectedChanged.
 */
#include "wiring/ui/RoutingPickerPanel.h"

#include "app/AppColors.h"
#include "app/widgets/KeyboardFocus.h"
#include "app/widgets/PanelShadow.h"
#include "grid/RenderColors.h"
#include "model/EnumCases.h"
#include "wiring/draw/RoutingModeIcon.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>

namespace vm {

namespace {

// Padding counts on both sides of the icon, and the cast drops any fraction.
constexpr int kTileWidth = static_cast<int>(kRoutingIconWidth + 2 * kRoutingIconPadding);
constexpr int kTileHeight = static_cast<int>(kRoutingIconHeight + 2 * kRoutingIconPadding);
// Dark: a thin material of the window's colour that lets the canvas show through a little.
constexpr qreal kDarkMaterialOpacity = 0.85;

// One direction's tile; highlighted when it shows the displayed direction.
class RoutingModeButton : public QAbstractButton
{
public:
    RoutingModeButton(WiringRoutingMode mode, QWidget *parent)
        : QAbstractButton(parent)
        , m_mode(mode)
    {
        setFixedSize(kTileWidth, kTileHeight);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        activateOnReturn(this);
        setToolTip(description(mode));
        // The tile draws no text, so a screen reader depends on this name.
        setAccessibleName(description(mode));
    }

    QSize sizeHint() const override { return {kTileWidth, kTileHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawRoutingModeTile(p, QRectF(rect()), m_mode, routingIconLook(isChecked(), isLightAppearance(this)));
        drawFocusRing(p, this, focusRingRect(this), kRoutingTileCornerRadius);
    }

private:
    WiringRoutingMode m_mode;
};

} // namespace

RoutingPickerPanel::RoutingPickerPanel(QWidget *parent)
    : QWidget(parent)
{
    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab stops on the directions themselves; the row scrolls to the one focused.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    // The row grows with the viewport but keeps its minimum width, so a panel narrower than the
    // tiles scrolls instead of squeezing them.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto *row = new QWidget(m_scroll);
    row->setAutoFillBackground(false);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(14, 10, 14, 10);
    layout->setSpacing(kButtonSpacing);
    for (WiringRoutingMode mode : EnumCases<WiringRoutingMode>::values) {
        auto *button = new RoutingModeButton(mode, row);
        button->setCheckable(true);
        button->setObjectName(caseName(mode));
        layout->addWidget(button, 0, Qt::AlignVCenter);
        // Must stay in case order: applyLook pairs the button at each index with the case at the
        // same index.
        m_buttons.push_back(button);
        // The button shows `mode` as seen from the current side; what is stored is the front view.
        connect(button, &QAbstractButton::clicked, this, [this, mode] {
            // Qt has toggled the tile by now; setSelected sets all checks anew, so a click on the
            // highlighted tile leaves it highlighted. The signal comes second, when selected()
            // already returns the new direction.
            setSelected(m_viewFromFront ? mode : routingModeMirror(mode));
            emit selectedChanged(m_selected);
        });
    }
    // QScrollArea turns on the background fill of the widget it is given, so switching it off has
    // to be repeated after this call.
    m_scroll->setWidget(row);
    // The panel paints its own rounded background; the scroll area must not cover its corners.
    row->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    // Read once the tiles are in the row: their height plus margins of 10 above and below. With
    // the scroll bars off, no extra room is needed for one.
    const int height = row->sizeHint().height();
    m_scroll->setFixedHeight(height);
    setMaximumWidth(kMaxWidth);

    // Created before applyLook, which uses it without a null check.
    m_shadow = new PanelShadow(this, kCornerRadius);
    applyLook();
}

void RoutingPickerPanel::setSelected(WiringRoutingMode mode)
{
    m_selected = mode;
    applyLook();
}

void RoutingPickerPanel::setViewFromFront(bool front)
{
    // The stored direction stays as it is; only the highlight moves, to the mirrored tile or back.
    m_viewFromFront = front;
    applyLook();
}

WiringRoutingMode RoutingPickerPanel::displayMode() const
{
    return m_viewFromFront ? m_selected : routingModeMirror(m_selected);
}

QSize RoutingPickerPanel::sizeHint() const
{
    // A row that wants 600 is offered 518 and scrolls; one that wants 400 gets 400.
    return {std::min(kMaxWidth, m_scroll->widget()->sizeHint().width()), m_scroll->height()};
}

void RoutingPickerPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool light = isLightAppearance(this);
    QPainterPath shape;
    // Half the pen's width, 1.0 in light and 0.5 in dark, so the outline's outer edge meets the
    // widget's edge and is not cut off.
    const double inset = light ? 0.5 : 0.25;
    shape.addRoundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset), kCornerRadius, kCornerRadius);
    p.fillPath(shape, light ? windowBackgroundColor(this) : withOpacity(windowBackgroundColor(this), kDarkMaterialOpacity));
    p.setPen(light ? QPen(withOpacity(kAccentColor, 0.25), 1.0) : QPen(whiteColor(0.12), 0.5));
    p.drawPath(shape);
}

void RoutingPickerPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // paintEvent reads the colours afresh, but the shadow keeps the look it was given and needs a
    // new one.
    if (event->type() == QEvent::PaletteChange)
        applyLook();
}

void RoutingPickerPanel::applyLook()
{
    const WiringRoutingMode shown = displayMode();
    for (size_t i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(EnumCases<WiringRoutingMode>::values[i] == shown);
    // The last value matches the opacity paintEvent fills the panel with: solid in light, 0.85 in
    // dark.
    if (isLightAppearance(this))
        m_shadow->setLook({withOpacity(kAccentColor, 0.12), 16, QPointF(0, 2), 1});
    else
        m_shadow->setLook({withOpacity(kBlackColor, 0.45), 28, QPointF(0, 4), kDarkMaterialOpacity});
    update();
}

} // namespace vm
