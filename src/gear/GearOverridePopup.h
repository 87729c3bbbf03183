#pragma once
// The small popup under a Qty or Spare cell: a field holding the cell's number and "OK". Return
// or "OK" closes it and hands on the typed number when it is a whole number of 0 or more; a
// click outside closes it and hands on nothing.

#include <QFrame>

#include <cstdint>

class QLineEdit;
class QPushButton;

namespace vm {

class GearOverridePopup : public QFrame
{
    Q_OBJECT

public:
    explicit GearOverridePopup(QWidget *parent = nullptr);

    // Shows the popup below the rectangle (global coordinates), the field refilled with the
    // value and ready for typing.
    void open(const QRect &cellOnScreen, int64_t value);
    QLineEdit *field() const { return m_field; }
    QPushButton *okButton() const { return m_ok; }

signals:
    void committed(int64_t value);

private:
    void commit();

    QLineEdit *m_field = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace vm
