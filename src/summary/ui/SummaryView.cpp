/*
 * Builds the Summary page once and then refills it from the project store. A settled store change
 * queues one rebuild for a visible page or marks a hidden one stale, and showEvent catches up
 * later. A rebuild goes through the header, the logo bar and the sections in turn; the first two
 * return early when what they show has not changed, which spares their widgets. Logo actions write
 * to the store and leave the redrawing to its change signal. attachSummaryTab registers the
 * factory that makes the page and ties it to the tour's scroll targets.
 */
#include "summary/ui/SummaryView.h"


#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/Dialogs.h"
#include "app/MainWindow.h"
#include "app/MainWindowView.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "grid/LogoImage.h"
#include "help/tour/TourManager.h"
#include "store/ProjectStore.h"
#include "summary/SummaryFigures.h"
#include "summary/ui/GearTableWidget.h"
#include "summary/ui/GridLayoutsSection.h"
#include "summary/ui/SummaryCards.h"

#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

constexpr int kPageSpacing = 28;
constexpr int kLogoHeight = 24;
constexpr int kLogoPickerMaxWidth = 110;

QLabel *styledLabel(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
{
    auto *label = plainLabel(text, parent);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1").arg(cssRgba(color)));
    return label;
}

QPushButton *smallButton(const QString &title, QWidget *parent)
{
    auto *button = new QPushButton(title, parent);
    button->setFont(uiFont(11));
    return button;
}

QWidget *buildEmptyState(QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(60, 60, 60, 60);
    column->setSpacing(16);
    const QColor tertiary = tertiaryTextColor(box);
    auto *symbol = new QLabel(box);
    // The symbol is rendered for the screen's pixel ratio, so it is handed the ratio along with
    // its size.
    symbol->setPixmap(symbolPixmap(QStringLiteral("rectangle.3.group"), tertiary, 52, box->devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignHCenter);
    auto *title = styledLabel(kSummaryEmptyTitle, uiFont(20), secondaryTextColor(box), box);
    title->setAlignment(Qt::AlignHCenter);
    auto *message = styledLabel(kSummaryEmptyMessage, uiFont(12), tertiary, box);
    message->setAlignment(Qt::AlignHCenter);
    column->addWidget(symbol);
    column->addWidget(title);
    column->addWidget(message);
    return box;
}

} // namespace

QString logoNameFromPath(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only a dot after the first character counts: "logo.final.png" gives "logo.final", while
    // ".png" keeps its whole name instead of becoming empty.
    return dot > 0 ? name.left(dot) : name;
}

SummaryView::SummaryView(const ViewContext &context, SummaryExportHooks hooks, QWidget *parent)
    : QWidget(parent), m_context(context), m_hooks(std::move(hooks))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    outer->addWidget(m_scroll);

    m_content = new QWidget;
    m_content->setAutoFillBackground(true);
    m_content->setBackgroundRole(QPalette::Base);
    m_page = new QVBoxLayout(m_content);
    m_page->setContentsMargins(kPageSpacing, kPageSpacing, kPageSpacing, kPageSpacing);
    m_page->setSpacing(kPageSpacing);

    auto *header = new QWidget(m_content);
    header->setObjectName(kSummaryExportsAnchor);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    m_name = plainLabel(QString(), header);
    m_name->setFont(uiFont(26, QFont::Bold));
    m_generated = styledLabel(QString(), uiFont(10), tertiaryTextColor(header), header);
    titles->addWidget(m_name);
    titles->addWidget(m_generated);
    headerRow->addLayout(titles);
    headerRow->addStretch(1);
    // Left empty here; rebuildHeader fills and clears this row, and uses its parent widget as the
    // parent of the buttons.
    m_exports = new QHBoxLayout;
    headerRow->addLayout(m_exports);
    headerRow->setAlignment(m_exports, Qt::AlignTop);
    m_page->addWidget(header);

    m_logoBar = new QWidget(m_content);
    new QHBoxLayout(m_logoBar);
    m_logoBar->layout()->setContentsMargins(0, 0, 0, 0);
    m_logoBar->layout()->setSpacing(8);
    m_page->addWidget(m_logoBar);
    // The stretch takes up spare height so that the content stays at the top. The header and logo
    // bar hold places 0 and 1, and rebuildSections later inserts at 2, ahead of this stretch;
    // adding a widget above means changing that index.
    m_page->addStretch(1);
    m_page->addSpacing(40);
    m_scroll->setWidget(m_content);

    // One animation serves all tour scrolling, so a new target or a fresh show can stop the run in
    // progress.
    m_scrollAnimation = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    m_scrollAnimation->setDuration(250);
    m_scrollAnimation->setEasingCurve(QEasingCurve::InOutQuad);

    connect(&m_context.store, &ProjectStore::changesSettled, this, &SummaryView::scheduleRebuild);
    // The first fill happens directly because the page is not visible yet, and scheduleRebuild
    // would only mark it stale.
    rebuild();
}

