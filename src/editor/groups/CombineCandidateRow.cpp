/*
 * Paints one candidate as a button that draws its own contents and reports clicks. geometry()
 * works out the rectangles and shortened texts for the current size, and both the painting and the
 * tooltip's hit test use it, so the hovered area is the painted one. The candidate and the
 * selected flag are the row's own copies; a click leaves them alone and emits toggled(), and the
 * receiver answers with setCandidate().
 */
#include "editor/groups/CombineCandidateRow.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "grid/RenderColors.h"
#include "app/widgets/KeyboardFocus.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <array>

namespace vm {
namespace {

constexpr int kPadding = 10;
constexpr int kSpacing = 12;
constexpr int kMarkSize = 16;
constexpr int kLineSpacing = 4;
constexpr int kTitleSpacing = 6;
constexpr int kSwatchSize = 8;
constexpr int kFigureSpacing = 14;
constexpr int kFigureSymbolSize = 11;
constexpr int kLinkSize = 11;
constexpr qreal kCornerRadius = 8;

QFont nameFont()
{
    return uiFont(13, QFont::Medium);
}

// The caption and caption-2 styles, one size here.
QFont captionFont()
{
    return uiFont(10);
}

// The text whole when its advance fits (eliding at exactly its own advance cuts it short), else
// elided to the width.
QString fitted(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.horizontalAdvance(text) <= width ? text : metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
}

// In the order of Geometry::figures, ports, pixels and width: paintEvent() pairs the two by index.
const std::array<const char *, 3> kFigureSymbols = {"cable.connector", "squareshape.split.2x2", "arrow.left.and.right"};

} // namespace

// The layout for one size of the row, in the row's own coordinates, worked out afresh on each
// call. The link rectangle stays empty for a lone screen, which is what the painting and the
// tooltip test for.
struct CombineCandidateRow::Geometry
{
    QRect mark;
    QRect swatch;
    QRect name;
    QString nameText;
    QRect info;
    QString infoText;
    QRect link;
    std::array<QRect, 3> figureSymbols;
    std::array<QRect, 3> figureTexts;
    std::array<QString, 3> figures;
};

CombineCandidateRow::CombineCandidateRow(const CombineCandidate &candidate, bool isSelected, QWidget *parent)
    : HoverButton(parent), m_candidate(candidate), m_selected(isSelected)
{
    setObjectName(QStringLiteral("combineCandidateRow"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the row, while a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(candidate.displayName);
    activateOnReturn(this);
    connect(this, &QAbstractButton::clicked, this, &CombineCandidateRow::toggled);
}

void CombineCandidateRow::setCandidate(const CombineCandidate &candidate, bool isSelected)
{
    m_candidate = candidate;
    m_selected = isSelected;
    setAccessibleName(candidate.displayName);
    updateGeometry();
    // Texts, colours and rectangles are read at paint time, so a repaint is enough to show the new
    // candidate.
    update();
}

// Hides QWidget::geometry() inside this class: the widget's own position has to be asked for by
// its qualified name.
CombineCandidateRow::Geometry CombineCandidateRow::geometry() const
{
    Geometry g;
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics captionMetrics(captionFont());
    const QFontMetrics figureMetrics(captionFont());
    const int titleHeight = std::max(nameMetrics.height(), captionMetrics.height());
    const int figureHeight = std::max(figureMetrics.height(), kFigureSymbolSize);
    const int contentHeight = titleHeight + kLineSpacing + figureHeight;
    // Centres the two text lines, so a row taller than its hint shares the spare height above and
    // below.
    const int top = (height() - contentHeight) / 2;

    g.mark = QRect(kPadding, (height() - kMarkSize) / 2, kMarkSize, kMarkSize);
    // QRect::right() is the last pixel inside, hence the + 1: the mark covers 10 to 25, so the
    // swatch starts at 25 + 1 + 12 = 38 and the name at 45 + 1 + 6 = 52.
    int x = g.mark.right() + 1 + kSpacing;
    const int right = width() - kPadding;
    g.swatch = QRect(x, top + (titleHeight - kSwatchSize) / 2, kSwatchSize, kSwatchSize);
    x = g.swatch.right() + 1 + kTitleSpacing;

    // The name keeps its room first; the product text and the link mark share what is left.
    const int linkRoom = m_candidate.memberCount > 1 ? kTitleSpacing + kLinkSize : 0;
    const QString info = QStringLiteral("· ") + m_candidate.productInfo;
    const int available = std::max(0, right - x);
    // In a row 300 wide, right is 290 and 238 remain after x = 52; a group's link mark takes 6 +
    // 11 = 17 of them, which leaves the name at most 221. In a very narrow row this turns
    // negative, and fitted() and the rectangle below both raise it to zero.
    const int nameWidth = std::min(nameMetrics.horizontalAdvance(m_candidate.displayName), available - linkRoom);
    g.nameText = fitted(nameMetrics, m_candidate.displayName, nameWidth);
    // A pixel to spare: the drawn text may run past its whole-pixel advance.
    g.name = QRect(x, top, std::max(0, nameWidth) + 1, titleHeight);
    x = g.name.right() + 1 + kTitleSpacing;
    // The product text gets what the name left over. In the same row a name 100 wide puts x at
    // 159, so a group's text may take 290 - 159 - 17 = 114; when the name has used up the room,
    // this is zero.
    const int infoWidth = std::max(0, std::min(captionMetrics.horizontalAdvance(info), right - x - linkRoom));
    g.infoText = fitted(captionMetrics, info, infoWidth);
    g.info = QRect(x, top, infoWidth + 1, titleHeight);
    x = g.info.right() + 1 + kTitleSpacing;
    if (m_candidate.memberCount > 1)
        g.link = QRect(x, top + (titleHeight - kLinkSize) / 2, kLinkSize, kLinkSize);

    g.figures = {candidatePortsText(m_candidate), candidatePixelsText(m_candidate), candidateWidthText(m_candidate)};
    x = g.swatch.left();
    const int figureTop = top + titleHeight + kLineSpacing;
    // The figures run from left to right at their full advance, without eliding. The first symbol
    // starts under the swatch at 38 and ends at 48, so its text starts at 48 + 1 + 3 = 52, in line
    // with the name.
    for (size_t i = 0; i < g.figures.size(); ++i) {
        g.figureSymbols[i] = QRect(x, figureTop + (figureHeight - kFigureSymbolSize) / 2, kFigureSymbolSize,
                                   kFigureSymbolSize);
        x = g.figureSymbols[i].right() + 1 + 3;
        const int w = figureMetrics.horizontalAdvance(g.figures[i]);
        g.figureTexts[i] = QRect(x, figureTop, w, figureHeight);
        x += w + kFigureSpacing;
    }
    return g;
}

QRect CombineCandidateRow::linkSymbolRect() const
{
    return geometry().link;
}

QString CombineCandidateRow::linkHelp() const
{
    return m_candidate.memberCount > 1 ? candidateGroupHelp(m_candidate) : QString();
}

QColor CombineCandidateRow::backgroundColor() const
{
    return m_selected ? accentColor(0.08) : controlBackgroundColor(this);
}

QColor CombineCandidateRow::outlineColor() const
{
    // Transparent when not selected, so paintEvent() can stroke the same outline in both states.
    return m_selected ? accentColor(0.4) : QColor(Qt::transparent);
}

// Repeats the fonts and the height sum of geometry(); a change to the lines there has to be made
// here too, or the texts no longer fit the fixed height. The width is the same for every
// candidate, 10 + 16 + 12 + 200 + 10 = 248, and the expanding policy lets a layout stretch it.
QSize CombineCandidateRow::sizeHint() const
{
    const QFontMetrics nameMetrics(nameFont());
    const QFontMetrics captionMetrics(captionFont());
    const QFontMetrics figureMetrics(captionFont());
    const int titleHeight = std::max(nameMetrics.height(), captionMetrics.height());
    const int figureHeight = std::max(figureMetrics.height(), kFigureSymbolSize);
    const int height = kPadding + std::max(kMarkSize, titleHeight + kLineSpacing + figureHeight) + kPadding;
    return QSize(kPadding + kMarkSize + kSpacing + 200 + kPadding, height);
}

QSize CombineCandidateRow::minimumSizeHint() const
{
    // Room for the mark and the padding alone, 36 wide, so a narrow list shortens the texts
    // instead of being forced wider.
    return QSize(kPadding * 2 + kMarkSize, sizeHint().height());
}

bool CombineCandidateRow::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        // The help belongs to the link mark and not to the whole row, so it is placed by hand.
        // Passing the mark's rectangle makes the tip go away once the pointer leaves it.
        auto *help = static_cast<QHelpEvent *>(event);
        const QRect link = linkSymbolRect();
        if (!link.isEmpty() && link.contains(help->pos()))
            QToolTip::showText(help->globalPos(), linkHelp(), this, link);
        else
            QToolTip::hideText();
        // Handled either way, so the base class shows no tip of its own.
        return true;
    }
    return HoverButton::event(event);
}

void CombineCandidateRow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = devicePixelRatioF();
    const Geometry g = geometry();

