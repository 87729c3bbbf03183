/*
 * Lets the user choose the signal processor and its redundancy, and shows what the wall needs from
 * it. Menu and check box handlers write through the context or the store, while refresh copies the
 * wall's values into the widgets. The processor warnings feed both the split badge and the
 * requirement row; for large walls they are worked out on a worker thread, and m_shownReasons
 * holds the latest ones meanwhile. runChangeHooks compares the wall with the last one seen, to act
 * on a processor change but not on a move to another wall.
 */
#include "editor/form/SignalProcessorSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/WorkerPools.h"
#include "app/widgets/Divider.h"
#include "editor/EditorContext.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/NoteCheckBox.h"
#include "editor/form/TintedButton.h"
#include "editor/form/ProcessorInfoPanel.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/CombineScreensSheet.h"
#include "model/HeliosSwitchMode.h"
#include "model/ScreenPorts.h"
#include "model/SignalSectionTexts.h"
#include "store/ProcessorChoice.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrentRun>

#include <sys/resource.h>
#include <unistd.h>

namespace vm {
namespace {

// The thread that works out a large screen's processor reasons (which plan on threads of their
// own); one, as only the latest screen's are waited for.
QThreadPool &reasonWorkers()
{
    // Made at the first call and shared by all sections, so the jobs of two sections queue up
    // instead of running side by side.
    static QThreadPool *pool = workerPoolWaitedAtExit(1);
    return *pool;
}

// A row of a caption, the menu and an optional note, as the Helios rows are laid out.
QWidget *menuRow(const QString &caption, DropdownButton *menu, const QString &note, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(new ToneLabel(caption, 10, ToneLabel::Tone::secondary, row));
    layout->addWidget(menu, 1);
    if (!note.isEmpty())
        layout->addWidget(new ToneLabel(note, 9, ToneLabel::Tone::secondary, row));
    return row;
}

} // namespace

SignalProcessorSection::SignalProcessorSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Signal Processor"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-processor"));
    QVBoxLayout *content = contentLayout();

    // The processor and the split badge.
    auto *processorRow = new QHBoxLayout;
    processorRow->setSpacing(8);
    m_processor = new DropdownButton(this);
    m_processor->setObjectName(QStringLiteral("processorMenu"));
    for (const ProcessorType p : EnumCases<ProcessorType>::values) {
        // Entries that cannot be chosen stay listed but disabled.
        QAction *action = m_processor->menu()->addAction(menuSafeText(processorMenuEntryText(p)));
        action->setEnabled(processorMenuEntryEnabled(p));
        connect(action, &QAction::triggered, this, [this, p] { selectProcessor(p); });
    }
    processorRow->addWidget(m_processor, 1);
    m_splitBadge = new QWidget(this);
    auto *badge = new QHBoxLayout(m_splitBadge);
    badge->setContentsMargins(0, 0, 0, 0);
    badge->setSpacing(4);
    badge->addWidget(symbolLabel(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 11, m_splitBadge));
    m_splitBadgeText = new ToneLabel(QStringLiteral("Split required"), 10, ToneLabel::Tone::orange, m_splitBadge);
    badge->addWidget(m_splitBadgeText);
    processorRow->addWidget(m_splitBadge);
    content->addLayout(processorRow);

    // The Helios rows.
    m_switchType = new DropdownButton(this);
    for (const HeliosSwitchMode mode : EnumCases<HeliosSwitchMode>::values) {
        connect(m_switchType->menu()->addAction(storedText(mode)), &QAction::triggered, this, [this, mode] {
            m_context.commitGroupWide([mode](ScreenWall &w) { w.heliosSwitchMode = mode; });
        });
    }
    m_switchRow = menuRow(QStringLiteral("Switch Type"), m_switchType, QStringLiteral("per panel port"), this);
    content->addWidget(m_switchRow);
    m_redundancyMode = new DropdownButton(this);
    std::optional<QString> heading;
    for (const HeliosRedundancyMode mode : EnumCases<HeliosRedundancyMode>::values) {
        // A heading is added only where it differs from the one of the mode before. Modes with the
        // headings A, A, B get a section before the first and the third. A mode without a heading
        // resets the comparison, so an A after it would be added again.
        const std::optional<QString> modeHeading = heliosRedundancyMenuHeading(mode);
        if (modeHeading && modeHeading != heading)
            m_redundancyMode->menu()->addSection(*modeHeading);
        heading = modeHeading;
        connect(m_redundancyMode->menu()->addAction(heliosRedundancyMenuText(mode)), &QAction::triggered, this,
                [this, mode] { setHeliosRedundancyMode(mode); });
    }
    m_redundancyRow = menuRow(QStringLiteral("Redundancy Mode"), m_redundancyMode, QString(), this);
    content->addWidget(m_redundancyRow);

    // The processor information, open while the editor says so.
    m_info = new ProcessorInfoPanel(this);
    // The open state lives in the view state, not in the panel, so a section built later starts
    // with it; refresh carries it the other way.
    connect(m_info, &ProcessorInfoPanel::expandedChanged, this,
            [this](bool open) { m_context.viewState.showProcessorInfo = open; });
    content->addWidget(m_info);

    // The requirement row.
    m_requirement = new QFrame(this);
    m_requirement->setObjectName(QStringLiteral("requirementRow"));
    auto *requirement = new QHBoxLayout(m_requirement);
    requirement->setSpacing(6);
    m_requirementSymbol = new QLabel(m_requirement);
    requirement->addWidget(m_requirementSymbol);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_requirementText = new ToneLabel(QString(), 10, ToneLabel::Tone::secondary, m_requirement);
    m_requirementText->setWordWrap(true);
    m_requirementWarnings = new ToneLabel(QString(), 9, ToneLabel::Tone::secondary, m_requirement);
    m_requirementWarnings->setWordWrap(true);
    texts->addWidget(m_requirementText);
    texts->addWidget(m_requirementWarnings);
    requirement->addLayout(texts, 1);
    content->addWidget(m_requirement);

    // The group buttons.
    auto *groupButtons = new QHBoxLayout;
    groupButtons->setSpacing(8);
    m_removeFromGroup =
        new TintedButton(QStringLiteral("Remove from group"), QStringLiteral("link.badge.minus"), systemOrange(), this);
    connect(m_removeFromGroup, &QPushButton::clicked, this,
            [this] { m_context.store.removeFromProcessorGroup(m_context.pageWallID()); });
    groupButtons->addWidget(m_removeFromGroup);
    m_combine = new TintedButton(QStringLiteral(u"Combine with screen…"), QStringLiteral("link.badge.plus"), accentColor(), this);
    connect(m_combine, &QPushButton::clicked, this, [this] { openCombineScreensSheet(m_context, window()); });
    groupButtons->addWidget(m_combine);
    groupButtons->addStretch(1);
    content->addLayout(groupButtons);

    // The redundancy check boxes, for all but the Helios.
    m_redundancyBoxes = new QWidget(this);
    auto *boxes = new QVBoxLayout(m_redundancyBoxes);
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setSpacing(10);
    boxes->addWidget(new Divider(0, m_redundancyBoxes));
    m_signalRedundancy = noteCheckBox(QStringLiteral("Signal Redundancy"),
                                 new ToneLabel(QStringLiteral("Doubles port and cable quantities"), 9,
                                               ToneLabel::Tone::secondary, m_redundancyBoxes),
                                 2, boxes, m_redundancyBoxes);
    m_processorRedundancyNote = new ToneLabel(QString(), 9, ToneLabel::Tone::secondary, m_redundancyBoxes);
    m_processorRedundancy =
        noteCheckBox(QStringLiteral("Processor Redundancy"), m_processorRedundancyNote, 2, boxes, m_redundancyBoxes);
    // Both boxes listen to clicked, which the user's clicks emit and setChecked does not. Values
    // set by refresh are therefore not written back to the group.
    connect(m_signalRedundancy, &QCheckBox::clicked, this,
            [this](bool on) { m_context.commitGroupWide([on](ScreenWall &w) { w.redundancy = on; }); });
    connect(m_processorRedundancy, &QCheckBox::clicked, this,
            [this](bool on) { m_context.commitGroupWide([on](ScreenWall &w) { w.processorRedundancy = on; }); });
    content->addWidget(m_redundancyBoxes);
    content->addWidget(new Divider(0, this));

    // The wall and processor shown first are noted as already seen, so the first runChangeHooks
    // does not take them for a change.
    if (const ScreenWall *wall = context.wall()) {
        m_seenProcessor = wall->processorType;
        m_seenWall = wall->id;
        refresh(*wall);
    }
    // The editor is built while the store announces a change: write after it.
    QTimer::singleShot(0, this, &SignalProcessorSection::replaceUnreleasedProcessor);
}

