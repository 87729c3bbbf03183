#include "editor/groups/CombinedScreensSection.h"

#include "app/ExpertModeSetting.h"
#include "app/NavSelection.h"
#include "app/UiText.h"
#include "editor/EditorContext.h"
#include "editor/form/CanvasOverrideCard.h"
#include "editor/form/FormCard.h"
#include "editor/form/ToneLabel.h"
#include "editor/groups/CombineScreensSheet.h"
#include "editor/groups/CombinedScreenBlock.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

namespace {

QToolButton *plainButton(const QString &text, const QString &tip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setText(text);
    button->setToolTip(tip);
    return button;
}

} // namespace

CombinedScreensSection::CombinedScreensSection(EditorContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto *header = new QHBoxLayout;
    auto *title = new ToneLabel(QStringLiteral("Combined Screens").toUpper(), 11, ToneLabel::Tone::secondary, this);
    title->setFont(uiFont(11, QFont::DemiBold));
    header->addWidget(title);
    header->addStretch(1);
    m_plus = plainButton(QStringLiteral("⊕"), QStringLiteral("Add a new screen to this group"), this);
    header->addWidget(m_plus);
    column->addLayout(header);

    m_body = new QWidget(this);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(10);
    column->addWidget(m_body);

    auto *modes = new FormCard(10, 8, 8, 0.4, m_body);
    m_modes = modes;
    modes->contentLayout()->addWidget(new ToneLabel(QStringLiteral("Signal Mode").toUpper(), 10, ToneLabel::Tone::tertiary, modes));
    m_mirror = new QCheckBox(QStringLiteral("Screen Mirroring"), modes);
    modes->contentLayout()->addWidget(m_mirror);
    modes->contentLayout()->addWidget(new ToneLabel(
        QStringLiteral("Screens share the same raster space — all positioned at 0,0"), 10, ToneLabel::Tone::secondary, modes));
    m_unified = new QCheckBox(QStringLiteral("Treat as One Screen"), modes);
    modes->contentLayout()->addWidget(m_unified);
    m_unifiedSubtitle = new ToneLabel(QString(), 10, ToneLabel::Tone::secondary, modes);
    modes->contentLayout()->addWidget(m_unifiedSubtitle);
    body->addWidget(modes);
    // Each box leaves the other mode as shown, except that mirroring switched on ends the other.
    connect(m_mirror, &QCheckBox::clicked, this, [this](bool on) {
        if (const auto group = groupID())
            m_context.store.setGroupModes(*group, on, m_unified->isChecked() && !on);
    });
    connect(m_unified, &QCheckBox::clicked, this, [this](bool on) {
        if (const auto group = groupID())
            m_context.store.setGroupModes(*group, m_mirror->isChecked() && !on, on);
    });

    auto *divider = new QFrame(m_body);
    divider->setFrameShape(QFrame::HLine);
    body->addWidget(divider);
    auto *sections = new QWidget(m_body);
    m_sectionsLayout = new QVBoxLayout(sections);
    m_sectionsLayout->setContentsMargins(0, 0, 0, 0);
    m_sectionsLayout->setSpacing(8);
    body->addWidget(sections);

    m_addScreen = new QPushButton(QStringLiteral("Add Screen to Group"), m_body);
    body->addWidget(m_addScreen);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(8);
    m_manage = new QPushButton(QStringLiteral("Manage Members…"), m_body);
    m_ungroup = new QPushButton(QStringLiteral("Ungroup All"), m_body);
    actions->addWidget(m_manage);
    actions->addStretch(1);
    actions->addWidget(m_ungroup);
    body->addLayout(actions);

    const auto add = [this] {
        const auto group = groupID();
        const ScreenWall *edited = m_context.wall();
        if (group && edited)
            m_context.store.addScreenToGroup(*group, *edited);
    };
    connect(m_plus, &QToolButton::clicked, this, add);
    connect(m_addScreen, &QPushButton::clicked, this, add);
    connect(m_manage, &QPushButton::clicked, this, [this] { openCombineScreensSheet(m_context, window()); });
    connect(m_ungroup, &QPushButton::clicked, this, [this] {
        if (const auto group = groupID())
            m_context.store.ungroupAll(*group);
    });
    connect(&m_context.expertMode, &ExpertModeSetting::changed, this, [this] { refresh(); });

    refresh();
}

std::optional<QUuid> CombinedScreensSection::groupID() const
{
    const ScreenWall *edited = m_context.wall();
    return edited ? edited->processorGroupID : std::nullopt;
}