    QPainterPath shape;
    // The half-pixel inset puts the one-pixel outline on pixel centres, inside the widget, where
    // it is neither cut off nor smeared over two pixels.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius, kCornerRadius);
    p.fillPath(shape, backgroundColor());
    // Laid over the ground; a selected row keeps its accent ground unchanged under the pointer.
    if (isHovered() && !m_selected)
        p.fillPath(shape, withOpacity(primaryTextColor(this), 0.03));
    p.strokePath(shape, QPen(outlineColor(), 1));
    drawFocusRing(p, this, focusRingRect(this), kCornerRadius);

    const QColor secondary = secondaryTextColor(this);
    p.drawPixmap(g.mark, symbolPixmap(m_selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
                                      m_selected ? accentColor() : secondary, kMarkSize, ratio));

    // Only the swatch goes without a pen. Text is drawn with the pen, so one has to be set again
    // before the name.
    p.setPen(Qt::NoPen);
    p.setBrush(m_candidate.lightColor);
    p.drawEllipse(g.swatch);

    p.setFont(nameFont());
    p.setPen(primaryTextColor(this));
    p.drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter, g.nameText);
    p.setFont(captionFont());
    p.setPen(secondary);
    p.drawText(g.info, Qt::AlignLeft | Qt::AlignVCenter, g.infoText);
    if (!g.link.isEmpty())
        p.drawPixmap(g.link, symbolPixmap(QStringLiteral("link.circle.fill"), kGreenColor, kLinkSize, ratio));

    // The pen is still the secondary one set for the product text.
    p.setFont(captionFont());
    for (size_t i = 0; i < g.figures.size(); ++i) {
        p.drawPixmap(g.figureSymbols[i],
                     symbolPixmap(QString::fromLatin1(kFigureSymbols[i]), secondary, kFigureSymbolSize, ratio));
        p.drawText(g.figureTexts[i], Qt::AlignLeft | Qt::AlignVCenter, g.figures[i]);
    }
}

} // namespace vm
