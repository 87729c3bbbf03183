#pragma once
// The small modal sheet with one name field: a title, the field ("Name"), "Cancel" and "OK".
// Whatever the field holds when "OK" or Return is pressed is the answer, empty text included.

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace vm {

class RenameSheet : public QDialog
{
    Q_OBJECT

public:
    RenameSheet(const QString &title, const QString &value, QWidget *parent = nullptr);

    QString value() const;
    QLineEdit *field() const { return m_field; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace vm
