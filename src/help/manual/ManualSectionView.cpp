/*
 * Builds the scrollable page of one chapter and keeps a chosen heading in place. The constructor
 * lays out the header and then one widget per block through makeBlock, recording each widget
 * together with its heading text. scrollToHeading looks a heading up in that record and moves the
 * scroll bar, either at once or through an animation. The first show and any range change between
 * it and the first paint jump without animation; later changes come through setScrollTo and are
 * animated. Clicked links go to the handler passed in at construction.
 */
#include "help/manual/ManualSectionView.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "help/HelpWidgets.h"
#include "app/widgets/Divider.h"
#include "help/manual/ManualInlineText.h"
#include "help/manual/ManualNavigation.h"
#include "help/manual/ManualTableView.h"
#include "model/Text.h"

#include <QEasingCurve>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

// A rounded rectangle filled with one colour, behind whatever it holds.
class RoundedFill : public QWidget
{
public:
    RoundedFill(const QColor &color, qreal radius, QWidget *parent) : QWidget(parent), m_color(color), m_radius(radius)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color);
        p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }

private:
    QColor m_color;
    qreal m_radius;
};

// A block's column: nothing at the sides, the block's own space above and below.
QVBoxLayout *blockColumn(QWidget *widget, int top, int bottom, int spacing = 0)
{
    return columnLayout(widget, QMargins(0, top, 0, bottom), spacing);
}

} // namespace

QString manualSectionCaption(int64_t number)
{
    return QStringLiteral("Section ") + QString::number(number);
}

ManualSectionView::ManualSectionView(const ManualSection &section, std::optional<QString> scrollTo, LinkHandler onLink,
                                     QWidget *parent)
    : QScrollArea(parent), m_chapterID(section.id), m_scrollTo(std::move(scrollTo)), m_onLink(std::move(onLink))
{
    setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so texts wrap to it, and only the height decides
    // the scroll range.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackgroundRole(QPalette::Base);
    viewport()->setBackgroundRole(QPalette::Base);

    // The content goes into the scroll area empty and is filled in place: moved in whole, the
    // blocks would all be measured at a width they never have.
    auto *content = new QWidget;
    content->setBackgroundRole(QPalette::Base);
    setWidget(content);
    auto *outer = columnLayout(content, {});

    // Header: the badge, "Section N" and the title.
    auto *header = new QWidget(content);
    auto *headerRow = rowLayout(header, QMargins(32, 28, 32, 20), 14);
    const QColor base = palette().color(QPalette::Base);
    // The ink is worked out against the fill laid over the base colour, because that mix is what
    // lies behind the symbol.
    const QColor badgeFill = controlAccentColor(0.12);
    auto *badge = new RoundedFill(badgeFill, 10, header);
    badge->setObjectName(QStringLiteral("manualSectionBadge"));
    badge->setFixedSize(44, 44);
    rowLayout(badge, {})->addWidget(symbolLabel(section.icon, accentInk(composited(badgeFill, base)), 20, badge), 0, Qt::AlignCenter);
    headerRow->addWidget(badge, 0, Qt::AlignVCenter);
    auto *titles = new QWidget(header);
    auto *titleColumn = columnLayout(titles, {}, 2);
    QLabel *caption = textLabel(manualSectionCaption(section.number), uiFont(11, QFont::Medium),
                                secondaryTextColor(this), titles);
    caption->setObjectName(QStringLiteral("manualSectionCaption"));
    QLabel *title = textLabel(section.title, uiFont(22, QFont::Bold), primaryTextColor(this), titles);
    title->setObjectName(QStringLiteral("manualSectionTitle"));
    // There is no horizontal scroll bar, so a long title has to wrap to stay readable.
    title->setWordWrap(true);
    titleColumn->addWidget(caption);
    titleColumn->addWidget(title);
    headerRow->addWidget(titles, 1, Qt::AlignVCenter);
    outer->addWidget(header);

    auto *rule = new QWidget(content);
    rowLayout(rule, QMargins(32, 0, 32, 20))->addWidget(new Divider(0, rule));
    outer->addWidget(rule);

    // The blocks; in chapter 3 the sidebar shortcuts' headings are drawn as bands.
    auto *blocks = new QWidget(content);
    auto *blockStack = columnLayout(blocks, QMargins(32, 0, 32, 40), 14);
    // Stays empty outside chapter 3, so no heading there gets a band. The match is by the
    // heading's exact text, which therefore has to equal a shortcut's scrollHeading.
    QStringList highlighted;
    if (section.number == 3) {
        for (const ManualSubsection &entry : manualSubsections())
            highlighted << entry.scrollHeading;
    }
    // m_blocks and m_heading3 grow in step, so one index names the block in both and in
    // section.blocks. scrollToHeading depends on this, so no block may be skipped in just one of
    // them.
    for (size_t i = 0; i < section.blocks.size(); ++i) {
        const ManualBlock &block = section.blocks[i];
        const auto *heading = std::get_if<ManualHeading3>(&block);
        QWidget *widget = makeBlock(block, heading && highlighted.contains(heading->text), blocks);
        widget->setObjectName(manualBlockScrollID(section.id, qsizetype(i)));
        blockStack->addWidget(widget);
        m_blocks.push_back(widget);
        m_heading3.push_back(heading ? heading->text : QString());
    }
    outer->addWidget(blocks);
    // Takes up the spare height, so that a short chapter stays at the top instead of being spread
    // out.
    outer->addStretch(1);

    // The viewport's paint events arrive at the viewport, not at this widget, so a filter is
    // needed to notice the first one.
    viewport()->installEventFilter(this);
    // Rewrapped texts move the headings and change the range, so the jump is repeated. Before the
    // first show there is nothing to correct, and after the first paint a repeat would pull the
    // reader back from where they have scrolled to.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        if (m_settling && m_appeared)
            scrollToHeading(false);
    });

    m_animation = new QPropertyAnimation(verticalScrollBar(), "value", this);
    m_animation->setDuration(int(kManualScrollDuration.count()));
    m_animation->setEasingCurve(QEasingCurve::InOutQuad);
}

