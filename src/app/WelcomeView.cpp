/*
 * Builds the dark start screen and turns its clicks into calls on the project store. The left
 * column holds the two actions and the unit and power cards inside a FittingColumn, which shrinks
 * its gaps in low windows; the right column switches between the recent projects and an empty
 * state. A card's click only changes the store, and the store's signals lead back to
 * refreshSelection and refreshRecents, which update the cards and rebuild the rows. Creating and
 * opening a project ask m_confirmDiscard first, then act on the store, then call m_onDismiss.
 */
#include "app/WelcomeView.h"

#include "app/AppColors.h"
#include "app/AppIcon.h"
#include "app/RecentProjectRow.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/UnitOptionCard.h"
#include "app/WelcomeActionButton.h"
#include "app/widgets/BusyCursor.h"
#include "store/ProjectStore.h"
#include "store/RecentProjects.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace vm {

namespace {

// The footer's distance from the bottom edge.
constexpr int kFooterBottomMargin = 18;

QString cssColor(const QColor &color)
{
    return QStringLiteral("color: %1;").arg(cssRgba(color));
}

QLabel *textLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent = nullptr)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(font);
    // The palette, not a style sheet: the same text, without a style sheet style to make and
    // polish per label before the first frame.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QFont spacedFont(qreal size, QFont::Weight weight, qreal letterSpacing)
{
    QFont font = uiFont(size, weight);
    // Absolute spacing adds the same distance after each letter whatever the font size, unlike
    // percentage spacing.
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

struct PowerCardText
{
    PowerStandard standard;
    // Both texts must stay null-terminated UTF-16 literals: addPowerCard reads them with fromUtf16
    // and passes no length.
    const char16_t *label;
    const char16_t *detail;
};

// The order here is the order of the cards within each group. Labels repeat because the group's
// heading, not the card's label, tells the two phase types apart, and each standard may appear
// once only, as addPowerCard stops at the first match.
constexpr PowerCardText kPowerCards[] = {
    {PowerStandard::usa, u"USA / Canada", u"120V · 20A · 208V 3φ"},
    {PowerStandard::euroLight, u"Europe 16A", u"230V · 16A · 400V 3φ"},
    {PowerStandard::euroHeavy, u"Europe 32A", u"230V · 32A · 400V 3φ"},
    {PowerStandard::usa1P, u"USA / Canada", u"120V · 20A · 1φ"},
    {PowerStandard::euroLight1P, u"Europe 16A", u"230V · 16A · 1φ"},
    {PowerStandard::euroHeavy1P, u"Europe 32A", u"230V · 32A · 1φ"},
};

// The right-hand column: a panel a shade lighter than the welcome screen, with a hairline along
// its leading edge.
class RecentColumn : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), WelcomeView::recentPanelColor());
        // Half a logical pixel is one device pixel on a display with a scale of 2.
        p.fillRect(QRectF(0, 0, 0.5, height()), whiteColor(0.06));
    }
};

// Holds the left column's content, centred. When the area is shorter than the content, the
// fixed gaps and the top and bottom padding shrink together (down to a third) instead of the
// content being cut or running into the footer; when it is taller, the content's flexible
// space takes the rest.
class FittingColumn : public QWidget
{
public:
    using QWidget::QWidget;

    // Call this once the layout has its full-size margins and before the first addGap: the margins
    // read here are the natural ones that later scaling starts from, and addGap uses m_layout
    // unchecked. The content becomes a child of this widget, but no layout manages it; arrange
    // sets its geometry.
    void setContent(QWidget *content, QVBoxLayout *layout)
    {
        m_content = content;
        m_layout = layout;
        content->setParent(this);
        const QMargins margins = layout->contentsMargins();
        m_naturalTop = margins.top();
        m_naturalBottom = margins.bottom();
        updateGeometry();
    }
    // A fixed gap of the content's layout that may shrink.
    void addGap(int size)
    {
        m_layout->addSpacing(size);
        // addSpacing returns nothing, so the spacer is fetched back as the layout's last item. The
        // layout keeps ownership, and the stored pointer is good only while that item stays in it.
        m_gaps.push_back({m_layout->itemAt(m_layout->count() - 1)->spacerItem(), size});
    }

