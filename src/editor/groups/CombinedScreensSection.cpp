/*
 * Shows the group of the edited screen as a column of member blocks and passes group actions to
 * the store. refresh leads from stored state to the widgets: without a group it hides the body and
 * the plus button, otherwise it sets the modes and the override card, syncs the sections if they
 * differ from the last ones, and refreshes the rows. m_sectionViews holds the widgets by section,
 * while m_rows and m_boxes are flat copies of the same pointers, rebuilt by each sync. Nothing
 * here listens to the store, so the owner has to call refresh after a change.
 */
#include "editor/groups/CombinedScreensSection.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/NavSelection.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/OutlinedBox.h"
#include "app/widgets/SymbolButton.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/FormCard.h"
#include "editor/form/NoteCheckBox.h"
#include "editor/form/TintedButton.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/CombineScreensSheet.h"
#include "editor/groups/CombinedScreenBlock.h"
#include "grid/RenderColors.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr qreal kCaption = 10;
constexpr qreal kCaption2 = 9;
constexpr int kTitle3 = 15;

// A subgroup's box: the accent at a trace behind it and a faint accent outline around it.
class SubgroupBox : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { paintOutlinedBox(this, accentColor(0.06), accentColor(0.25), 8); }
};

// The layout is installed on the owner, which then owns it. The owner must not have a layout yet,
// since Qt refuses a second one.
QVBoxLayout *bareColumn(QWidget *owner, int spacing)
{
    auto *layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

} // namespace

CombinedScreensSection::CombinedScreensSection(EditorContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    QVBoxLayout *column = bareColumn(this, 10);

    auto *header = new QHBoxLayout;
    header->addWidget(new ToneLabel(QStringLiteral("Combined Screens").toUpper(), 11, ToneLabel::Tone::secondary, this,
                                    QFont::DemiBold));
    header->addStretch(1);
    m_plus = new SymbolButton(QStringLiteral("plus.circle.fill"), 15, accentColor(), QSize(22, 22), this);
    m_plus->setToolTip(QStringLiteral("Add a new screen to this group"));
    header->addWidget(m_plus);
    column->addLayout(header);

    m_body = new QWidget(this);
    QVBoxLayout *body = bareColumn(m_body, 10);
    column->addWidget(m_body);

    auto *modes = new FormCard(10, 8, 8, 0.4, m_body);
    QVBoxLayout *modesLayout = modes->contentLayout();
    modesLayout->addWidget(new ToneLabel(QStringLiteral("Signal Mode").toUpper(), kCaption2, ToneLabel::Tone::tertiary, modes));
    m_mirror = noteCheckBox(QStringLiteral("Screen Mirroring"),
                            new ToneLabel(QStringLiteral("Screens share the same raster space — all positioned at 0,0"),
                                          kCaption2, ToneLabel::Tone::secondary, modes),
                            1, modesLayout, modes);
    m_unifiedSubtitle = new ToneLabel(QString(), kCaption2, ToneLabel::Tone::secondary, modes);
    m_unified = noteCheckBox(QStringLiteral("Treat as One Screen"), m_unifiedSubtitle, 1, modesLayout, modes);
    body->addWidget(modes);
    // Each box leaves the other mode as shown, except that mirroring switched on ends the other.
    connect(m_mirror, &QCheckBox::clicked, this, [this](bool on) {
        if (const auto group = groupID())
            m_context.store.setGroupModes(*group, on, m_unified->isChecked() && !on);
    });
    connect(m_unified, &QCheckBox::clicked, this, [this](bool on) {
        // Switching this on passes false for mirroring, so the two boxes cannot ask for both modes
        // at once. With mirroring ticked, a click here sends false and true; switching it off
        // sends mirroring as shown.
        if (const auto group = groupID())
            m_context.store.setGroupModes(*group, m_mirror->isChecked() && !on, on);
    });

    body->addWidget(new Divider(0, m_body));
    m_sectionsHolder = new QWidget(m_body);
    m_sectionsLayout = bareColumn(m_sectionsHolder, 8);
    body->addWidget(m_sectionsHolder);

    m_addScreen = new TintedButton(QStringLiteral("Add Screen to Group"), QStringLiteral("plus.circle"), accentColor(), m_body);
    m_addScreen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    body->addWidget(m_addScreen);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_manage = new TintedButton(QStringLiteral("Manage Members…"), QStringLiteral("link.badge.plus"), accentColor(), m_body);
    m_ungroup = new TintedButton(QStringLiteral("Ungroup All"), QStringLiteral("link.badge.minus"), kRedColor, m_body);
    actions->addWidget(m_manage);
    actions->addStretch(1);
    actions->addWidget(m_ungroup);
    body->addLayout(actions);

    // Both add buttons share this. The group and the edited screen are looked up at the click, so
    // a change of selection since construction is respected, and without a group nothing happens.
    const auto add = [this] {
        const auto group = groupID();
        const ScreenWall *edited = m_context.wall();
        if (group && edited)
            m_context.store.addScreenToGroup(*group, *edited);
    };
    connect(m_plus, &QToolButton::clicked, this, add);
    connect(m_addScreen, &QPushButton::clicked, this, add);
    // window() is asked at the click because the section may not yet sit in its final window while
    // it is being built.
    connect(m_manage, &QPushButton::clicked, this, [this] { openCombineScreensSheet(m_context, window()); });
    // At once and with nothing to undo, like the remove buttons.
    connect(m_ungroup, &QPushButton::clicked, this, [this] {
        if (const auto group = groupID())
            m_context.store.ungroupAll(*group);
    });
    // The override card exists only in expert mode, so refresh has to run for it to appear or go.
    connect(&m_context.expertMode, &ExpertModeSetting::changed, this, [this] { refresh(); });

    refresh();
}

