#pragma once
// The "Canvas Resolution" card: the canvas size by hand and the grid's offset in it. In the
// form it stands for the screen alone; the group section passes its group so that "Auto" shows
// the group's canvas, whatever window the edited screen has. Its writes touch the edited screen
// only.

#include "editor/form/FormCard.h"
#include "model/CanvasOverride.h"

#include <QUuid>

#include <optional>

class QLabel;
class QPushButton;

namespace vm {

class CanvasOverrideField;
class EditorContext;
class LabeledField;
class ToneLabel;
struct ScreenWall;

class CanvasOverrideCard : public FormCard
{
    Q_OBJECT

public:
    CanvasOverrideCard(EditorContext &context, std::optional<QUuid> groupID, QWidget *parent = nullptr);

    void refresh(const ScreenWall &wall);

    QPushButton *resetButton() const { return m_reset; }
    ToneLabel *autoText() const { return m_auto; }
    CanvasOverrideField *widthField() const { return m_width; }
    CanvasOverrideField *heightField() const { return m_height; }
    CanvasOverrideField *offsetXField() const { return m_offsetX; }
    CanvasOverrideField *offsetYField() const { return m_offsetY; }
    QWidget *offsetRow() const { return m_offsetRow; }
    ToneLabel *note() const { return m_note; }
    QLabel *hint() const { return m_hint; }

private:
    void showHint(const QString &hint);
    CanvasOverrideField *field(CanvasFieldKind kind, const QString &placeholder,
                               void (CanvasOverrideCard::*commit)(std::optional<int64_t>));
    void commitWidth(std::optional<int64_t> value);
    void commitHeight(std::optional<int64_t> value);
    void commitOffsetX(std::optional<int64_t> value);
    void commitOffsetY(std::optional<int64_t> value);

    EditorContext &m_context;
    std::optional<QUuid> m_groupID;
    QPushButton *m_reset = nullptr;
    ToneLabel *m_auto = nullptr;
    CanvasOverrideField *m_width = nullptr;
    CanvasOverrideField *m_height = nullptr;
    CanvasOverrideField *m_offsetX = nullptr;
    CanvasOverrideField *m_offsetY = nullptr;
    QWidget *m_offsetRow = nullptr;
    ToneLabel *m_note = nullptr;
    QLabel *m_hint = nullptr;
};

} // namespace vm
