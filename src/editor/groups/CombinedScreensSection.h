#pragma once
// The lead screen's "Combined Screens" section: the signal mode, the canvas override card in
// expert mode, one member block per screen (subgroups in their boxes) with reorder arrows and
// a remove button, and the membership actions. Member blocks are kept by screen id and
// refreshed in place; the rows are rebuilt only when the membership or the sections change.

#include "model/GroupMembership.h"

#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace vm {

class CanvasOverrideCard;
class CombinedScreenBlock;
class EditorContext;

class CombinedScreensSection : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        CombinedScreenBlock *block = nullptr;
        QToolButton *up = nullptr; // none inside a subgroup box
        QToolButton *down = nullptr;
        QToolButton *remove = nullptr;
    };
    struct Box
    {
        QUuid subgroupID;
        QLabel *title = nullptr;
        QPushButton *dissolve = nullptr;
    };

    CombinedScreensSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh();

    QToolButton *addButton() const { return m_plus; }
    QPushButton *addScreenButton() const { return m_addScreen; }
    QCheckBox *mirror() const { return m_mirror; }
    QCheckBox *unified() const { return m_unified; }
    QLabel *unifiedSubtitle() const { return m_unifiedSubtitle; }
    CanvasOverrideCard *overrideCard() const { return m_override; }
    QPushButton *manageButton() const { return m_manage; }
    QPushButton *ungroupButton() const { return m_ungroup; }
    const std::map<QUuid, Row> &rows() const { return m_rows; }
    const std::vector<Box> &boxes() const { return m_boxes; }

private:
    std::optional<QUuid> groupID() const;
    void rebuildRows(const std::vector<GroupSection> &sections);
    Row makeRow(const QUuid &memberID, bool arrows, QWidget *parent, QVBoxLayout *into);
    void moveMember(const QUuid &memberID, int direction);

    EditorContext &m_context;
    QToolButton *m_plus = nullptr;
    QWidget *m_modes = nullptr;
    QCheckBox *m_mirror = nullptr;
    QCheckBox *m_unified = nullptr;
    QLabel *m_unifiedSubtitle = nullptr;
    CanvasOverrideCard *m_override = nullptr;
    QWidget *m_body = nullptr;
    QVBoxLayout *m_sectionsLayout = nullptr;
    QPushButton *m_addScreen = nullptr;
    QPushButton *m_manage = nullptr;
    QPushButton *m_ungroup = nullptr;
    std::vector<GroupSection> m_sections;
    std::map<QUuid, Row> m_rows;
    std::vector<Box> m_boxes;
    std::vector<QWidget *> m_sectionWidgets;
};

} // namespace vm
