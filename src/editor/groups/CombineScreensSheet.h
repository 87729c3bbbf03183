#pragma once
// The "Manage Processor Group" sheet: the user picks which other screens of the same processor
// type share the edited screen's processor, sees the combined ports, pixels and width against
// one unit, and applies the set through the store, which re-forms the group. Nothing is written
// before the main button; "Cancel" writes nothing. The list, totals and texts follow the store's
// screens and the expert setting while the sheet is open.

#include "app/ViewContext.h"
#include "app/widgets/RefreshOncePerTurn.h"
#include "editor/groups/CombineSheetRules.h"

#include <QDialog>
#include <QUuid>

#include <set>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vm {

class CombineCandidateRow;
class CombineTotalsBox;
class ConstraintPill;
class EditorContext;
class OneLineLabel;

class CombineScreensSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kSize = 540;

    // Preselects the screen's fellow group members; reads the store and writes nothing.
    CombineScreensSheet(const ViewContext &context, const QUuid &wallID, QWidget *parent = nullptr);

    const std::set<QUuid> &selectedIDs() const { return m_selected; }
    // The list's entries and the figures as of the last refresh.
    const std::vector<CombineCandidate> &candidates() const { return m_candidates; }
    const CombineSheetState &state() const { return m_state; }

    QLabel *subtitleLabel() const { return m_subtitle; }
    OneLineLabel *countLabel() const { return m_count; }
    const std::vector<ConstraintPill *> &pills() const { return m_pills; }
    CombineTotalsBox *totalsBox() const { return m_totals; }
    // The border the totals box settles on (it fades there).
    QColor totalsBorderColor() const;
    QLabel *listHeading() const { return m_heading; }
    QLabel *emptyText() const { return m_empty; }
    const std::vector<CombineCandidateRow *> &rows() const { return m_rows; }
    QWidget *verdictLabel() const { return m_verdict; }
    QLabel *verdictText() const { return m_verdictText; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *mainButton() const { return m_main; }
    // The main button's tint.
    QColor mainButtonTint() const;

    // "Apply Group" or "Set Standalone": the store re-forms the group, then the sheet closes.
    void applySelection();
    // Closes the sheet; nothing is written.
    void cancel();

protected:
    void changeEvent(QEvent *event) override;

private:
    // The text colours of the palette in use.
    void applyColors();
    void refresh();
    void refreshRows();
    void toggle(size_t row);

    ViewContext m_context;
    QUuid m_wallID;
    std::set<QUuid> m_selected;
    std::vector<CombineCandidate> m_candidates;
    CombineSheetState m_state;

    QLabel *m_subtitle = nullptr;
    OneLineLabel *m_title = nullptr;
    OneLineLabel *m_count = nullptr;
    CombineTotalsBox *m_totals = nullptr;
    std::vector<ConstraintPill *> m_pills;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_list = nullptr;
    QLabel *m_heading = nullptr;
    QLabel *m_empty = nullptr;
    std::vector<CombineCandidateRow *> m_rows;
    QWidget *m_verdict = nullptr;
    QLabel *m_verdictSymbol = nullptr;
    QLabel *m_verdictText = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_main = nullptr;
    RefreshOncePerTurn m_refreshTurn{this, [this] { refresh(); }};
};

// Opens the sheet window-modal over parent for the editor's screen and returns at once; the
// editor's showCombineSheet holds while it is open. The sheet deletes itself when closed.
CombineScreensSheet *openCombineScreensSheet(EditorContext &context, QWidget *parent);

} // namespace vm