    QSize sizeHint() const override { return m_content ? m_content->sizeHint() : QSize(); }
    QSize minimumSizeHint() const override
    {
        // The zero height lets the surrounding layout make this widget lower than its content.
        // With the content's own minimum height here, arrange would have little or nothing to
        // shrink.
        return m_content ? QSize(m_content->minimumSizeHint().width(), 0) : QSize();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }
    bool event(QEvent *event) override
    {
        // This widget has no layout of its own, so when the content's size hint changes the
        // request arrives here as an event and the scale has to be worked out again.
        if (event->type() == QEvent::LayoutRequest)
            arrange();
        return QWidget::event(event);
    }

private:
    static constexpr double kSmallestScale = 1.0 / 3.0;

    // All the height that can be scaled, at full size. For the welcome screen's left column that
    // is 52 + 52 of padding and gaps of 44, 38 and 24, together 210 pixels, of which at most two
    // thirds, 140, can be given up.
    int elasticTotal() const
    {
        int total = m_naturalTop + m_naturalBottom;
        for (const Gap &gap : m_gaps)
            total += gap.size;
        return total;
    }

    void applyScale(double scale)
    {
        // Invalidating the layout brings on another layout request and so another arrange, so a
        // scale that has hardly moved must not touch it. A difference of 0.001 on 210 elastic
        // pixels is about a fifth of a pixel.
        if (std::abs(scale - m_scale) < 1e-3)
            return;
        m_scale = scale;
        const auto scaled = [scale](int size) { return int(std::lround(size * scale)); };
        // Sizes are scaled from the stored full size, not from the spacer's current one, so
        // rounding does not build up over repeated resizes.
        for (const Gap &gap : m_gaps)
            gap.item->changeSize(0, scaled(gap.size), QSizePolicy::Minimum, QSizePolicy::Fixed);
        QMargins margins = m_layout->contentsMargins();
        margins.setTop(scaled(m_naturalTop));
        margins.setBottom(scaled(m_naturalBottom));
        m_layout->setContentsMargins(margins);
        // Changing a spacer that is already in a layout does not drop the layout's cached sizes;
        // without this the size hint read next in arrange could still be the old one.
        m_layout->invalidate();
    }

    void arrange()
    {
        if (!m_content)
            return;
        // The content's height at full size follows from the current one: the gaps are linear.
        const int elastic = elasticTotal();
        const int current = m_content->sizeHint().height();
        // Adds back what the present scale has removed. A content of 630 pixels at scale 2/3 with
        // 210 elastic pixels gives 630 + 70 = 700, the same height it had before shrinking, so the
        // result does not depend on earlier resizes.
        const double natural = current + (1.0 - m_scale) * elastic;
        double scale = 1.0;
        // The missing height is taken from the elastic part only: 700 natural pixels in a height
        // of 630 give 1 - 70 / 210 = 2/3. The check on elastic also keeps the division from
        // meeting zero.
        if (natural > height() && elastic > 0)
            scale = std::max(kSmallestScale, 1.0 - (natural - height()) / elastic);
        applyScale(scale);
        // The hint is read again because applyScale may have changed it. Content still too tall at
        // the smallest scale keeps its height and gets a negative top, which splits the overflow
        // evenly between both ends.
        const int contentHeight = std::max(height(), m_content->sizeHint().height());
        m_content->setGeometry(0, (height() - contentHeight) / 2, width(), contentHeight);
    }

    struct Gap
    {
        QSpacerItem *item;
        int size;
    };
    QWidget *m_content = nullptr;
    QVBoxLayout *m_layout = nullptr;
    std::vector<Gap> m_gaps;
    int m_naturalTop = 0;
    int m_naturalBottom = 0;
    // The scale now in force in the layout; arrange needs it to work back to the natural height,
    // so only applyScale may change it, together with the gaps and margins.
    double m_scale = 1.0;
};

} // namespace

