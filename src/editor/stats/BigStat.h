#pragma once
// One statistics cell: an upper-case label (with the weight warning symbol when asked), the
// value in large monospaced digits, the unit line and an optional orange note.

#include "model/ScreenStatistics.h"

#include <QWidget>

class QLabel;

namespace vm {

class BigStat : public QWidget
{
    Q_OBJECT

public:
    explicit BigStat(QWidget *parent = nullptr);

    void setCell(const StatCell &cell);
    const StatCell &cell() const { return m_cell; }

    QLabel *labelText() const { return m_label; }
    QLabel *warningSymbol() const { return m_warning; }
    QLabel *valueText() const { return m_value; }
    QLabel *unitText() const { return m_unit; }
    QLabel *noteText() const { return m_note; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    StatCell m_cell;
    QLabel *m_label = nullptr;
    QLabel *m_warning = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace vm
