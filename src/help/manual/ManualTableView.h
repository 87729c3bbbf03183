#pragma once
// A manual table: a tinted header row and data rows cut or filled to the header's width,
// every other row tinted, in a rounded outline.

#include "help/manual/ManualInlineText.h"

#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <vector>

class QGridLayout;
class QLabel;
class QUrl;

namespace vm {

// A row's cells as the table shows them: exactly headerCount of them, the missing ones empty.
QStringList manualTableRowCells(const QStringList &row, qsizetype headerCount);

class ManualTableView : public QWidget
{
public:
    ManualTableView(const QStringList &headers, const std::vector<QStringList> &rows,
                    std::function<void(const QUrl &)> onLink, QWidget *parent = nullptr);

    int columnCount() const { return m_columns; }
    int dataRowCount() const { return m_rows; }
    // The cell's label: row -1 is the header row.
    QLabel *cell(int row, int column) const;
    // The area of a data row (-1: the header row) in this widget.
    QRect rowRect(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QGridLayout *m_grid = nullptr;
    int m_columns = 0;
    int m_rows = 0;
};

} // namespace vm
