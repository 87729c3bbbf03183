/*
 * Offers the rigging method and, in expert mode, the screen's power standard. The two choices
 * reach differently far: the rigging is committed for the whole group, the power standard for the
 * edited screen alone. The handlers only write to the model; what the controls show is set in
 * refresh(), which the constructor calls once all the widgets exist.
 */
#include "editor/form/ConfigurationSection.h"

#include "app/ExpertModeSetting.h"
#include "app/UiText.h"
#include "app/widgets/SegmentedControl.h"
#include "editor/EditorContext.h"
#include "editor/form/DropdownButton.h"
#include "editor/form/ToneLabel.h"
#include "model/EditorHeaderTexts.h"
#include "model/RiggingMethod.h"
#include "store/ProjectStore.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QVBoxLayout>

namespace vm {

ConfigurationSection::ConfigurationSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Configuration"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-options"));

    auto *rigging = new QVBoxLayout;
    rigging->setSpacing(6);
    rigging->addWidget(new ToneLabel(QStringLiteral("Rigging Method"), 10, ToneLabel::Tone::secondary, this));
    QStringList labels;
    // The labels follow the order of EnumCases, and the handler below uses the segment's index in
    // that same array, so both must keep one order.
    for (const RiggingMethod method : EnumCases<RiggingMethod>::values)
        labels << displayText(method);
    m_rigging = new SegmentedControl(labels, this);
    m_rigging->setFixedWidth(180);
    // A rigging is the whole group's.
    connect(m_rigging, &SegmentedControl::activated, this, [this](int index) {
        const RiggingMethod method = EnumCases<RiggingMethod>::values[size_t(index)];
        m_context.commitGroupWide([method](ScreenWall &w) { w.rigging = method; });
    });
    rigging->addWidget(m_rigging);
    contentLayout()->addLayout(rigging);

    // One parent for the heading and the dropdown lets refresh() hide them together.
    m_powerBlock = new QWidget(this);
    auto *power = new QVBoxLayout(m_powerBlock);
    power->setContentsMargins(0, 0, 0, 0);
    power->setSpacing(6);
    auto *header = new QHBoxLayout;
    header->setSpacing(4);
    header->addWidget(new ToneLabel(QStringLiteral("Screen Power Standard"), 10, ToneLabel::Tone::secondary,
                                    m_powerBlock), 0, Qt::AlignVCenter);
    header->addWidget(new ToneLabel(QStringLiteral("— Expert Mode"), 9, ToneLabel::Tone::orange, m_powerBlock), 0,
                      Qt::AlignVCenter);
    header->addStretch(1);
    power->addLayout(header);
    m_power = new DropdownButton(m_powerBlock);
    // The text stays empty here because it names the project's standard, which refresh() fills in.
    // Choosing the entry clears the screen's own value, and an empty value means the project's
    // standard applies.
    m_useGlobal = m_power->menu()->addAction(QString());
    // Per screen only: each screen of a group keeps its own.
    connect(m_useGlobal, &QAction::triggered, this,
            [this] { m_context.commit([](ScreenWall &w) { w.screenPowerStandard.reset(); }); });
    m_power->menu()->addSeparator();
    for (const PowerStandard standard : EnumCases<PowerStandard>::values) {
        // Each action captures its own standard by value, as the loop variable is gone by the time
        // it is triggered.
        connect(m_power->menu()->addAction(storedText(standard)), &QAction::triggered, this, [this, standard] {
            m_context.commit([standard](ScreenWall &w) { w.screenPowerStandard = standard; });
        });
    }
    power->addWidget(m_power);
    contentLayout()->addWidget(m_powerBlock);

    if (const ScreenWall *wall = context.wall())
        refresh(*wall);
}

void ConfigurationSection::refresh(const ScreenWall &wall)
{
    // Hanging selects the first segment and any other method the second. This agrees with the
    // handler's index only while hanging is the first of two cases.
    m_rigging->setCurrentIndex(wall.rigging == RiggingMethod::hanging ? 0 : 1);
    // Only the view changes: with expert mode off, a standard the screen already has stays stored.
    m_powerBlock->setVisible(m_context.expertMode.isOn());
    // Read anew at each refresh, so the button and the first menu entry follow a change of the
    // project's standard.
    const PowerStandard global = m_context.store.powerStandard();
    m_power->setText(screenPowerStandardMenuTitle(wall.screenPowerStandard, global));
    m_useGlobal->setText(useGlobalPowerStandardText(global));
}

} // namespace vm
