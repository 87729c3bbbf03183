/*
 * Paints a wide two-line button by hand from fixed paddings and live font metrics. sizeHint,
 * minimumSizeHint and paintEvent build on the same constants and font functions, so a change to
 * one of those moves both the measured and the drawn layout.
 */
#include "app/WelcomeActionButton.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/KeyboardFocus.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

namespace vm {

namespace {

constexpr int kPadH = 18;
constexpr int kPadV = 14;
constexpr int kIconFrame = 28;
constexpr int kIconSize = 20;
constexpr int kIconGap = 16;
constexpr int kLineGap = 3;
constexpr int kChevronSize = 10;

// Measuring and painting both take their fonts from here; a font set in only one place would make
// the elision and the height wrong.
QFont titleFont() { return uiFont(14, QFont::DemiBold); }
QFont subtitleFont() { return uiFont(11); }

} // namespace

WelcomeActionButton::WelcomeActionButton(const QString &icon, const QString &title, const QString &subtitle,
                                         QWidget *parent)
    : HoverButton(parent), m_icon(icon), m_title(title), m_subtitle(subtitle)
{
    // paintEvent draws m_title itself; the button's own text gives accessibility tools a name to
    // read.
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    activateOnReturn(this);
}

QSize WelcomeActionButton::sizeHint() const
{
    const QFontMetrics title(titleFont());
    const QFontMetrics subtitle(subtitleFont());
    const int textWidth = std::max(title.horizontalAdvance(m_title), subtitle.horizontalAdvance(m_subtitle));
    // Everything but the text adds up to 18 + 28 + 16 + 16 + 10 + 18 = 106, so a widest line of
    // 200 pixels asks for 306.
    const int width = kPadH + kIconFrame + kIconGap + textWidth + kIconGap + kChevronSize + kPadH;
    const int height = kPadV + std::max(kIconSize, title.height() + kLineGap + subtitle.height()) + kPadV;
    return {width, height};
}

QSize WelcomeActionButton::minimumSizeHint() const
{
    // The text counts as zero wide here, since paintEvent can elide it; the height stays that of
    // sizeHint, so both lines still fit.
    return {kPadH * 2 + kIconFrame + kIconGap + kChevronSize, sizeHint().height()};
}

void WelcomeActionButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect());

    QPainterPath background;
    background.addRoundedRect(box, 10, 10);
    p.fillPath(background, whiteColor(isHovered() || isDown() ? 0.1 : 0.055));
    drawFocusRing(p, this, focusRingRect(this), 10);

    const qreal dpr = devicePixelRatioF();
    const int midY = height() / 2;
    // The symbol is centred in its 28-pixel frame, so it starts at 18 + (28 - 20) / 2 = 22.
    p.drawPixmap(QPointF(kPadH + (kIconFrame - kIconSize) / 2.0, midY - kIconSize / 2.0),
                 symbolPixmap(m_icon, accentColor(), kIconSize, dpr));

    const QFontMetrics titleMetrics(titleFont());
    const QFontMetrics subtitleMetrics(subtitleFont());
    const int textLeft = kPadH + kIconFrame + kIconGap;
    // At the minimum width of 90 the sum is 90 - 62 - 16 - 10 - 18 = -16; the clamp keeps the text
    // rectangles from getting a negative width.
    const int textWidth = std::max(0, width() - textLeft - kIconGap - kChevronSize - kPadH);
    const int blockHeight = titleMetrics.height() + kLineGap + subtitleMetrics.height();
    const int top = midY - blockHeight / 2;

    p.setFont(titleFont());
    p.setPen(Qt::white);
    p.drawText(QRect(textLeft, top, textWidth, titleMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
               titleMetrics.elidedText(m_title, Qt::ElideRight, textWidth));
    p.setFont(subtitleFont());
    p.setPen(whiteColor(0.45));
    p.drawText(QRect(textLeft, top + titleMetrics.height() + kLineGap, textWidth, subtitleMetrics.height()),
               Qt::AlignLeft | Qt::AlignVCenter, subtitleMetrics.elidedText(m_subtitle, Qt::ElideRight, textWidth));

    p.drawPixmap(QPointF(width() - kPadH - kChevronSize, midY - kChevronSize / 2.0),
                 symbolPixmap(QStringLiteral("chevron.right"), whiteColor(0.25), kChevronSize, dpr));
}

} // namespace vm
