#pragma once
// One statistics cell: an upper-case label (with the weight warning symbol when asked), the
// value in large monospaced digits, the unit line and an optional orange note.

#include "model/ScreenStatistics.h"

#include <QLabel>
#include <QWidget>

namespace vm {

// A figure on one line: in its font while it fits the width, else in as much smaller a size as
// it needs (down to 0.35 of it: a long size in feet in a column at the window's minimum width
// needs 0.4), and cut with "…" only below that.
class StatFigureLabel : public QLabel
{
    Q_OBJECT

public:
    static constexpr qreal kSmallestScale = 0.35;

    explicit StatFigureLabel(QWidget *parent = nullptr);

    // The font the text is drawn in at the label's current width.
    QFont fittedFont() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class BigStat : public QWidget
{
    Q_OBJECT

public:
    explicit BigStat(QWidget *parent = nullptr);

    void setCell(const StatCell &cell);
    const StatCell &cell() const { return m_cell; }

    QLabel *labelText() const { return m_label; }
    QLabel *warningSymbol() const { return m_warning; }
    StatFigureLabel *valueText() const { return m_value; }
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
    StatFigureLabel *m_value = nullptr;
    QLabel *m_unit = nullptr;
    QLabel *m_note = nullptr;
};

} // namespace vm