// Acts only when the processor of the same wall changed. If the wall seen last goes from one
// processor to another, processorDidChange runs; if another wall with another processor is now
// shown, it is merely remembered, and its bit depth stays untouched.
void SignalProcessorSection::runChangeHooks()
{
    const ScreenWall *wall = m_context.wall();
    if (!wall || (wall->id == m_seenWall && wall->processorType == m_seenProcessor))
        return;
    const bool samePage = wall->id == m_seenWall;
    // Both are stored before the hook runs, so a call made from within it finds nothing new and
    // returns.
    m_seenWall = wall->id;
    m_seenProcessor = wall->processorType;
    if (samePage)
        processorDidChange(m_seenProcessor);
}

void SignalProcessorSection::refresh(const ScreenWall &wall)
{
    const ProcessorType processor = wall.processorType;
    const bool helios = processor == ProcessorType::megapixelHelios;
    m_processor->setText(storedText(processor));

    m_switchRow->setVisible(helios);
    m_switchType->setText(storedText(wall.heliosSwitchMode));
    m_redundancyRow->setVisible(helios);
    m_redundancyMode->setText(heliosRedundancyMenuText(wall.heliosRedundancyMode));

    m_info->setProcessor(processor);
    // The panel is touched only when it differs from the view state. This is also how it closes
    // after processorDidChange has cleared the flag.
    if (m_info->isExpanded() != m_context.viewState.showProcessorInfo)
        m_info->setExpanded(m_context.viewState.showProcessorInfo);

    // The reasons of a large screen are worked out aside: the badge shows the last ones until
    // they land.
    if (!processorWarningsTakeLong(wall))
        m_shownReasons = processorWarnings(wall);
    else if (std::optional<std::optional<QString>> kept = keptProcessorWarnings(wall))
        m_shownReasons = std::move(*kept);
    else
        workOutReasonsAside(wall);
    // Runs in all three cases. In the last one m_shownReasons still holds the earlier outcome, and
    // the finished job calls showReasons again with the new one.
    showReasons(wall);
    m_removeFromGroup->setVisible(wall.processorGroupID.has_value());

    m_redundancyBoxes->setVisible(!helios);
    const QSignalBlocker blockSignal(m_signalRedundancy);
    const QSignalBlocker blockProcessor(m_processorRedundancy);
    m_signalRedundancy->setChecked(wall.redundancy);
    m_processorRedundancy->setChecked(wall.processorRedundancy);
    m_processorRedundancyNote->setText(vm::processorRedundancyNote(processor));
}