std::optional<QUuid> CombinedScreensSection::groupID() const
{
    // No edited screen and an edited screen without a group both give an empty result; callers
    // that need the screen itself check for it separately.
    const ScreenWall *edited = m_context.wall();
    return edited ? edited->processorGroupID : std::nullopt;
}

void CombinedScreensSection::refresh()
{
    const ScreenWall *edited = m_context.wall();
    const std::optional<QUuid> group = groupID();
    m_plus->setVisible(group.has_value());
    m_body->setVisible(group.has_value());
    // The rows and sections stay as they were while hidden. When a group is shown again, its
    // sections are compared with the ones left here.
    if (!edited || !group)
        return;

    // The ids are collected in the store's order, which decides the first and last member for the
    // arrows further down.
    std::vector<QUuid> memberIDs;
    for (const ScreenWall &w : m_context.store.walls()) {
        if (ProjectStore::wallInGroup(w, *group))
            memberIDs.push_back(w.id);
    }
    // The edited screen is the group's lead, whose modes the group runs in.
    m_mirror->setChecked(edited->groupMirrorMode);
    m_unified->setChecked(edited->groupUnifiedMode);
    m_unifiedSubtitle->setText(edited->processorType == ProcessorType::bromptonSX40
                                   ? QStringLiteral("All screens share XD — reduces total XD box count")
                                   : QStringLiteral("Screens treated as a single combined canvas for grid layout"));

    // The override card follows the group it was made for.
    const bool expert = m_context.expertMode.isOn();
    // The card is dropped when expert mode ends or the edited screen belongs to another group than
    // the one noted in its property. It is deleted at once, which also takes it out of the layout,
    // so the next step can put a new card in its place.
    if (m_override && (!expert || m_override->property("groupID").toUuid() != *group)) {
        delete m_override;
        m_override = nullptr;
    }
    if (expert && !m_override) {
        m_override = new CanvasOverrideCard(m_context, *group, m_body);
        m_override->setProperty("groupID", *group);
        // Index 0 is the signal mode card and index 1 the divider, so the override card lands
        // between them. The cast holds because bareColumn gave the body a QVBoxLayout.
        static_cast<QVBoxLayout *>(m_body->layout())->insertWidget(1, m_override);
    }
    if (m_override)
        m_override->refresh(*edited);

    const std::vector<GroupSection> sections = groupSections(memberIDs, m_context.store.walls());
    // Skipping the sync when nothing changed leaves the widgets in place, so a refresh during
    // typing does not disturb the focus.
    if (sections != m_sections)
        syncSections(sections);
    // A block's own reactions may write: every row reads its member afresh.
    for (auto &[id, row] : m_rows) {
        if (const ScreenWall *w = m_context.wall(id))
            row.block->refresh(*w);
        // Limits come from the whole group's ids, not the section's.
        if (row.up) {
            // Take members A, B, C and D with B and C in a subgroup: A cannot go up and D cannot
            // go down, but A may still go down although it is alone in its section.
            row.up->setEnabled(!memberIDs.empty() && memberIDs.front() != id);
            row.down->setEnabled(!memberIDs.empty() && memberIDs.back() != id);
        }
    }
}

