#pragma once
// The "Canvas Remap" block: a screen too wide (or too tall) for its processor's canvas is cut
// into column groups stacked vertically (or row groups placed side by side), with the section
// count, the gap between sections, the section lines, the canvas output and the valid range.

#include "editor/form/FormCard.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QToolButton;

namespace vm {

class CanvasOutputBadge;
class CanvasRemapHeader;
class EditorContext;
class NumberField;
class ToneLabel;
struct ScreenWall;

class CanvasSplitBlock : public FormCard
{
    Q_OBJECT

public:
    CanvasSplitBlock(EditorContext &context, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    // The controls of one direction of the split.
    struct Controls
    {
        QCheckBox *toggle = nullptr;
        FormCard *card = nullptr;
        ToneLabel *count = nullptr;
        QToolButton *decrement = nullptr;
        QToolButton *increment = nullptr;
        NumberField *gap = nullptr;
        QLabel *gapHint = nullptr;
        QWidget *linesBox = nullptr;
        std::vector<ToneLabel *> lines;
        CanvasOutputBadge *output = nullptr;
        QLabel *warning = nullptr;
        ToneLabel *range = nullptr;
    };
    CanvasRemapHeader *header() const { return m_header; }
    const Controls &rows() const { return m_rows; }
    const Controls &columns() const { return m_columns; }
    // The shown lines' texts of one direction.
    static QStringList lineTexts(const Controls &controls);

private:
    enum class Direction { rows, columns };
    void build(Controls &controls, Direction direction);
    void refreshControls(Controls &controls, Direction direction, const ScreenWall &wall);
    void step(Direction direction, int64_t by);
    void takeGap(Direction direction, const QString &text);
    // The hint under a gap field, kept for a block built later until the field is edited.
    void setGapHint(Direction direction, const QString &text);
    static QString gapNoteKey(Direction direction);

    EditorContext &m_context;
    CanvasRemapHeader *m_header = nullptr;
    Controls m_rows;
    Controls m_columns;
};

} // namespace vm
