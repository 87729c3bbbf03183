#pragma once
// A width or height field of the form. It commits on Return and on every loss of focus itself:
// a line edit's own returnPressed and editingFinished stay silent while its text is not
// acceptable, and an unfinished expression is exactly such a text. Escape takes the entry back.

#include <QLineEdit>

namespace vm {

class SizeField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SizeField(QWidget *parent = nullptr);

    // Whether the user edited the text since the last commit or revert.
    bool isEditing() const { return m_editing; }
    // Ends an entry the user is making as Return does; nothing when there is none.
    void endEntry();

signals:
    // Return was pressed, or the field lost the focus.
    void commitRequested();
    // Escape was pressed: the entry ends with the value it began from.
    void revertRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void requestCommit();

    bool m_editing = false;
};

} // namespace vm
