#pragma once
// The "Signal Processor" section: the processor menu with the "Split required" badge, the
// Helios "Switch Type" and "Redundancy Mode" menus, the processor information, the requirement
// row, the group buttons and the two redundancy check boxes. The processor and the group's
// signal settings reach every member of the screen's processor group.

#include "editor/form/FormSection.h"
#include "model/HeliosRedundancyMode.h"
#include "model/ProcessorType.h"
#include "model/ScreenWall.h"

#include <QFutureWatcher>

#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vm {

class DropdownButton;
class EditorContext;
class ProcessorInfoPanel;
class ToneLabel;

class SignalProcessorSection : public FormSection
{
    Q_OBJECT

public:
    // Building writes nothing; a screen on the unreleased processor is moved to SX40 once the
    // current event is done.
    SignalProcessorSection(EditorContext &context, QWidget *parent = nullptr);

    // The processor change hook, against the processor seen last; may write the store.
    void runChangeHooks();
    void refresh(const ScreenWall &wall);

    // The processor menu's action; the unreleased processor is refused.
    void selectProcessor(ProcessorType processor);
    void setHeliosRedundancyMode(HeliosRedundancyMode mode);

    DropdownButton *processorMenu() const { return m_processor; }
    QWidget *splitBadge() const { return m_splitBadge; }
    ToneLabel *splitBadgeText() const { return m_splitBadgeText; }
    QWidget *switchTypeRow() const { return m_switchRow; }
    DropdownButton *switchTypeMenu() const { return m_switchType; }
    QWidget *redundancyModeRow() const { return m_redundancyRow; }
    DropdownButton *redundancyModeMenu() const { return m_redundancyMode; }
    ProcessorInfoPanel *infoPanel() const { return m_info; }
    QWidget *requirementRow() const { return m_requirement; }
    ToneLabel *requirementText() const { return m_requirementText; }
    ToneLabel *requirementWarnings() const { return m_requirementWarnings; }
    QPushButton *removeFromGroupButton() const { return m_removeFromGroup; }
    // Opens the combine-screens sheet for the screen.
    QPushButton *combineButton() const { return m_combine; }
    QWidget *redundancyBoxes() const { return m_redundancyBoxes; }
    QCheckBox *signalRedundancyBox() const { return m_signalRedundancy; }
    QCheckBox *processorRedundancyBox() const { return m_processorRedundancy; }
    ToneLabel *processorRedundancyNote() const { return m_processorRedundancyNote; }
    // While a large screen's processor reasons are worked out off the window's thread.
    bool reasonsPending() const { return m_reasonsJob != nullptr; }

private:
    void replaceUnreleasedProcessor();
    void processorDidChange(ProcessorType processor);
    void workOutReasonsAside(const ScreenWall &wall);
    // The badge and the requirement row as the shown reasons give them.
    void showReasons(const ScreenWall &wall);

    EditorContext &m_context;
    ProcessorType m_seenProcessor = ProcessorType::bromptonSX40;
    // Whose processor that was: a group's lead changing under the page changes no processor.
    QUuid m_seenWall;
    DropdownButton *m_processor = nullptr;
    QWidget *m_splitBadge = nullptr;
    ToneLabel *m_splitBadgeText = nullptr;
    QWidget *m_switchRow = nullptr;
    DropdownButton *m_switchType = nullptr;
    QWidget *m_redundancyRow = nullptr;
    DropdownButton *m_redundancyMode = nullptr;
    ProcessorInfoPanel *m_info = nullptr;
    QWidget *m_requirement = nullptr;
    QLabel *m_requirementSymbol = nullptr;
    ToneLabel *m_requirementText = nullptr;
    ToneLabel *m_requirementWarnings = nullptr;
    QPushButton *m_removeFromGroup = nullptr;
    QPushButton *m_combine = nullptr;
    QWidget *m_redundancyBoxes = nullptr;
    QCheckBox *m_signalRedundancy = nullptr;
    QCheckBox *m_processorRedundancy = nullptr;
    ToneLabel *m_processorRedundancyNote = nullptr;
    // The reasons the badge shows, and the large screen's being worked out aside with the latest
    // one waiting after it.
    std::optional<QString> m_shownReasons;
    QFutureWatcher<std::optional<QString>> *m_reasonsJob = nullptr;
    std::optional<ScreenWall> m_reasonsWanted;
};

} // namespace vm
