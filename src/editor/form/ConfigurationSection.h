#pragma once
// The "Configuration" section: how the screen is rigged, written into every member of its
// processor group, and in expert mode a power standard of the screen's own. A standard set
// stays and takes effect while expert mode hides its menu.

#include "editor/form/FormSection.h"

class QPushButton;

namespace vm {

class DropdownButton;
class EditorContext;
struct ScreenWall;

class ConfigurationSection : public FormSection
{
    Q_OBJECT

public:
    ConfigurationSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    QPushButton *hangingButton() const { return m_hanging; }
    QPushButton *floorButton() const { return m_floor; }
    // Present while expert mode is on.
    QWidget *powerStandardBlock() const { return m_powerBlock; }
    DropdownButton *powerStandardMenu() const { return m_power; }

private:
    EditorContext &m_context;
    QPushButton *m_hanging = nullptr;
    QPushButton *m_floor = nullptr;
    QWidget *m_powerBlock = nullptr;
    DropdownButton *m_power = nullptr;
    QAction *m_useGlobal = nullptr;
};

} // namespace vm
