#pragma once
// The end of a group's Signal & Infrastructure card: the processor pool of the edited
// screen's group, with the buttons that share a unit with another group, take a group out of
// the pool or leave it, and the picker of groups to share with. Every change goes through the
// store's pool operations; the picker's open state is the editor's view state.

#include "model/PoolSharing.h"

#include <QWidget>

#include <vector>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace vm {

class EditorContext;
class PoolPicker;

class ProcessorPoolSection : public QWidget
{
    Q_OBJECT

public:
    ProcessorPoolSection(EditorContext &context, QWidget *parent = nullptr);

    // Reads the edited screen, the store's groups and pools; rows are kept and refilled.
    void refresh();
    // Opens the picker and marks it open in the view state.
    void openPicker();

    QPushButton *shareButton() const { return m_share; }
    QLabel *noCandidatesText() const { return m_noCandidates; }
    QWidget *poolBox() const { return m_box; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *leaveButton() const { return m_leave; }
    QLabel *capacityText() const { return m_capacity; }
    // The "Over capacity" label's box, with its warning symbol.
    QWidget *overCapacity() const { return m_overBox; }
    PoolPicker *picker() const { return m_picker; }
    // The other groups' names and "Remove" buttons shown now, in order.
    std::vector<QLabel *> memberNames() const;
    std::vector<QPushButton *> removeButtons() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct MemberRow
    {
        QLabel *symbol = nullptr;
        QLabel *name = nullptr;
        QPushButton *remove = nullptr;
    };
    void applyColours();
    void colourRow(const MemberRow &row);

    EditorContext &m_context;
    PoolSharing m_sharing;
    QPushButton *m_share = nullptr;
    QLabel *m_noCandidates = nullptr;
    QWidget *m_box = nullptr;
    QGridLayout *m_rowsLayout = nullptr;
    std::vector<MemberRow> m_rows;
    int m_rowCount = 0;
    QLabel *m_capacity = nullptr;
    QWidget *m_overBox = nullptr;
    QLabel *m_overIcon = nullptr;
    QLabel *m_over = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_leave = nullptr;
    QWidget *m_anchor = nullptr;
    PoolPicker *m_picker = nullptr;
};

} // namespace vm