void SummaryView::showEvent(QShowEvent *event)
{
    // Shown again (its tab chosen again): as a page built now would show, from the top, with
    // the changes made while it was hidden.
    if (m_stale)
        rebuild();
    // Spontaneous show events come from the window system, for example when a minimised window
    // returns, and must not lose the reader's place. The first show needs no reset since the page
    // starts at the top.
    if (!event->spontaneous() && m_shownBefore) {
        // The time is renewed here even when nothing was stale and no rebuild ran.
        m_generated->setText(generatedLine(QDateTime::currentDateTime(), QLocale()));
        // A tour scroll still running would move the bar away from the top again.
        m_scrollAnimation->stop();
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_shownBefore = true;
    QWidget::showEvent(event);
}

void SummaryView::scheduleRebuild()
{
    // Hidden, the page catches up when it shows again.
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    // Further changes before the queued call runs are covered by it, so ten changes in one turn
    // cost one rebuild.
    if (m_rebuildPending)
        return;
    m_rebuildPending = true;
    // Queuing also lets a widget's own signal finish first: choosing a logo changes the store, and
    // the rebuild that follows deletes the picker that sent the signal. With this view as the
    // context, the call is dropped if the view is destroyed before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A direct rebuild() in the meantime has cleared the flag, and the queued call then
            // has nothing left to do.
            if (m_rebuildPending)
                rebuild();
        },
        Qt::QueuedConnection);
}

void SummaryView::rebuild()
{
    // Both flags are cleared first, so a change arriving while the page is being rebuilt can ask
    // for another pass.
    m_rebuildPending = false;
    m_stale = false;
    ++m_rebuildCount;
    // Read before any widget goes away, because a page that shrinks for a moment would pull the
    // scroll bar's value down with it.
    const int scrollValue = m_scroll->verticalScrollBar()->value();
    rebuildHeader();
    rebuildLogoBar();
    rebuildSections();
    // The new sections are laid out before the old position is restored.
    m_content->layout()->activate();
    m_scroll->widget()->adjustSize();
    // The scroll bar limits the value to its range, so a page that became shorter ends up at its
    // bottom.
    m_scroll->verticalScrollBar()->setValue(scrollValue);
}

void SummaryView::rebuildHeader()
{
    const ProjectStore &store = m_context.store;
    m_name->setText(store.projectName());
    m_generated->setText(generatedLine(QDateTime::currentDateTime(), QLocale()));

    // The buttons show while there is an active screen; they stay as they are otherwise.
    const bool withExports = !store.activeWalls().empty();
    // The remembered state has no value before the first call, so that call always gets past this
    // test, even with no active screen.
    if (m_exportsShown == withExports)
        return;
    m_exportsShown = withExports;
    // Taking an item out of a layout does not delete its widget, so both are deleted here. The
    // same is done for the logo bar.
    while (QLayoutItem *item = m_exports->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!withExports)
        return;
    for (const std::optional<SummaryExportAction> *hook : {&m_hooks.mediaBundle, &m_hooks.summaryPDF}) {
        // An export that is not plugged in, or has no function to run, gets no button.
        if (!hook->has_value() || !(*hook)->run)
            continue;
        const SummaryExportAction &action = **hook;
        auto *button = new QPushButton(action.title, m_exports->parentWidget());
        const QColor tint = accentColor();
        button->setIcon(QIcon(symbolPixmap(action.symbol, action.prominent ? QColor(Qt::white) : tint, 16,
                                           devicePixelRatioF())));
        button->setStyleSheet(
            action.prominent
                ? QStringLiteral("QPushButton { background: %1; color: white; border-radius: 5px; padding: 4px 10px; }")
                      .arg(cssRgba(tint))
                : QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 5px; padding: 4px 10px; }")
                      .arg(cssRgba(tint), cssRgba(accentColor(0.5))));
        // The function is copied into the connection, so the button does not depend on the hook it
        // was made from. It receives this page as its argument.
        connect(button, &QPushButton::clicked, this, [this, run = action.run] { run(this); });
        m_exports->addWidget(button);
    }
}

