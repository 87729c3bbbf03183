#pragma once
// The lead screen's "Combined Screens" section: the signal mode, the canvas override card in
// expert mode, one member block per screen (subgroups in their boxes) with reorder arrows and
// a remove button, and the membership actions. Sections are kept by their id and member rows
// by screen id within them, so a block keeps its state (collapsed, focus, typed text) while it
// stays in its section; only rows and sections that come or go are made or dropped.

#include "model/GroupMembership.h"

#include <QUuid>
#include <QWidget>

#include <map>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vm {

class CanvasOverrideCard;
class CombinedScreenBlock;
class EditorContext;
class SymbolButton;

class CombinedScreensSection : public QWidget
{
    Q_OBJECT

public:
    struct Row
    {
        QWidget *widget = nullptr;
        CombinedScreenBlock *block = nullptr;
        SymbolButton *up = nullptr; // none inside a subgroup box
        SymbolButton *down = nullptr;
        SymbolButton *remove = nullptr;
    };
    struct Box
    {
        QUuid subgroupID;
        QWidget *frame = nullptr;
        QLabel *title = nullptr;
        QPushButton *dissolve = nullptr;
    };

    CombinedScreensSection(EditorContext &context, QWidget *parent = nullptr);

    void refresh();

    SymbolButton *addButton() const { return m_plus; }
    QPushButton *addScreenButton() const { return m_addScreen; }
    QCheckBox *mirror() const { return m_mirror; }
    QCheckBox *unified() const { return m_unified; }
    QLabel *unifiedSubtitle() const { return m_unifiedSubtitle; }
    CanvasOverrideCard *overrideCard() const { return m_override; }
    QPushButton *manageButton() const { return m_manage; }
    QPushButton *ungroupButton() const { return m_ungroup; }
    // The rows by screen id and the subgroup boxes in section order, as of the last refresh.
    const std::map<QUuid, Row> &rows() const { return m_rows; }
    const std::vector<Box> &boxes() const { return m_boxes; }

private:
    // One section on screen: its holder (a subgroup's box or a bare column) and its rows.
    struct SectionView
    {
        bool isSubgroup = false;
        QWidget *holder = nullptr;
        QVBoxLayout *rowsLayout = nullptr;
        Box box;
        std::map<QUuid, Row> rows;
    };

    std::optional<QUuid> groupID() const;
    void syncSections(const std::vector<GroupSection> &sections);
    SectionView makeSectionView(const GroupSection &section);
    Row makeRow(const QUuid &memberID, bool arrows, QWidget *parent);
    void moveMember(const QUuid &memberID, int direction);

    EditorContext &m_context;
    SymbolButton *m_plus = nullptr;
    QCheckBox *m_mirror = nullptr;
    QCheckBox *m_unified = nullptr;
    QLabel *m_unifiedSubtitle = nullptr;
    CanvasOverrideCard *m_override = nullptr;
    QWidget *m_body = nullptr;
    QWidget *m_sectionsHolder = nullptr;
    QVBoxLayout *m_sectionsLayout = nullptr;
    QPushButton *m_addScreen = nullptr;
    QPushButton *m_manage = nullptr;
    QPushButton *m_ungroup = nullptr;
    std::vector<GroupSection> m_sections;
    std::map<QUuid, SectionView> m_sectionViews;
    std::map<QUuid, Row> m_rows;
    std::vector<Box> m_boxes;
};

} // namespace vm