void CombinedScreensSection::refresh()
{
    const ScreenWall *edited = m_context.wall();
    const std::optional<QUuid> group = groupID();
    m_plus->setVisible(group.has_value());
    m_body->setVisible(group.has_value());
    if (!edited || !group)
        return;

    std::vector<QUuid> memberIDs;
    const ScreenWall *lead = nullptr;
    for (const ScreenWall &w : m_context.store.walls()) {
        if (ProjectStore::wallInGroup(w, *group)) {
            memberIDs.push_back(w.id);
            if (!lead)
                lead = &w;
        }
    }
    m_mirror->setChecked(lead && lead->groupMirrorMode);
    m_unified->setChecked(lead && lead->groupUnifiedMode);
    m_unifiedSubtitle->setText(edited->processorType == ProcessorType::bromptonSX40
                                   ? QStringLiteral("All screens share XD — reduces total XD box count")
                                   : QStringLiteral("Screens treated as a single combined canvas for grid layout"));

    // The override card follows the group it was made for.
    const bool expert = m_context.expertMode.isOn();
    if (m_override && (!expert || m_override->property("groupID").toUuid() != *group)) {
        delete m_override;
        m_override = nullptr;
    }
    if (expert && !m_override) {
        m_override = new CanvasOverrideCard(m_context, *group, m_body);
        m_override->setProperty("groupID", *group);
        static_cast<QVBoxLayout *>(m_body->layout())->insertWidget(1, m_override);
    }
    if (m_override)
        m_override->refresh(*edited);

    const std::vector<GroupSection> sections = groupSections(memberIDs, m_context.store.walls());
    if (sections != m_sections)
        rebuildRows(sections);
    for (auto &[id, row] : m_rows) {
        if (const ScreenWall *w = m_context.wall(id))
            row.block->refresh(*w);
        // Limits come from the whole group's ids, not the section's.
        if (row.up) {
            row.up->setEnabled(!memberIDs.empty() && memberIDs.front() != id);
            row.down->setEnabled(!memberIDs.empty() && memberIDs.back() != id);
        }
    }
}

CombinedScreensSection::Row CombinedScreensSection::makeRow(const QUuid &memberID, bool arrows, QWidget *parent,
                                                            QVBoxLayout *into)
{
    Row row;
    auto *line = new QHBoxLayout;
    line->setSpacing(4);
    if (arrows) {
        auto *reorder = new QVBoxLayout;
        reorder->setSpacing(0);
        row.up = plainButton(QStringLiteral("⌃"), QString(), parent);
        row.down = plainButton(QStringLiteral("⌄"), QString(), parent);
        reorder->addWidget(row.up);
        reorder->addWidget(row.down);
        reorder->addStretch(1);
        line->addLayout(reorder);
        connect(row.up, &QToolButton::clicked, this, [this, memberID] { moveMember(memberID, -1); });
        connect(row.down, &QToolButton::clicked, this, [this, memberID] { moveMember(memberID, 1); });
    }
    row.block = new CombinedScreenBlock(m_context, memberID, parent);
    line->addWidget(row.block, 1);
    row.remove = plainButton(QStringLiteral("⊖"),
                             arrows ? QStringLiteral("Remove this screen from the group") : QStringLiteral("Remove from group"),
                             parent);
    line->addWidget(row.remove, 0, Qt::AlignTop);
    connect(row.remove, &QToolButton::clicked, this,
            [this, memberID] { m_context.store.removeFromProcessorGroup(memberID); });
    into->addLayout(line);
    return row;
}

void CombinedScreensSection::rebuildRows(const std::vector<GroupSection> &sections)
{
    // Only a change of the membership or of the sections comes here; otherwise blocks stay.
    m_sections = sections;
    for (QWidget *w : m_sectionWidgets)
        w->deleteLater();
    m_sectionWidgets.clear();
    m_rows.clear();
    m_boxes.clear();
    for (const GroupSection &section : sections) {
        auto *holder = section.isSubgroup ? new FormCard(6, 4, 8, 0.06, this) : new QWidget(this);
        QVBoxLayout *layout = section.isSubgroup ? static_cast<FormCard *>(holder)->contentLayout() : new QVBoxLayout(holder);
        if (!section.isSubgroup)
            layout->setContentsMargins(0, 0, 0, 0);
        if (section.isSubgroup) {
            Box box{section.id, nullptr, nullptr};
            auto *head = new QHBoxLayout;
            head->setSpacing(6);
            box.title = new ToneLabel(QStringLiteral("Subgroup · %1 screens").arg(section.memberIDs.size()), 11,
                                      ToneLabel::Tone::secondary, holder);
            head->addWidget(box.title);
            head->addStretch(1);
            box.dissolve = new QPushButton(QStringLiteral("Dissolve"), holder);
            box.dissolve->setFlat(true);
            box.dissolve->setToolTip(QStringLiteral("Remove subgroup — screens stay in the group but move independently"));
            head->addWidget(box.dissolve);
            layout->addLayout(head);
            const QUuid subgroup = section.id;
            connect(box.dissolve, &QPushButton::clicked, this, [this, subgroup] { m_context.store.dissolveSubgroup(subgroup); });
            m_boxes.push_back(box);
        }
        for (const QUuid &id : section.memberIDs) {
            if (m_context.wall(id))
                m_rows.emplace(id, makeRow(id, !section.isSubgroup, holder, layout));
        }
        m_sectionsLayout->addWidget(holder);
        m_sectionWidgets.push_back(holder);
    }
}

void CombinedScreensSection::moveMember(const QUuid &memberID, int direction)
{
    const auto group = groupID();
    if (!group)
        return;
    if (const auto lead = m_context.store.moveGroupMember(memberID, *group, direction))
        m_context.selection.set(NavSelection::wall(*lead));
}

} // namespace vm