// Makes an empty widget and lets the visitor fill it according to the block's type. The widget is
// returned even for a list without items, so each block keeps its index.
QWidget *ManualSectionView::makeBlock(const ManualBlock &block, bool highlighted, QWidget *parent)
{
    const QColor base = palette().color(QPalette::Base);
    const QColor link = accentInk(base);
    const auto style = [&](qreal size, QFont::Weight weight, const QColor &color, qreal lineSpacing = 0) {
        return ManualTextStyle{uiFont(size, weight), lineSpacing, color, link};
    };
    const auto text = [&](const QString &source, const ManualTextStyle &textStyle, QWidget *owner) {
        return manualInlineText(source, textStyle, m_onLink, owner);
    };
    auto *widget = new QWidget(parent);

    std::visit(
        [&](const auto &b) {
            using T = std::decay_t<decltype(b)>;
            if constexpr (std::is_same_v<T, ManualHeading3>) {
                // A band is a divider, then a tinted box with a 4 by 22 accent bar and the
                // heading. All of it lies inside the block's widget, so scrolling to the heading
                // shows the divider and the space above it too.
                if (highlighted) {
                    auto *layout = blockColumn(widget, 22, 6);
                    layout->addWidget(new Divider(0, widget));
                    layout->addSpacing(10);
                    const QColor bandFill = controlAccentColor(0.09);
                    auto *band = new RoundedFill(bandFill, 8, widget);
                    band->setObjectName(QStringLiteral("manualBand"));
                    auto *row = rowLayout(band, QMargins(12, 9, 12, 9), 10);
                    auto *bar = new RoundedFill(controlAccentColor(), 2, band);
                    bar->setFixedSize(4, 22);
                    row->addWidget(bar, 0, Qt::AlignVCenter);
                    row->addWidget(text(b.text, style(17, QFont::Bold, accentInk(composited(bandFill, base))), band), 1,
                                   Qt::AlignVCenter);
                    layout->addWidget(band);
                } else {
                    blockColumn(widget, 10, 2)->addWidget(text(b.text, style(16, QFont::DemiBold, primaryTextColor(this)), widget));
                }
            } else if constexpr (std::is_same_v<T, ManualHeading4>) {
                blockColumn(widget, 6, 0)->addWidget(text(b.text, style(13.5, QFont::DemiBold, primaryTextColor(this)), widget));
            } else if constexpr (std::is_same_v<T, ManualParagraph>) {
                blockColumn(widget, 0, 0)->addWidget(text(b.text, style(13, QFont::Normal, primaryTextColor(this), 3), widget));
            } else if constexpr (std::is_same_v<T, ManualBulletList> || std::is_same_v<T, ManualNumberedList>) {
                // Both lists share their row layout and differ only in the marker and in how the
                // item text is treated.
                constexpr bool numbered = std::is_same_v<T, ManualNumberedList>;
                auto *list = blockColumn(widget, 0, 0, 5);
                for (qsizetype i = 0; i < b.items.size(); ++i) {
                    const QString &item = b.items.at(i);
                    auto *row = new QHBoxLayout;
                    row->setSpacing(8);
                    QLabel *marker = nullptr;
                    if constexpr (numbered) {
                        // The number is the item's position, so a list written "4.", "7." is shown
                        // as "1.", "2.".
                        marker = textLabel(QString::number(i + 1) + QLatin1Char('.'), uiFont(13, QFont::Medium),
                                           secondaryTextColor(this), widget);
                        // A common minimum width with right alignment lines up the dots of "9."
                        // and "10.".
                        marker->setMinimumWidth(20);
                        marker->setAlignment(Qt::AlignRight | Qt::AlignTop);
                    } else {
                        // A nested item keeps the two spaces it was written with.
                        const bool nested = item.startsWith(QLatin1String("  "));
                        marker = textLabel(QStringLiteral("•"), uiFont(nested ? 11 : 13), secondaryTextColor(this), widget);
                        marker->setContentsMargins(nested ? 12 : 0, 1, 0, 0);
                        marker->setAlignment(Qt::AlignLeft | Qt::AlignTop);
                    }
                    row->addWidget(marker, 0, Qt::AlignTop);
                    // The nesting spaces have served their purpose by now and are cut: "  b" gets
                    // the smaller, indented bullet and the text "b".
                    const QString shown = numbered ? item : trimSpacesAndTabs(item);
                    row->addWidget(text(shown, style(13, QFont::Normal, primaryTextColor(this), 2), widget), 1);
                    list->addLayout(row);
                }
            } else if constexpr (std::is_same_v<T, ManualTable>) {
                blockColumn(widget, 4, 4)->addWidget(new ManualTableView(b.headers, b.rows, m_onLink, widget));
            } else {
                // Any type not named above ends up here and is drawn as a divider, so a new kind
                // of block needs its own branch before this one.
                blockColumn(widget, 8, 8)->addWidget(new Divider(0, widget));
            }
        },
        block);
    return widget;
}