WelcomeView::WelcomeView(ProjectStore &store, std::function<void()> onDismiss, ConfirmDiscard confirmDiscard,
                         QWidget *parent)
    : QWidget(parent), m_store(store), m_onDismiss(std::move(onDismiss)), m_confirmDiscard(std::move(confirmDiscard))
{
    setObjectName(QStringLiteral("welcomeView"));
    // Promises Qt that paintEvent covers the whole widget, so the background is not cleared first.
    // paintEvent must keep filling the full rectangle, or stale pixels would show.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The welcome screen is dark in every appearance; its texts are light whatever the
    // application's palette says.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, backgroundColor());
    dark.setColor(QPalette::Base, recentPanelColor());
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, recentTextColor(RecentText::primary));
    setPalette(dark);

    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    // Only the left column stretches; the right one has a fixed width and gets no share of the
    // extra space.
    columns->addWidget(buildLeftColumn(), 1);
    columns->addWidget(buildRecentColumn(), 0);

    connect(&m_store, &ProjectStore::useMetricChanged, this, &WelcomeView::refreshSelection);
    connect(&m_store, &ProjectStore::powerStandardChanged, this, &WelcomeView::refreshSelection);
    connect(&m_store.recentProjects(), &RecentProjects::urlsChanged, this, &WelcomeView::refreshRecents);
    // The signals report later changes only, so the present state is brought in by hand. Both
    // columns must be built by now: refreshSelection uses the unit cards and refreshRecents uses
    // m_recentPages without a check.
    refreshSelection();
    refreshRecents();
}

WelcomeView::~WelcomeView() = default;

QString WelcomeView::footerNotice()
{
    return QStringLiteral("© Velmarind. All rights reserved.");
}

