#pragma once
// The "Dimensions" section: the width and height fields (whole numbers written while typing,
// arithmetic on Return or focus loss; a refused entry puts the screen back as it began, with a
// message under the field) and the "First Row Half" / "Last Row Half" check boxes.

#include "editor/form/FormSection.h"
#include "model/LiveFieldEntry.h"

class QCheckBox;
class QLabel;

namespace vm {

class EditorContext;
class LabeledField;
class SizeField;
struct ScreenWall;

class DimensionsSection : public FormSection
{
    Q_OBJECT

public:
    // The fields start with the stored sizes; building writes nothing.
    DimensionsSection(EditorContext &context, QWidget *parent = nullptr);

    // Brings the labels, the boxes and every size field without focus to the screen's values.
    void refresh(const ScreenWall &wall);

    SizeField *widthField() const { return m_width; }
    SizeField *heightField() const { return m_height; }
    LabeledField *widthLabeled() const { return m_widthLabeled; }
    LabeledField *heightLabeled() const { return m_heightLabeled; }
    // The refusal under each field; hidden when there is none.
    QLabel *widthMessage() const { return m_widthMessage; }
    QLabel *heightMessage() const { return m_heightMessage; }
    QWidget *halfRowRow() const { return m_halfRows; }
    QCheckBox *firstRowHalfBox() const { return m_firstHalf; }
    QCheckBox *lastRowHalfBox() const { return m_lastHalf; }

private:
    enum class Side { width, height };
    void typed(Side side, const QString &text);
    void edited(Side side, const QString &text);
    void commitField(Side side);
    void revertField(Side side);
    void storeField(Side side);
    void apply(Side side, const LiveFieldFinish &result);
    SizeField *field(Side side) const { return side == Side::width ? m_width : m_height; }
    QLabel *message(Side side) const { return side == Side::width ? m_widthMessage : m_heightMessage; }
    LiveFieldEntry &entry(Side side) { return side == Side::width ? m_widthEntry : m_heightEntry; }
    // Shows the message and keeps it for an editor built later.
    void setMessage(Side side, const QString &text);
    void showMessage(Side side, const QString &text);
    static QString noteKey(Side side);

    EditorContext &m_context;
    LiveFieldEntry m_widthEntry;
    LiveFieldEntry m_heightEntry;
    SizeField *m_width = nullptr;
    SizeField *m_height = nullptr;
    LabeledField *m_widthLabeled = nullptr;
    LabeledField *m_heightLabeled = nullptr;
    QLabel *m_widthMessage = nullptr;
    QLabel *m_heightMessage = nullptr;
    QWidget *m_halfRows = nullptr;
    QCheckBox *m_firstHalf = nullptr;
    QCheckBox *m_lastHalf = nullptr;
};

} // namespace vm
