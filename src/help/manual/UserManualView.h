#pragma once
// The "Velmarind Help" window: a sidebar of the manual's chapters (with four shortcuts into
// chapter 3) and the selected chapter beside it. The selection is a chapter id ("section3"), a
// shortcut id ("section3-wiring") or a link-target id ("section3-expert-mode"); links in the
// texts move it.

#include "help/manual/ManualSection.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class QListWidget;
class QStackedWidget;
class QUrl;

namespace vm {

class ManualSectionView;
class WindowRegistry;

class UserManualView : public QWidget
{
    Q_OBJECT

public:
    UserManualView(std::optional<QString> selectedID, std::vector<ManualSection> sections, QWidget *parent = nullptr);

    const std::optional<QString> &selectedID() const { return m_selectedID; }
    void setSelectedID(const std::optional<QString> &id);

    // A clicked link: the manual's own links move the selection; web addresses (http and
    // https only) open in the browser; anything else is ignored.
    void openLink(const QUrl &url);

    QListWidget *sidebarList() const { return m_list; }
    // The chapter shown, or nullptr while the placeholder is shown.
    ManualSectionView *sectionView() const { return m_section; }
    QWidget *placeholder() const { return m_placeholder; }

signals:
    void selectedIDChanged(const std::optional<QString> &id);

private:
    QWidget *makeSidebar();
    void syncSidebarSelection();
    void showSelection();

    std::optional<QString> m_selectedID;
    std::vector<ManualSection> m_sections;
    QListWidget *m_list = nullptr;
    QStackedWidget *m_detail = nullptr;
    QWidget *m_placeholder = nullptr;
    ManualSectionView *m_section = nullptr;
};

// Registers the "manual" window: "Velmarind Help", 960 × 680, on chapter 1 of the built-in
// manual.
void registerManualWindow(WindowRegistry &registry);

} // namespace vm
