#pragma once
// The text field of a canvas size or offset: it shows its value while it is not focused,
// orange while a value is set, and on Return or focus loss commits an expression of 1 or more
// (an offset 0 or more), an empty entry as no value, and nothing else (the stored value comes
// back, with the hint that says why). Escape shows the stored value again.

#include "app/widgets/EntryField.h"
#include "model/CanvasOverride.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace vm {

class CanvasOverrideField : public EntryField
{
    Q_OBJECT

public:
    using Commit = std::function<void(std::optional<int64_t>)>;

    CanvasOverrideField(CanvasFieldKind kind, const QString &placeholder, Commit onCommit, QWidget *parent = nullptr);

    std::optional<int64_t> value() const { return m_value; }
    // The stored value; the text follows it unless the field is focused.
    void setValue(std::optional<int64_t> value);
    // The stored value, shown at once even while the field is focused: what was typed is dropped.
    void replaceValue(std::optional<int64_t> value);
    // Runs the commit path on the current text, as Return does.
    void commit();

signals:
    // The hint after a refused entry ("Too large — at most …", "Too small — at least 1, or empty
    // for Auto"); empty once the user edits again.
    void hintChanged(const QString &hint);

protected:
    void changeEvent(QEvent *event) override;

private:
    void showValue();
    void applyColour();
    // The value the text stands for, stored without touching the text or the hint.
    void store();
    // Whether the value is the one stored already: committing it would write nothing new.
    bool isStored(const std::optional<int64_t> &value) const;

    CanvasFieldKind m_kind;
    std::optional<int64_t> m_value;
    Commit m_onCommit;
};

} // namespace vm