void SummaryView::rebuildLogoBar()
{
    const ProjectStore &store = m_context.store;
    const std::vector<LogoEntry> &logos = store.logos();
    // The bar shows the logos and the one in effect; anything else leaves it as it is.
    if (m_logoBarShows && m_logoBarShows->logos == logos && m_logoBarShows->selected == store.selectedLogoID())
        return;
    // Keeps a copy of the logos, not a reference, since the next call compares it with the store's
    // list as it is by then.
    m_logoBarShows = LogoBarState{logos, store.selectedLogoID()};
    auto *bar = static_cast<QHBoxLayout *>(m_logoBar->layout());
    while (QLayoutItem *item = bar->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!logos.empty()) {
        // Missing or undecodable image data only leaves out the thumbnail; the buttons still
        // appear, so such a logo can be removed.
        if (const std::optional<QByteArray> data = store.selectedLogoImageData()) {
            if (const std::optional<QImage> image = decodeLogoImage(*data)) {
                auto *thumbnail = new QLabel(m_logoBar);
                thumbnail->setObjectName(QStringLiteral("logoThumbnail"));
                const qreal ratio = devicePixelRatioF();
                // Scaled to device pixels and then marked with the ratio: at a ratio of 2 the
                // image is 48 pixels high and still takes up 24 in the layout.
                QImage scaled = image->scaledToHeight(qRound(kLogoHeight * ratio), Qt::SmoothTransformation);
                QPixmap pixmap = QPixmap::fromImage(scaled);
                pixmap.setDevicePixelRatio(ratio);
                thumbnail->setPixmap(pixmap);
                auto *opacity = new QGraphicsOpacityEffect(thumbnail);
                opacity->setOpacity(0.85);
                thumbnail->setGraphicsEffect(opacity);
                bar->addWidget(thumbnail);
            }
        }
        if (logos.size() >= 2) {
            auto *picker = new QComboBox(m_logoBar);
            picker->setObjectName(QStringLiteral("logoPicker"));
            picker->setMaximumWidth(kLogoPickerMaxWidth);
            // With no logo chosen, the first one counts as the one in effect; removeLogoInEffect
            // follows the same rule.
            const QUuid shown = store.selectedLogoID().value_or(logos.front().id);
            for (const LogoEntry &logo : logos) {
                picker->addItem(logo.name, logo.id);
                if (logo.id == shown)
                    picker->setCurrentIndex(picker->count() - 1);
            }
            // The activated signal comes from the user's choice and not from setCurrentIndex, so
            // filling the picker above writes nothing to the store.
            connect(picker, &QComboBox::activated, this, [this, picker](int index) {
                m_context.store.setSelectedLogoID(picker->itemData(index).toUuid());
            });
            bar->addWidget(picker);
        }
        auto *remove = smallButton(QStringLiteral("Remove Logo"), m_logoBar);
        connect(remove, &QPushButton::clicked, this, &SummaryView::removeLogoInEffect);
        bar->addWidget(remove);
    }
    auto *add = smallButton(logos.empty() ? QStringLiteral("Upload Logo") : QStringLiteral("Add Logo"), m_logoBar);
    connect(add, &QPushButton::clicked, this, &SummaryView::pickLogoFile);
    bar->addWidget(add);
    bar->addStretch(1);
}

void SummaryView::rebuildSections()
{
    const ProjectStore &store = m_context.store;
    if (!m_sections) {
        // Built once; each rebuild gives the sections the project's figures anew.
        m_sections = new QWidget(m_content);
        auto *column = new QVBoxLayout(m_sections);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(kPageSpacing);
        m_overview = new OverviewSection(m_sections);
        m_mix = new ProductMixSection(m_sections);
        m_grids = new GridLayoutsSection(m_context.store, m_context.dialogs, m_sections);
        m_gear = new GearTableSection(m_sections);
        for (QWidget *part : std::initializer_list<QWidget *>{m_overview, new Divider(0, m_sections), m_mix,
                                                              new Divider(0, m_sections), m_grids,
                                                              new Divider(0, m_sections), m_gear}) {
            column->addWidget(part);
            // The sections and their dividers are listed together so that they can be hidden as
            // one when the empty state takes over.
            m_filledParts.push_back(part);
        }
        // After the header and the logo bar.
        m_page->insertWidget(2, m_sections);
    }
    const std::vector<ScreenWall> active = store.activeWalls();
    // The empty state is made anew when needed. Deleting it also takes it out of the layout, and
    // deleting null on the first pass does nothing.
    delete m_emptyState;
    m_emptyState = nullptr;
    for (QWidget *part : m_filledParts)
        part->setVisible(!active.empty());
    if (active.empty()) {
        m_emptyState = buildEmptyState(m_sections);
        // The hidden parts take no room in the layout, so the message stands alone at the top.
        static_cast<QVBoxLayout *>(m_sections->layout())->insertWidget(0, m_emptyState);
        // The hidden sections keep their old figures; the calls below renew them once a screen is
        // active again.
        return;
    }
    m_overview->rebuild(store);
    m_mix->rebuild(productMixCounts(active));
    m_grids->refresh();
    m_gear->setGearList(store.gearListItems());
}

