/*
 * Paints the tab capsules and places them by hand, without a layout. A button draws itself from
 * its selected and dimmed flags and the light or dark look, and the bar sets both flags on its
 * buttons. A click is only reported, as tabClicked with the button's tag; the selection moves when
 * someone calls setSelectedTag. Positions come from arrange, which does nothing while the bar is
 * hidden and runs again when it shows.
 */
#include "app/MainWindowTabBar.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace vm {

namespace {

constexpr int kPadH = 18;
constexpr int kPadV = 7;
constexpr int kIconSize = 13;
constexpr int kIconGap = 6;
constexpr int kButtonSpacing = 2;
constexpr int kBarPadV = 8;

QFont titleFont()
{
    return uiFont(13, QFont::Medium);
}

} // namespace

TabButton::TabButton(int tag, const QString &title, const QString &icon, QWidget *parent)
    : QAbstractButton(parent), m_tag(tag), m_icon(icon)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    activateOnReturn(this);
}

void TabButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

void TabButton::setDimmed(bool dimmed)
{
    m_dimmed = dimmed;
    update();
}

// Must match what paintEvent draws: padding, icon, gap, title, padding. A title 60 pixels wide
// gives 18 + 13 + 6 + 60 + 18 = 115, and a font 16 pixels high gives 7 + 16 + 7 = 30.
QSize TabButton::sizeHint() const
{
    const QFontMetrics fm(titleFont());
    const int width = kPadH + kIconSize + kIconGap + fm.horizontalAdvance(text()) + kPadH;
    const int height = kPadV + std::max(fm.height(), kIconSize) + kPadV;
    return {width, height};
}

void TabButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_dimmed)
        p.setOpacity(0.4);
    const bool light = isLightAppearance(this);
    // The bottom is inset by two pixels, not one, to leave room for the shadow, which is the same
    // capsule moved down by one. A button 30 high gets a capsule 27 high.
    const QRectF capsule = QRectF(rect()).adjusted(1, 1, -1, -2);
    const qreal radius = capsule.height() / 2;

    if (m_selected) {
        QPainterPath path;
        path.addRoundedRect(capsule, radius, radius);
        if (light) {
            p.fillPath(path.translated(0, 1), accentColor(0.18 * 0.5));
            // An opaque fill first, so that the shadow beneath does not show through the
            // translucent accent tint that follows.
            p.fillPath(path, windowBackgroundColor(this));
            p.fillPath(path, accentColor(0.11));
            p.setPen(QPen(accentColor(0.22), 0.5));
            p.drawPath(path);
        } else {
            p.fillPath(path.translated(0, 1), QColor(0, 0, 0, 20));
            p.fillPath(path, controlBackgroundColor(this));
        }
    }

    QColor ink = secondaryTextColor(this);
    if (m_selected)
        ink = light ? accentColor() : primaryTextColor(this);

    const QFont font = titleFont();
    const QFontMetrics fm(font);
    const int contentWidth = kIconSize + kIconGap + fm.horizontalAdvance(text());
    const int x = (width() - contentWidth) / 2;
    const int cy = height() / 2;
    p.drawPixmap(QPoint(x, cy - kIconSize / 2), symbolPixmap(m_icon, ink, kIconSize, devicePixelRatioF()));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(x + kIconSize + kIconGap, 0, fm.horizontalAdvance(text()) + 2, height()),
               Qt::AlignVCenter | Qt::AlignLeft, text());

    // Along the capsule's edge, selected or not.
    const QRectF ring = focusRingRect(this).adjusted(0, 0, 0, -1);
    drawFocusRing(p, this, ring, ring.height() / 2);
}

TabBar::TabBar(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

TabButton *TabBar::addTab(int tag, const QString &title, const QString &icon)
{
    auto *button = new TabButton(tag, title, icon, this);
    // A tab added after setSelectedTag still comes up selected if its tag matches.
    button->setSelected(tag == m_selected);
    connect(button, &QAbstractButton::clicked, this, [this, tag] { emit tabClicked(tag); });
    m_buttons.push_back(button);
    arrange();
    updateGeometry();
    return button;
}

TabButton *TabBar::button(int tag) const
{
    for (TabButton *b : m_buttons) {
        if (b->tag() == tag)
            return b;
    }
    return nullptr;
}

// Emits nothing, and leaves the dimming alone: after a change while locked, setLocked has to be
// called again.
void TabBar::setSelectedTag(int tag)
{
    m_selected = tag;
    for (TabButton *b : m_buttons)
        b->setSelected(b->tag() == tag);
}

void TabBar::setLocked(bool locked)
{
    for (TabButton *b : m_buttons) {
        b->setEnabled(!locked);
        b->setDimmed(locked && b->tag() != m_selected);
    }
}

// The row must not be null, and becomes a child of the bar. Changing its parent hides it, so a row
// given to a bar already on screen has to be shown by the caller.
void TabBar::setStatusRow(QWidget *row)
{
    m_status = row;
    row->setParent(this);
    arrange();
}

QSize TabBar::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (TabButton *b : m_buttons) {
        width += b->sizeHint().width() + kButtonSpacing;
        height = std::max(height, b->sizeHint().height());
    }
    return {width, height + 2 * kBarPadV};
}

QSize TabBar::minimumSizeHint() const
{
    return sizeHint();
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange();
}

void TabBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    arrange();
}

void TabBar::arrange()
{
    // Measuring the titles loads fonts; a hidden bar (behind the welcome screen at start) waits
    // until it shows.
    if (!isVisible())
        return;
    int total = 0;
    for (TabButton *b : m_buttons)
        total += b->sizeHint().width();
    // The count becomes an int before the subtraction, so an empty bar gives -1, raised to 0,
    // rather than a huge unsigned number.
    total += kButtonSpacing * std::max<int>(0, static_cast<int>(m_buttons.size()) - 1);
    // Buttons 100 and 120 wide in a bar of 500 total 222, so they start at 139 and 241.
    int x = (width() - total) / 2;
    for (TabButton *b : m_buttons) {
        const QSize hint = b->sizeHint();
        b->setGeometry(x, (height() - hint.height()) / 2, hint.width(), hint.height());
        x += hint.width() + kButtonSpacing;
    }
    // The status row takes no part in the centring, so the tabs stay put when its width changes.
    if (m_status) {
        const QSize hint = m_status->sizeHint();
        m_status->setGeometry(16, (height() - hint.height()) / 2, hint.width(), hint.height());
    }
}

void TabBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), windowBackgroundColor(this));
    if (isLightAppearance(this))
        p.fillRect(rect(), accentColor(0.04));
}

} // namespace vm