// The widgets of a row are children of row.widget, so a Row can be copied as plain pointers and
// dropping that one widget removes the whole row. Without arrows, up and down stay null, which
// refresh checks before using them.
CombinedScreensSection::Row CombinedScreensSection::makeRow(const QUuid &memberID, bool arrows, QWidget *parent)
{
    Row row;
    row.widget = new QWidget(parent);
    auto *line = new QHBoxLayout(row.widget);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    if (arrows) {
        auto *reorder = new QVBoxLayout;
        reorder->setSpacing(0);
        row.up = new SymbolButton(QStringLiteral("chevron.up"), 10, QColor(), QSize(20, 18), row.widget);
        row.down = new SymbolButton(QStringLiteral("chevron.down"), 10, QColor(), QSize(20, 18), row.widget);
        reorder->addWidget(row.up);
        reorder->addWidget(row.down);
        reorder->addStretch(1);
        line->addLayout(reorder);
        // The id is captured by value, so the button keeps acting on its member wherever a sync
        // places the row. Up is -1 and down is 1.
        connect(row.up, &QToolButton::clicked, this, [this, memberID] { moveMember(memberID, -1); });
        connect(row.down, &QToolButton::clicked, this, [this, memberID] { moveMember(memberID, 1); });
    }
    row.block = new CombinedScreenBlock(m_context, memberID, row.widget);
    line->addWidget(row.block, 1);
    row.remove = new SymbolButton(QStringLiteral("minus.circle.fill"), kTitle3, withOpacity(kRedColor, 0.8),
                                  QSize(22, 22), row.widget);
    row.remove->setToolTip(arrows ? QStringLiteral("Remove this screen from the group")
                                  : QStringLiteral("Remove from group"));
    line->addWidget(row.remove, 0, Qt::AlignTop);
    connect(row.remove, &QToolButton::clicked, this,
            [this, memberID] { m_context.store.removeFromProcessorGroup(memberID); });
    return row;
}

// A plain section puts its rows straight into the holder's own layout and leaves the box empty. A
// subgroup has a head line above a nested rows layout and fills the box, and syncSections relies
// on the null title to tell that a section has no heading.
CombinedScreensSection::SectionView CombinedScreensSection::makeSectionView(const GroupSection &section)
{
    SectionView view;
    view.isSubgroup = section.isSubgroup;
    if (!section.isSubgroup) {
        view.holder = new QWidget(m_sectionsHolder);
        view.rowsLayout = bareColumn(view.holder, 0);
        return view;
    }
    view.holder = new SubgroupBox(m_sectionsHolder);
    QVBoxLayout *layout = bareColumn(view.holder, 4);
    layout->setContentsMargins(0, 0, 0, 6);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(8, 6, 8, 0);
    head->setSpacing(6);
    auto *link = new QLabel(view.holder);
    // The icon is drawn at 9 + 2 = 11, a little larger than the small caption size, for the pixel
    // ratio the holder has now.
    link->setPixmap(symbolPixmap(QStringLiteral("link.circle.fill"), accentColor(), int(kCaption2 + 2),
                                 view.holder->devicePixelRatioF()));
    head->addWidget(link);
    view.box.subgroupID = section.id;
    view.box.frame = view.holder;
    view.box.title = new ToneLabel(QString(), kCaption, ToneLabel::Tone::secondary, view.holder);
    head->addWidget(view.box.title);
    head->addStretch(1);
    view.box.dissolve = new QPushButton(QStringLiteral("Dissolve"), view.holder);
    view.box.dissolve->setFlat(true);
    view.box.dissolve->setFont(uiFont(kCaption2));
    view.box.dissolve->setStyleSheet(
        QStringLiteral("QPushButton { color: %1; border: none; padding: 0 2px; }").arg(cssRgba(systemOrange())));
    view.box.dissolve->setToolTip(QStringLiteral("Remove subgroup — screens stay in the group but move independently"));
    head->addWidget(view.box.dissolve);
    layout->addLayout(head);
    // The handler needs its own copy of the id, because the section is only a reference to the
    // caller's data and may be gone by the time of the click.
    const QUuid subgroup = section.id;
    connect(view.box.dissolve, &QPushButton::clicked, this,
            [this, subgroup] { m_context.store.dissolveSubgroup(subgroup); });
    // This layout is created without a parent; addLayout below hands it to the holder's layout.
    view.rowsLayout = new QVBoxLayout;
    view.rowsLayout->setSpacing(4);
    layout->addLayout(view.rowsLayout);
    return view;
}