// One job runs at a time and one slot waits. If walls A, B and C arrive in turn while A is worked
// out, C overwrites B in the slot, and the end of A starts C; B is never computed. Must be called
// on the window's thread, as the slot and the job pointer have no lock.
void SignalProcessorSection::workOutReasonsAside(const ScreenWall &wall)
{
    // Only the latest screen waits: keys typed while one is worked out are passed over.
    m_reasonsWanted = reasonInputs(wall);
    if (m_reasonsJob)
        return;
    // Moving out of an optional leaves it engaged, so the reset is needed to mark the slot empty.
    // Otherwise the finished handler would take the leftover for a waiting wall.
    ScreenWall key = std::move(*m_reasonsWanted);
    m_reasonsWanted.reset();
    m_reasonsJob = new QFutureWatcher<std::optional<QString>>(this);
    // Connected before setFuture, so that even a very short job cannot finish unheard. The handler
    // runs on this section's thread and is dropped with the section; the worker has its own copy
    // of the wall and does not touch the section.
    connect(m_reasonsJob, &QFutureWatcherBase::finished, this, [this, key] {
        // Kept on this thread as if worked out here: every later read of the same screen finds them.
        keepProcessorWarnings(key, m_reasonsJob->result());
        // The watcher is still emitting its signal here, so it may not be deleted directly. The
        // pointer has to be cleared before the next job is started below, as workOutReasonsAside
        // returns early while it is set.
        m_reasonsJob->deleteLater();
        m_reasonsJob = nullptr;
        if (m_reasonsWanted && !keptProcessorWarnings(*m_reasonsWanted)) {
            // Taken into a local first, because the call assigns and then resets m_reasonsWanted,
            // and its argument must not refer to that same member.
            const ScreenWall wanted = std::move(*m_reasonsWanted);
            workOutReasonsAside(wanted);
        }
        // Drops a waiting wall whose result was already kept; after a restart the slot is empty
        // anyway.
        m_reasonsWanted.reset();
        const ScreenWall *shown = m_context.wall();
        if (!shown)
            return;
        // The wall shown now may differ from the one just finished, so its own result is looked
        // up. The outer optional tells whether a result is kept, the inner one whether there are
        // any reasons: an empty inner value is a finished answer. Without a kept result the
        // display stays as it is.
        if (std::optional<std::optional<QString>> kept = keptProcessorWarnings(*shown)) {
            m_shownReasons = std::move(*kept);
            showReasons(*shown);
        }
    });
    // The screen as the reasons read it, copied: nothing of the store's is read there.
    m_reasonsJob->setFuture(QtConcurrent::run(&reasonWorkers(), [key] {
        // The window's thread goes first, before this one and the planners it starts, which take
        // its priority: typing stays smooth while the reasons are worked out.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        // Linux applies the nice value to this single thread. It is an absolute 10, not a step, so
        // further jobs on the same pool thread do not sink lower. If the call fails, the work
        // merely runs at the usual priority.
        return processorWarnings(key);
    }));
}

