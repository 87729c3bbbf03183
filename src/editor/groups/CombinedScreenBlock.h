#pragma once
// One member of a processor group in the lead's editor: a collapsible card with the member's
// name, size, position, row split, half rows, product, size summary and special fixtures.
// Its controls are kept and refreshed in place, so typing survives the store's republishing.

#include "editor/form/FormCard.h"
#include "model/ProductType.h"

#include <QWidget>
#include <QUuid>

#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

class QCheckBox;
class QLineEdit;

namespace vm {

class EditorContext;
class MemberFixtureGrids;
class MemberPositionFields;
class MemberProductGroup;
class MemberRowSplitCard;
class MemberSizeFields;
class Swatch;
class SymbolButton;
class ToneLabel;
struct ScreenWall;

class CombinedScreenBlock : public FormCard
{
    Q_OBJECT

public:
    CombinedScreenBlock(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    QUuid memberID() const { return m_memberID; }
    bool isCollapsed() const { return m_collapsed; }
    void toggleCollapsed();

    QLineEdit *nameField() const { return m_name; }
    SymbolButton *collapseButton() const { return m_collapse; }
    MemberSizeFields *sizeFields() const { return m_size; }
    MemberPositionFields *positionFields() const { return m_position; }
    MemberRowSplitCard *rowSplit() const { return m_rowSplit; }
    QCheckBox *firstRowHalf() const { return m_firstHalf; }
    QCheckBox *lastRowHalf() const { return m_lastHalf; }
    MemberProductGroup *productGroup() const { return m_product; }
    ToneLabel *summary() const { return m_summary; }
    QCheckBox *fixturesToggle() const { return m_fixturesToggle; }
    MemberFixtureGrids *fixtureGrids() const { return m_fixtures; }

private:
    void halfRowToggled(bool first, bool on);
    void fixturesToggled(bool on);
    void refreshControls(const ScreenWall &wall);
    void updateVisibility(const ScreenWall &wall);

    EditorContext &m_context;
    QUuid m_memberID;
    bool m_collapsed = true;
    // The split part end the group reflow last applied (none before the first, when the
    // screen's right edge stands for it), and the split it was applied for.
    std::optional<int64_t> m_splitEnd;
    std::tuple<int64_t, int64_t, std::optional<int64_t>> m_seenSplit;
    // The product and half rows last seen, for the reactions to their changes.
    ProductType m_seenProduct = ProductType::graphite;
    std::pair<bool, bool> m_seenHalves;
    Swatch *m_bar = nullptr;
    QLineEdit *m_name = nullptr;
    SymbolButton *m_collapse = nullptr;
    MemberSizeFields *m_size = nullptr;
    MemberPositionFields *m_position = nullptr;
    MemberRowSplitCard *m_rowSplit = nullptr;
    QWidget *m_halfRows = nullptr;
    QCheckBox *m_firstHalf = nullptr;
    QCheckBox *m_lastHalf = nullptr;
    MemberProductGroup *m_product = nullptr;
    ToneLabel *m_summary = nullptr;
    QWidget *m_fixturesDivider = nullptr;
    QCheckBox *m_fixturesToggle = nullptr;
    MemberFixtureGrids *m_fixtures = nullptr;
};

} // namespace vm