void CombinedScreensSection::syncSections(const std::vector<GroupSection> &sections)
{
    // Only a change of the membership or of the sections comes here. A section that stays keeps
    // its holder and the rows of the members it keeps; the rest is made anew or dropped.
    m_sections = sections;
    // Hidden now but deleted later: if a sync runs within a click on Remove or Dissolve, the
    // dropped widget contains the button that is still emitting its signal.
    const auto drop = [](QWidget *widget) {
        widget->hide();
        widget->deleteLater();
    };
    // Views that are still wanted move from m_sectionViews into this map, so what remains in the
    // old map after the loop is what has to go.
    std::map<QUuid, SectionView> kept;
    for (const GroupSection &section : sections) {
        SectionView view;
        const auto found = m_sectionViews.find(section.id);
        // The kind must match as well as the id, since a box and a bare column have different
        // holders and only rows outside a box have arrows.
        if (found != m_sectionViews.end() && found->second.isSubgroup == section.isSubgroup) {
            view = std::move(found->second);
            m_sectionViews.erase(found);
        } else {
            view = makeSectionView(section);
        }
        std::map<QUuid, Row> rows;
        int place = 0;
        for (const QUuid &id : section.memberIDs) {
            // An id that no longer resolves gets no row; a row it had stays in view.rows and is
            // dropped with the leftovers.
            if (!m_context.wall(id))
                continue;
            Row row;
            // Rows are looked for only in the same section's view, so a member that moved to
            // another section gets a new block there.
            if (const auto old = view.rows.find(id); old != view.rows.end()) {
                row = old->second;
                view.rows.erase(old);
                view.rowsLayout->removeWidget(row.widget);
            } else {
                row = makeRow(id, !section.isSubgroup, view.holder);
            }
            // Inserting by position pushes leftover rows to the end. Going from A, B, C to C, B: C
            // goes to 0 giving C, A, B, then B goes to 1 giving C, B, A, and A is dropped below.
            view.rowsLayout->insertWidget(place++, row.widget);
            rows.emplace(id, row);
        }
        for (auto &[id, row] : view.rows)
            drop(row.widget);
        view.rows = std::move(rows);
        if (view.box.title)
            view.box.title->setText(QStringLiteral("Subgroup · %1 screens").arg(section.memberIDs.size()));
        kept.emplace(section.id, std::move(view));
    }
    // These sections disappeared or changed kind. Dropping the holder takes its remaining rows
    // with it.
    for (auto &[id, view] : m_sectionViews)
        drop(view.holder);
    m_sectionViews = std::move(kept);

    // The holders in section order.
    m_rows.clear();
    // The flat copies are rebuilt from scratch, because the old ones may point to widgets that are
    // about to be deleted.
    m_boxes.clear();
    int place = 0;
    for (const GroupSection &section : sections) {
        // The loop above stored a view for every section, so at() finds one.
        SectionView &view = m_sectionViews.at(section.id);
        m_sectionsLayout->removeWidget(view.holder);
        m_sectionsLayout->insertWidget(place++, view.holder);
        // A child made under a parent that is already on screen starts hidden, so the holder is
        // shown explicitly.
        view.holder->show();
        for (const auto &[id, row] : view.rows)
            m_rows.emplace(id, row);
        if (view.isSubgroup)
            m_boxes.push_back(view.box);
    }
}

void CombinedScreensSection::moveMember(const QUuid &memberID, int direction)
{
    const auto group = groupID();
    if (!group)
        return;
    // If the store names a lead after the move, the selection goes to it, because this section
    // shows the group through its lead. Without one the selection stays.
    if (const auto lead = m_context.store.moveGroupMember(memberID, *group, direction))
        m_context.selection.set(NavSelection::wall(*lead));
}

} // namespace vm