QWidget *WelcomeView::buildLeftColumn()
{
    // The column's content above a footer that keeps to the bottom edge.
    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    auto *holder = new FittingColumn(left);
    auto *column = new QWidget;
    auto *layout = new QVBoxLayout(column);
    // Margins come before setContent, which records them as the full-size padding. Spacing is zero
    // so that the gaps added through the holder are the only distances between sections and all of
    // them scale.
    layout->setContentsMargins(56, 52, 56, 52);
    layout->setSpacing(0);
    holder->setContent(column, layout);
    leftLayout->addWidget(holder, 1);
    // This stretch and its twin after the power section share the spare height equally, which
    // centres the content.
    layout->addStretch(1);

    // Header.
    auto *header = new QVBoxLayout;
    header->setSpacing(10);
    auto *icon = new QLabel(column);
    m_icon = icon;
    icon->setObjectName(QStringLiteral("welcomeAppIcon"));
    // The size is fixed while the label is still empty, so the icon that arrives after the first
    // paint moves nothing. The 66 has to match the size asked for in paintEvent; the two extra
    // pixels stay below the icon because it is aligned to the top.
    icon->setFixedSize(66, 66 + 2);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    header->addWidget(icon);
    header->addWidget(textLabel(QStringLiteral("Velmarind"), uiFont(33, QFont::Bold), Qt::white, column));
    header->addWidget(textLabel(QStringLiteral("Professional LED wall configuration & production planning"),
                                uiFont(13), whiteColor(0.45), column));
    layout->addLayout(header);
    // The gap is appended at the end of the layout, so each call has to follow directly after the
    // section it belongs under.
    holder->addGap(44);

    // The two actions.
    auto *actions = new QVBoxLayout;
    actions->setSpacing(10);
    auto *newButton = new WelcomeActionButton(QStringLiteral("plus.square.fill"), QStringLiteral("New Project"),
                                              QStringLiteral("Start with a blank configuration"), column);
    newButton->setObjectName(QStringLiteral("newProjectButton"));
    connect(newButton, &QAbstractButton::clicked, this, &WelcomeView::newProject);
    auto *openButton = new WelcomeActionButton(QStringLiteral("folder.fill"), QString::fromUtf8("Open Project\u2026"),
                                               QStringLiteral("Load a saved .ledproject file"), column);
    openButton->setObjectName(QStringLiteral("openProjectButton"));
    connect(openButton, &QAbstractButton::clicked, this, &WelcomeView::openProject);
    actions->addWidget(newButton);
    actions->addWidget(openButton);
    layout->addLayout(actions);
    holder->addGap(38);

    const QFont sectionFont = spacedFont(9.5, QFont::DemiBold, 1.3);
    const QFont groupFont = spacedFont(8, QFont::DemiBold, 1);

    // Measurement units.
    auto *units = new QVBoxLayout;
    units->setSpacing(10);
    units->addWidget(textLabel(QStringLiteral("MEASUREMENT UNITS"), sectionFont, whiteColor(0.38), column));
    auto *unitRow = new QHBoxLayout;
    unitRow->setSpacing(8);
    m_imperialCard = new UnitOptionCard(QStringLiteral("Imperial"), QStringLiteral("ft · in · lbs"), column);
    m_imperialCard->setObjectName(QStringLiteral("unitCard.imperial"));
    m_metricCard = new UnitOptionCard(QStringLiteral("Metric"), QStringLiteral("m · mm · kg"), column);
    m_metricCard->setObjectName(QStringLiteral("unitCard.metric"));
    // The click does not mark the card as selected; that happens in refreshSelection when the
    // store reports the change, so cards and store cannot drift apart through this path.
    connect(m_imperialCard, &QAbstractButton::clicked, this, [this] { m_store.setUseMetric(false); });
    connect(m_metricCard, &QAbstractButton::clicked, this, [this] { m_store.setUseMetric(true); });
    unitRow->addWidget(m_imperialCard, 1, Qt::AlignVCenter);
    unitRow->addWidget(m_metricCard, 1, Qt::AlignVCenter);
    units->addLayout(unitRow);
    layout->addLayout(units);
    holder->addGap(24);

    // Power standard: three-phase on the left, single-phase on the right.
    auto *power = new QVBoxLayout;
    power->setSpacing(10);
    power->addWidget(textLabel(QStringLiteral("POWER STANDARD"), sectionFont, whiteColor(0.38), column));
    auto *powerRow = new QHBoxLayout;
    powerRow->setSpacing(10);
    for (const bool threePhase : {true, false}) {
        auto *group = new QVBoxLayout;
        group->setSpacing(4);
        group->addWidget(textLabel(threePhase ? QStringLiteral("3-PHASE") : QStringLiteral("SINGLE-PHASE"), groupFont,
                                   whiteColor(0.25), column));
        // The whole table is walked once per group and filtered by phase, so a new entry in
        // kPowerCards shows up in the right group without a change here.
        for (const PowerCardText &card : kPowerCards) {
            if (isThreePhase(card.standard) == threePhase)
                addPowerCard(group, card.standard);
        }
        powerRow->addLayout(group, 1);
    }
    powerRow->setAlignment(Qt::AlignTop);
    power->addLayout(powerRow);
    layout->addLayout(power);

    layout->addStretch(1);

    auto *footerRow = new QHBoxLayout;
    footerRow->setContentsMargins(56, 0, 56, kFooterBottomMargin);
    QLabel *footer = textLabel(footerNotice(), uiFont(9.5), whiteColor(0.22), left);
    footer->setObjectName(QStringLiteral("welcomeFooter"));
    footerRow->addWidget(footer);
    leftLayout->addLayout(footerRow);
    return left;
}

UnitOptionCard *WelcomeView::addPowerCard(QVBoxLayout *column, PowerStandard standard)
{
    for (const PowerCardText &text : kPowerCards) {
        if (text.standard != standard)
            continue;
        // The group is not yet part of the column when this runs, so parentWidget gives null and
        // the card starts without a parent. Qt gives it the column as parent once the enclosing
        // layouts are added to the column's layout; until then the card must not be shown, or it
        // would open as its own window.
        auto *card = new UnitOptionCard(QString::fromUtf16(text.label), QString::fromUtf16(text.detail),
                                        column->parentWidget());
        card->setObjectName(QStringLiteral("powerCard.") + storedText(standard));
        connect(card, &QAbstractButton::clicked, this, [this, standard] { m_store.setPowerStandard(standard); });
        column->addWidget(card);
        // Kept as pairs so that refreshSelection can compare each card's standard with the
        // store's.
        m_powerCards.emplace_back(standard, card);
        return card;
    }
    // Reached only for a standard that has no entry in kPowerCards; buildLeftColumn passes
    // standards taken from that table and ignores the result.
    return nullptr;
}

