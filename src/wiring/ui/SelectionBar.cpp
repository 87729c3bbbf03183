/*
 * Paints a rounded bar holding a count and three buttons, and passes their clicks on as signals
 * without acting on them. Its owner feeds it through setCount, which also resizes the bar, and
 * setRouteState, which sets whether the route button is enabled and what its tooltip says. The
 * colours of the label, style sheet and icons are fixed when set, so applyColours sets them at
 * construction and again after a palette change, while the background is read at each paint.
 */
#include "wiring/ui/SelectionBar.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "grid/RenderColors.h"
#include "app/widgets/Divider.h"
#include "app/widgets/PanelShadow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>

namespace vm {

namespace {

constexpr qreal kRadius = 12;
// The bar's material: the window's colour, nearly opaque.
constexpr qreal kMaterialOpacity = 0.92;
// For the trash and clear symbols; the route button's symbol is 12, given both as its icon size
// and where the icon is made.
constexpr int kIconSize = 14;

} // namespace

QString selectedPanelsText(int64_t count)
{
    // Zero takes the plural as well: "0 panels selected".
    return QString::number(count) + (count == 1 ? QStringLiteral(" panel selected") : QStringLiteral(" panels selected"));
}

QString routeButtonHelp(WiringMode mode, bool highlighted)
{
    // The highlight makes no difference to the text here; setRouteState disables the button when
    // there is none.
    if (mode == WiringMode::power)
        return QStringLiteral("Assign selection to the highlighted circuit");
    return highlighted ? QStringLiteral("Route selection starting from the highlighted port, splitting across ports as needed")
                       : QStringLiteral("Route selection across available ports, respecting pixel budgets");
}

SelectionBar::SelectionBar(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 9, 16, 9);
    row->setSpacing(10);

    m_text = plainLabel(QString(), this);
    m_text->setFont(uiFont(12, QFont::Medium));

    auto *divider = new Divider(Qt::Vertical, this);
    divider->setFixedHeight(20);

    auto *route = new QPushButton(QStringLiteral("Route"), this);
    route->setFont(uiFont(11));
    // None of the three buttons takes focus, so a click leaves the keyboard with the widget that
    // had it.
    route->setFocusPolicy(Qt::NoFocus);
    route->setIconSize(QSize(12, 12));
    m_route = route;

    auto *trash = new QToolButton(this);
    trash->setToolTip(QStringLiteral("Remove selection from all wiring (Delete key)"));
    trash->setAccessibleName(QStringLiteral("trash"));
    trash->setFocusPolicy(Qt::NoFocus);
    m_trash = trash;

    auto *clear = new QToolButton(this);
    clear->setToolTip(QStringLiteral("Clear selection"));
    clear->setAccessibleName(QStringLiteral("Clear selection"));
    clear->setAutoRaise(true);
    clear->setFocusPolicy(Qt::NoFocus);
    clear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    m_clear = clear;

    row->addWidget(m_text);
    row->addWidget(divider);
    row->addWidget(route);
    row->addWidget(trash);
    row->addWidget(clear);

    // The bar changes nothing itself on a click: the count stays until the owner calls setCount.
    connect(route, &QAbstractButton::clicked, this, &SelectionBar::routeRequested);
    connect(trash, &QAbstractButton::clicked, this, &SelectionBar::removeRequested);
    connect(clear, &QAbstractButton::clicked, this, &SelectionBar::clearRequested);

    m_shadow = new PanelShadow(this, kRadius);
    // Black in light and dark alike, so unlike the colours below it is set just once. The last
    // value is the opacity of the bar's own fill.
    m_shadow->setLook({withOpacity(kBlackColor, 0.4), 20, QPointF(0, 3), kMaterialOpacity});
    // Comes last because it uses the label and all three buttons.
    applyColours();
}

void SelectionBar::setCount(int64_t count)
{
    m_text->setText(selectedPanelsText(count));
    // Going from 9 to 10 panels widens the text, so the bar takes its preferred size again. Its
    // top left corner stays put, so a bar meant to be centred has to be moved separately.
    adjustSize();
}

void SelectionBar::setRouteState(WiringMode mode, bool highlighted)
{
    // Without a highlight, signal mode keeps the button enabled and just changes its help, while
    // power mode disables it.
    m_route->setEnabled(mode == WiringMode::signal || highlighted);
    m_route->setToolTip(routeButtonHelp(mode, highlighted));
}

QString SelectionBar::text() const
{
    return m_text->text();
}

void SelectionBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // Inset by half the 0.5 pen, so the outline stays inside the widget.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kRadius, kRadius);
    // A thin, nearly opaque material of the window's own colour.
    p.fillPath(shape, withOpacity(windowBackgroundColor(this), kMaterialOpacity));
    p.setPen(QPen(whiteColor(0.12), 0.5));
    p.drawPath(shape);
}

void SelectionBar::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void SelectionBar::applyColours()
{
    setTextColour(m_text, primaryTextColor(this));
    // A small filled button in the control accent, its title and symbol white.
    const QColor fill = controlAccentColor();
    // The colours fill the places in order: normal, pressed and disabled background, then disabled
    // text. darker(115) divides the brightness by 1.15, so 230 becomes 200 while pressed.
    m_route->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                                          " padding: 3px 9px; }"
                                          "QPushButton:pressed { background: %2; }"
                                          "QPushButton:disabled { background: %3; color: %4; }")
                               .arg(cssRgba(fill), cssRgba(fill.darker(115)),
                                    cssRgba(withOpacity(primaryTextColor(this), 0.1)), cssRgba(tertiaryTextColor(this))));
    m_route->setIcon(symbolIcon(QStringLiteral("arrow.triangle.branch"), Qt::white, 12));
    // A destructive button: its symbol in red.
    static_cast<QToolButton *>(m_trash)->setIcon(symbolIcon(QStringLiteral("trash"), kRedColor, kIconSize));
    // The cast holds because the constructor stores a QToolButton here. The symbol's colour
    // follows the palette, so the icon has to be made again when that changes.
    static_cast<QToolButton *>(m_clear)->setIcon(
        symbolIcon(QStringLiteral("xmark.circle.fill"), secondaryTextColor(this), kIconSize));
}

} // namespace vm