// Going from a heading to none still starts the timer, but scrollToHeading then returns without
// moving.
void ManualSectionView::setScrollTo(const std::optional<QString> &heading)
{
    if (heading == m_scrollTo)
        return;
    m_scrollTo = heading;
    // The heading is read when the timer fires, not when it is set. Two changes within the delay
    // therefore both lead to the later heading. With this as the context object, a view deleted
    // meanwhile gets no call.
    QTimer::singleShot(kManualScrollDelay, this, [this] { scrollToHeading(true); });
}

void ManualSectionView::scrollToHeading(bool animated)
{
    if (!m_scrollTo)
        return;
    const auto found = std::find(m_heading3.begin(), m_heading3.end(), *m_scrollTo);
    // Blocks that are not "### " headings are recorded with an empty text, so an empty heading
    // would match the first of them.
    if (found == m_heading3.end() || m_scrollTo->isEmpty())
        return;
    QWidget *target = m_blocks[size_t(found - m_heading3.begin())];

    // The geometry of a view that has just been built may still be pending.
    if (QLayout *layout = widget()->layout())
        layout->activate();
    QScrollBar *bar = verticalScrollBar();
    // A heading near the end cannot reach the top: with the heading at 1800 and a maximum of 1500
    // the view stops at 1500.
    const int top = std::clamp(target->mapTo(widget(), QPoint(0, 0)).y(), bar->minimum(), bar->maximum());
    // A running animation would go on writing to the scroll bar and undo the position set below.
    m_animation->stop();
    if (!animated) {
        bar->setValue(top);
        return;
    }
    // Starts from the present position, so a scroll that was interrupted halfway goes on from
    // there without a jump.
    m_animation->setStartValue(bar->value());
    m_animation->setEndValue(top);
    m_animation->start();
}

bool ManualSectionView::eventFilter(QObject *watched, QEvent *event)
{
    // The first paint ends the settling phase. The event is only observed and passed on, since the
    // scroll area uses this same filter to follow size changes of its content.
    if (watched == viewport() && event->type() == QEvent::Paint)
        m_settling = false;
    return QScrollArea::eventFilter(watched, event);
}

void ManualSectionView::showEvent(QShowEvent *event)
{
    QScrollArea::showEvent(event);
    // Only the first show jumps to the heading. A view that is hidden and shown again keeps the
    // reader's position.
    if (m_appeared)
        return;
    // Set before the jump, so that a range change set off by laying out the content is answered as
    // well.
    m_appeared = true;
    scrollToHeading(false);
}

} // namespace vm