// Draws the badge, its tooltip and the requirement row from m_shownReasons, so all three agree
// even while newer reasons are on their way. The wall supplies everything else.
void SignalProcessorSection::showReasons(const ScreenWall &wall)
{
    const std::optional<QString> badge = processorBadgeText(m_shownReasons);
    m_splitBadge->setVisible(badge.has_value());
    m_splitBadgeText->setText(badge.value_or(QString()));
    m_splitBadge->setToolTip(m_shownReasons.value_or(QString()));

    using Kind = ProcessorRequirement::Kind;
    // The callback hands over the reasons already at hand, so this does not start the long
    // calculation on the window's thread.
    const ProcessorRequirement requirement =
        processorRequirement(wall, m_context.store.walls(), [this] { return m_shownReasons; });
    m_requirement->setVisible(requirement.kind != Kind::none);
    if (requirement.kind != Kind::none) {
        // A standalone requirement stands bare, with no margins and no background; the other
        // visible kinds get a tinted box with 8 pixels of padding. Margins and style sheet are set
        // both ways, as the same row is reused when the kind changes.
        const bool boxed = requirement.kind != Kind::standalone;
        m_requirement->layout()->setContentsMargins(boxed ? QMargins(8, 8, 8, 8) : QMargins());
        m_requirement->setStyleSheet(boxed ? QStringLiteral("QFrame#requirementRow { background: %1; border-radius: 6px; }")
                                                 .arg(cssRgba(accentColor(0.08)))
                                           : QString());
        const QString symbol =
            requirement.kind == Kind::shared ? QStringLiteral("link.circle.fill") : QStringLiteral("cpu");
        const QColor tint = boxed ? accentColor() : secondaryTextColor(this);
        m_requirementSymbol->setPixmap(symbolPixmap(symbol, tint, 13, devicePixelRatioF()));
        m_requirementText->setText(requirement.text);
        // The count reads in the primary tone, medium; the other two are captions.
        const bool count = requirement.kind == Kind::count;
        // The font has to be set before the height limit below, which is measured with its
        // metrics. For a shared unit, a line spacing of 13 gives a limit of 26 pixels; other kinds
        // lift a limit left from before.
        m_requirementText->setFont(uiFont(10, count ? QFont::Medium : QFont::Normal));
        m_requirementText->setTone(count ? ToneLabel::Tone::primary : ToneLabel::Tone::secondary);
        // The partners take two lines at most.
        m_requirementText->setMaximumHeight(requirement.kind == Kind::shared
                                                ? 2 * m_requirementText->fontMetrics().lineSpacing()
                                                : QWIDGETSIZE_MAX);
        // The label is hidden without warnings, so it takes no space in the column.
        m_requirementWarnings->setText(requirement.warnings.value_or(QString()));
        m_requirementWarnings->setVisible(requirement.warnings.has_value());
    }
}

