#pragma once
// The "Configuration" section: how the screen is rigged, written into every member of its
// processor group, and in expert mode a power standard of the screen's own. A standard set
// stays and takes effect while expert mode hides its menu.

#include "editor/form/FormSection.h"

namespace vm {

class DropdownButton;
class EditorContext;
class SegmentedControl;
struct ScreenWall;

class ConfigurationSection : public FormSection
{
    Q_OBJECT

public:
    ConfigurationSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    // "Hanging" and "Floor", in that order.
    SegmentedControl *riggingPicker() const { return m_rigging; }
    // Present while expert mode is on.
    QWidget *powerStandardBlock() const { return m_powerBlock; }
    DropdownButton *powerStandardMenu() const { return m_power; }

private:
    EditorContext &m_context;
    SegmentedControl *m_rigging = nullptr;
    QWidget *m_powerBlock = nullptr;
    DropdownButton *m_power = nullptr;
    QAction *m_useGlobal = nullptr;
};

} // namespace vm
