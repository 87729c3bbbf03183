#pragma once
// A width or height field of the form. It commits on Return and on every loss of focus itself:
// a line edit's own returnPressed and editingFinished stay silent while its text is not
// acceptable, and an unfinished expression is exactly such a text.

#include <QLineEdit>

namespace vm {

class SizeField : public QLineEdit
{
    Q_OBJECT

public:
    explicit SizeField(QWidget *parent = nullptr);

signals:
    // Return was pressed, or the field lost the focus.
    void commitRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace vm