void SummaryView::pickLogoFile()
{
    // A cancelled panel, a file that does not open and a failed read all return before the store
    // is touched.
    const std::optional<QString> path =
        m_context.dialogs.chooseOpenFile({.title = kSelectLogoTitle, .message = {}, .nameFilter = kLogoNameFilter});
    if (!path)
        return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    // readAll cannot report a failure itself and may return only part of the file, so the error
    // state is checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        return;
    m_context.store.addLogo(logoNameFromPath(*path), bytes);
}

void SummaryView::removeLogoInEffect()
{
    ProjectStore &store = m_context.store;
    if (store.logos().empty())
        return;
    // The first logo is in effect without being selected, so it is selected first to give
    // removeSelectedLogo something to act on.
    if (!store.selectedLogoID())
        store.setSelectedLogoID(store.logos().front().id);
    store.removeSelectedLogo();
}

void SummaryView::setTourScrollTarget(const std::optional<QString> &target)
{
    if (target == m_tourTarget)
        return;
    // Stored before the checks below, so a target that was passed over while the page was hidden
    // does not scroll when it is repeated.
    m_tourTarget = target;
    // A change made while another tab shows is one the page was not there for.
    if (!isVisible() && m_shownBefore)
        return;
    if (!target || !target->startsWith(QLatin1String("tour-summary")))
        return;
    // After the turn's rebuild and layout, so the section stands where it will stay.
    QTimer::singleShot(0, this, [this, anchor = *target] {
        // Anchors are the object names of widgets on the page, such as the one given to the header
        // in the constructor.
        auto *view = m_content->findChild<QWidget *>(anchor);
        if (!view)
            return;
        m_content->layout()->activate();
        const int top = view->mapTo(m_content, QPoint(0, 0)).y();
        // The grid section is centred in the viewport, other anchors go to its top. A section at
        // 900 that is 400 high, in a viewport of 600, gives 900 + 200 - 300 = 800. The result may
        // be negative or too large; scrollTo limits it.
        const int value = anchor == kSummaryGridsAnchor
                              ? top + view->height() / 2 - m_scroll->viewport()->height() / 2
                              : top;
        scrollTo(value);
    });
}

void SummaryView::scrollTo(int value)
{
    QScrollBar *bar = m_scroll->verticalScrollBar();
    // Stopped before the start value is read, so a scroll that interrupts another carries on from
    // where the page stands.
    m_scrollAnimation->stop();
    m_scrollAnimation->setStartValue(bar->value());
    // A target of 800 on a bar that ends at 700 stops at 700, so the animation does not spend time
    // on values the bar cannot take.
    m_scrollAnimation->setEndValue(std::clamp(value, bar->minimum(), bar->maximum()));
    m_scrollAnimation->start();
}

void attachSummaryTab(AppController &controller, SummaryExportHooks hooks)
{
    MainWindow *window = controller.mainWindow();
    if (!window)
        return;
    int tag = -1;
    for (const MainWindowView::TabDef &tab : MainWindowView::tabs()) {
        if (tab.title == QLatin1String("Summary"))
            tag = tab.tag;
    }
    TourManager &tour = controller.tourManager();
    // Kept while other tabs show: its grid pictures are drawn once, and the changes made
    // meanwhile are taken in when it shows again.
    window->view().setTabPageFactory(
        tag,
        [hooks, &tour](const ViewContext &context) -> QWidget * {
            // The hooks are copied into the factory and again into the page, but the tour manager
            // is held by reference and has to outlive the factory.
            auto *view = new SummaryView(context, hooks);
            // Connected as the page is made, so it hears of target changes from then on; the
            // connection ends when either side is destroyed.
            QObject::connect(&tour, &TourManager::scrollTargetChanged, view, &SummaryView::setTourScrollTarget);
            return view;
        },
        MainWindowView::PageLife::kept);
}

} // namespace vm
