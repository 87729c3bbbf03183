#pragma once
// A titled group of form rows: the title (with an optional symbol) over a softly filled
// rounded box that holds the rows.

#include <QString>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace vm {

class FormGroupBox : public QWidget
{
public:
    FormGroupBox(const QString &title, const QFont &titleFont, const QString &symbol = {}, QWidget *parent = nullptr);

    // The rows go here, 10 points apart.
    QVBoxLayout *rows() const { return m_rows; }
    // A row of the label in a 120-point column, then the fields the caller adds to the returned
    // layout, 6 points apart.
    QHBoxLayout *addLabelledRow(const QString &label);

private:
    QWidget *m_box;
    QVBoxLayout *m_rows;
};

} // namespace vm