QWidget *WelcomeView::buildRecentColumn()
{
    auto *column = new RecentColumn(this);
    column->setFixedWidth(300);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(28, 28, 28, 28);
    layout->setSpacing(0);
    layout->addWidget(textLabel(QStringLiteral("RECENT PROJECTS"), spacedFont(9.5, QFont::DemiBold, 1.3),
                                recentTextColor(RecentText::secondary), column));
    layout->addSpacing(16);

    // Its two pages, the empty state and the list, are each built when first shown.
    m_recentPages = new QStackedWidget(column);
    layout->addWidget(m_recentPages, 1);
    return column;
}

QWidget *WelcomeView::buildRecentEmptyState()
{
    auto *empty = new QWidget(m_recentPages);
    empty->setObjectName(QStringLiteral("recentEmptyState"));
    auto *emptyLayout = new QVBoxLayout(empty);
    emptyLayout->setContentsMargins(0, 0, 0, 0);
    emptyLayout->setSpacing(12);
    emptyLayout->addStretch(1);
    auto *clock = new QLabel(empty);
    clock->setPixmap(symbolPixmap(QStringLiteral("clock.arrow.circlepath"), recentTextColor(RecentText::tertiary), 30,
                                  devicePixelRatioF()));
    emptyLayout->addWidget(clock, 0, Qt::AlignHCenter);
    emptyLayout->addWidget(
        textLabel(QStringLiteral("No recent projects"), uiFont(12), recentTextColor(RecentText::secondary), empty), 0,
        Qt::AlignHCenter);
    QLabel *hint = textLabel(QStringLiteral("Projects you open or save\nwill appear here."), uiFont(10),
                             recentTextColor(RecentText::tertiary), empty);
    // The layout's alignment centres the label as a whole; this one centres its two lines of
    // different length within it.
    hint->setAlignment(Qt::AlignHCenter);
    emptyLayout->addWidget(hint, 0, Qt::AlignHCenter);
    emptyLayout->addStretch(1);
    m_recentPages->addWidget(empty);
    return empty;
}

QWidget *WelcomeView::buildRecentList()
{
    auto *scroll = new QScrollArea(m_recentPages);
    scroll->setObjectName(QStringLiteral("recentList"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and its closing stretch takes up spare height, so
    // a short list stays at the top.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->viewport()->setAutoFillBackground(false);
    auto *list = new QWidget;
    list->setAutoFillBackground(false);
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 0, 0, 0);
    listLayout->setSpacing(3);
    // The rows have a layout of their own, so refreshRecents can replace them without disturbing
    // the gap and the clear button beneath.
    m_rowsLayout = new QVBoxLayout;
    m_rowsLayout->setSpacing(3);
    listLayout->addLayout(m_rowsLayout);
    listLayout->addSpacing(12);
    auto *clear = new QPushButton(QStringLiteral("Clear Recents"), list);
    clear->setObjectName(QStringLiteral("clearRecentsButton"));
    clear->setFlat(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFont(uiFont(10));
    clear->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; padding: 4px 0 0 0; %1 }")
                             .arg(cssColor(recentTextColor(RecentText::tertiary))));
    connect(clear, &QPushButton::clicked, this, &WelcomeView::clearRecents);
    listLayout->addWidget(clear, 0, Qt::AlignHCenter);
    listLayout->addStretch(1);
    scroll->setWidget(list);
    // setWidget turns the content's own background on; the column's shows through instead.
    list->setAutoFillBackground(false);
    m_recentPages->addWidget(scroll);
    return scroll;
}

std::vector<RecentProjectRow *> WelcomeView::recentRows() const
{
    // The vector is a copy, but its pointers are not owned by the caller: the next refreshRecents
    // schedules those rows for deletion.
    return m_rows;
}

QColor WelcomeView::backgroundColor()
{
    return QColor::fromRgbF(0.11f, 0.11f, 0.13f);
}

QColor WelcomeView::recentPanelColor()
{
    return QColor::fromRgbF(0.15f, 0.15f, 0.175f);
}