// The entry is checked here as well as by the disabled menu action, so a direct call with a barred
// processor writes nothing.
void SignalProcessorSection::selectProcessor(ProcessorType processor)
{
    if (!processorMenuEntryEnabled(processor))
        return;
    // The whole group, and the pool it shares a unit with, runs on one processor.
    setProcessorType(m_context.store, m_context.wallID, processor);
}

// Runs once from the event loop after construction, and not at all if the section is destroyed
// first. The wall is read again, since it may have changed by then. The replacement goes straight
// to setProcessorType, without the check of the menu entries.
void SignalProcessorSection::replaceUnreleasedProcessor()
{
    const ScreenWall *wall = m_context.wall();
    if (wall && isUnreleasedProcessor(wall->processorType))
        setProcessorType(m_context.store, m_context.wallID, ProcessorType::bromptonSX40);
}

// The info panel closes through the view state alone and follows at the next refresh. An empty
// result from bitDepthAfterProcessorChange means the present bit depth can stay, and then the
// group gets no write.
void SignalProcessorSection::processorDidChange(ProcessorType processor)
{
    m_context.viewState.showProcessorInfo = false;
    const ScreenWall *wall = m_context.wall();
    if (!wall)
        return;
    if (const std::optional<BitDepth> depth = bitDepthAfterProcessorChange(wall->bitDepth, processor))
        m_context.commitGroupWide([d = *depth](ScreenWall &w) { w.bitDepth = d; });
}

void SignalProcessorSection::setHeliosRedundancyMode(HeliosRedundancyMode mode)
{
    // Three writes per member, straight into the store, without a first write of the screen.
    // A mode chosen here is the screen's redundancy from now on, also after the Helios: what was
    // kept aside from the processor before goes.
    const RedundancyFlags flags = heliosRedundancyFlags(mode);
    ProjectStore &store = m_context.store;
    // The indexes are worked out once, before the first write, so the loop relies on the updates
    // changing walls in place without adding, removing or reordering them.
    for (const size_t index : heliosRedundancyTargets(m_context.wallID, store.walls())) {
        // The mode and the dropped earlier flags go in one update, the two flags follow in one
        // each. With two target walls the store gets six updates, the three of the first wall
        // before those of the second.
        store.updateWallAt(index, [mode](ScreenWall &w) {
            w.heliosRedundancyMode = mode;
            w.redundancyBeforeHelios.reset();
        });
        store.updateWallAt(index, [flags](ScreenWall &w) { w.redundancy = flags.redundancy; });
        store.updateWallAt(index, [flags](ScreenWall &w) { w.processorRedundancy = flags.processorRedundancy; });
    }
}

} // namespace vm
