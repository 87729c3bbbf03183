#pragma once
// The controls of one member of a processor group, each built on the editor's context and the
// member's id: its special-tile grids, its product and projector settings, its size and
// position fields and its row split. Each reads the member from the store on refresh and
// writes through the store at once.

#include "editor/form/FormCard.h"
#include "model/LiveFieldEntry.h"
#include "model/ScreenSizeEntry.h"
#include "model/ScreenWall.h"

#include <QUuid>
#include <QWidget>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QToolButton;

namespace vm {

class CanvasOutputBadge;
class CanvasRemapHeader;
class EditorContext;
class LabeledField;
class NumberField;
class ProjectorSettingsBlock;
class SearchableProductPicker;
class SizeField;
class SpecialFixtureGrids;
class ToneLabel;

// The three tile grids in the member block's look (30 × 22 cells, 12 pt between kinds).
class MemberFixtureGrids : public QWidget
{
    Q_OBJECT

public:
    MemberFixtureGrids(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    SpecialFixtureGrids *grids() const { return m_grids; }

private:
    EditorContext &m_context;
    QUuid m_memberID;
    SpecialFixtureGrids *m_grids = nullptr;
};

// The product picker and, for a projector screen, the resolution menu and blend rows.
class MemberProductGroup : public QWidget
{
    Q_OBJECT

public:
    MemberProductGroup(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);
    SearchableProductPicker *picker() const { return m_picker; }
    ProjectorSettingsBlock *projector() const { return m_projector; }

private:
    SearchableProductPicker *m_picker = nullptr;
    ProjectorSettingsBlock *m_projector = nullptr;
};

// One labelled number field of a member: whole numbers written while typing, arithmetic on
// Return or focus loss; a refused entry puts the member back as it began, with a hint under the
// field until its next edit.
class MemberEntryField : public QWidget
{
    Q_OBJECT

public:
    // followsStore: the text follows every change of the stored value, even while typing.
    MemberEntryField(EditorContext &context, const QUuid &memberID, const QString &label, LiveFieldRules rules,
                     bool followsStore, QWidget *parent = nullptr);

    // Follows the stored value only when made to follow the store.
    void refresh(const ScreenWall &wall);
    // Shows the stored value now, typed text or not.
    void showStored(const ScreenWall &wall);
    SizeField *field() const { return m_field; }
    QLabel *hint() const { return m_hint; }
    LabeledField *labeled() const { return m_labeled; }

private:
    void typed(const QString &text);
    void edited(const QString &text);
    void submit();
    void revert();
    void store();
    void apply(const LiveFieldFinish &result);
    // Shows the hint and keeps it for a block built later.
    void setHint(const QString &text);
    void showHint(const QString &text);

    EditorContext &m_context;
    QUuid m_memberID;
    std::function<QString(const ScreenWall &)> m_shown;
    LiveFieldEntry m_entry;
    bool m_followsStore;
    QString m_noteKey;
    QString m_lastShown;
    SizeField *m_field = nullptr;
    QLabel *m_hint = nullptr;
    LabeledField *m_labeled = nullptr;
};

// "Width (panels)" and "Height (rows)".
class MemberSizeFields : public QWidget
{
    Q_OBJECT

public:
    MemberSizeFields(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);
    void refresh(const ScreenWall &wall);
    MemberEntryField *width() const { return m_width; }
    MemberEntryField *height() const { return m_height; }

private:
    MemberEntryField *m_width = nullptr;
    MemberEntryField *m_height = nullptr;
};

// "Position X (px)" and "Position Y (px)": the member's corner on the group canvas.
class MemberPositionFields : public QWidget
{
    Q_OBJECT

public:
    MemberPositionFields(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);
    void refresh(const ScreenWall &wall);
    MemberEntryField *x() const { return m_x; }
    MemberEntryField *y() const { return m_y; }

private:
    MemberEntryField *m_x = nullptr;
    MemberEntryField *m_y = nullptr;
};

// The member's "Canvas Remap" card: "Split into Rows", the "Sections" stepper, the gap, the
// section lines, the canvas output and the valid range. Its host shows it only while the
// member has valid row-section counts.
class MemberRowSplitCard : public FormCard
{
    Q_OBJECT

public:
    MemberRowSplitCard(EditorContext &context, const QUuid &memberID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    CanvasRemapHeader *header() const { return m_header; }
    QCheckBox *toggle() const { return m_toggle; }
    FormCard *inner() const { return m_inner; }
    ToneLabel *count() const { return m_count; }
    QToolButton *decrement() const { return m_decrement; }
    QToolButton *increment() const { return m_increment; }
    NumberField *spacing() const { return m_spacing; }
    QLabel *spacingHint() const { return m_spacingHint; }
    QStringList lineTexts() const;
    CanvasOutputBadge *output() const { return m_output; }
    QLabel *warning() const { return m_warning; }
    ToneLabel *range() const { return m_range; }

private:
    void step(int64_t by);
    void takeSpacing(const QString &text);
    // The hint under the spacing field, kept for a card built later until the field is edited.
    void setSpacingHint(const QString &text);

    EditorContext &m_context;
    QUuid m_memberID;
    CanvasRemapHeader *m_header = nullptr;
    QCheckBox *m_toggle = nullptr;
    FormCard *m_inner = nullptr;
    ToneLabel *m_count = nullptr;
    QToolButton *m_decrement = nullptr;
    QToolButton *m_increment = nullptr;
    NumberField *m_spacing = nullptr;
    QLabel *m_spacingHint = nullptr;
    FormCard *m_linesBox = nullptr;
    std::vector<ToneLabel *> m_lines;
    CanvasOutputBadge *m_output = nullptr;
    QLabel *m_warning = nullptr;
    ToneLabel *m_range = nullptr;
};

} // namespace vm