QColor WelcomeView::recentTextColor(RecentText text)
{
    // Every text at least 4.5:1 on the panel; the rows' folders (the palette's secondary text,
    // white at 0.55) too.
    switch (text) {
    case RecentText::primary:
        return Qt::white;
    case RecentText::secondary:
        return whiteColor(0.6);
    // The tightest case: white at 0.5 over the panel's 0.15 comes out near 0.575, a contrast of
    // about 4.9:1. Lowering this value or lightening recentPanelColor soon falls below the limit.
    case RecentText::tertiary:
        return whiteColor(0.5);
    }
    return Qt::white;
}

void WelcomeView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), backgroundColor());
    // Decoding and scaling the large brand image would hold back the first frame; the icon
    // follows in the next turn of the event loop, its place already laid out.
    if (!m_iconRequested && m_icon) {
        // Set before the call is queued, so further paints before the icon arrives do not queue it
        // again. With this object as the context, the queued call is dropped if the view is
        // destroyed first.
        m_iconRequested = true;
        QMetaObject::invokeMethod(
            this, [this] { m_icon->setPixmap(applicationIcon(66, devicePixelRatioF())); }, Qt::QueuedConnection);
    }
}

// ---- Actions --------------------------------------------------------------------------------------

void WelcomeView::newProject()
{
    // A refusal returns before the store is touched and leaves the welcome screen up. Without a
    // callback the project is replaced unasked.
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::newProject))
        return;
    m_store.newProject();
    // Dismissal comes last, so no member is used after the screen has been told to go.
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::openProject()
{
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::openProject))
        return;
    // Modal; a cancelled panel or a file that fails to open still ends the welcome screen.
    {
        // The inner block ends this object's life before m_onDismiss runs, so the busy state
        // covers the opening only.
        const BusyCursor busy;
        m_store.openProjectPanel();
    }
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::openRecent(const QString &path)
{
    if (m_confirmDiscard && !m_confirmDiscard(UnsavedChangesAction::openProject))
        return;
    // A file that cannot be read is reported by the store's alert before the screen goes.
    {
        const BusyCursor busy;
        m_store.openProject(path);
    }
    if (m_onDismiss)
        m_onDismiss();
}

void WelcomeView::clearRecents()
{
    // The page is not switched here; that follows from urlsChanged through refreshRecents.
    m_store.recentProjects().clear();
}

// ---- Following the store -----------------------------------------------------------------------

void WelcomeView::refreshSelection()
{
    m_imperialCard->setSelected(!m_store.useMetric());
    m_metricCard->setSelected(m_store.useMetric());
    // Every card is set, not just the new choice, so the previously selected one is cleared in the
    // same pass.
    for (const auto &[standard, card] : m_powerCards)
        card->setSelected(m_store.powerStandard() == standard);
}

void WelcomeView::refreshRecents()
{
    // A row may be the sender of the click that changed the list, so old rows go later.
    for (RecentProjectRow *row : m_rows) {
        // The row leaves the layout at once and is hidden because it remains a child of the list
        // until the event loop deletes it; otherwise it would linger on screen among the new rows.
        // m_rowsLayout is set whenever m_rows has entries, since rows are only made after
        // buildRecentList.
        m_rowsLayout->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    // Cleared before the early return below, so recentRows never hands out rows that are waiting
    // to be deleted.
    m_rows.clear();

    const QStringList &urls = m_store.recentProjects().urls();
    if (urls.isEmpty()) {
        if (!m_recentEmptyState)
            m_recentEmptyState = buildRecentEmptyState();
        m_recentPages->setCurrentWidget(m_recentEmptyState);
        return;
    }
    if (!m_recentList)
        m_recentList = buildRecentList();
    for (const QString &url : urls) {
        auto *row = new RecentProjectRow(url, m_rowsLayout->parentWidget());
        // The lambda keeps its own copy of url, as the loop's reference is long gone when the
        // click comes.
        connect(row, &QAbstractButton::clicked, this, [this, url] { openRecent(url); });
        m_rowsLayout->addWidget(row);
        m_rows.push_back(row);
    }
    m_recentPages->setCurrentWidget(m_recentList);
}

} // namespace vm
