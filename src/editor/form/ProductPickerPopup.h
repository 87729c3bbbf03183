#pragma once
// The product picker's pop-up: a search field over the list of products, each row with its
// pixel size and the check mark of the screen's product. A click outside closes it and
// writes nothing; a row's click reports the entry. Down from the search field moves into the
// list, the arrows move from row to row, Return picks and Escape closes.

#include "model/ProductPicker.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace vm {

class ProductPickerPopup : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 330;
    static constexpr int kMaxListHeight = 300;

    explicit ProductPickerPopup(QWidget *parent = nullptr);

    // The entries and which one is marked; the list shown follows the search field.
    void setItems(std::vector<ProductPickerItem> items, std::function<bool(const ProductPickerItem &)> isSelected);
    // Opens below the anchor with an empty search field that has the focus.
    void openBelow(QWidget *anchor);

    QLineEdit *searchField() const { return m_search; }
    QToolButton *clearButton() const { return m_clear; }
    // The rows shown now, in list order (object names are the entries' ids).
    std::vector<QWidget *> rows() const;
    // "No products match …" while the search finds nothing.
    QLabel *noMatchLabel() const { return m_noMatch; }
    // The scrolling area that shows the rows.
    QScrollArea *listArea() const { return m_scroll; }
    // The row that has the keyboard focus, or -1.
    int focusedRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void picked(const vm::ProductPickerItem &item);

private:
    void rebuildRows();
    void focusRow(int index);

    std::vector<ProductPickerItem> m_items;
    std::function<bool(const ProductPickerItem &)> m_isSelected;
    QLineEdit *m_search = nullptr;
    QToolButton *m_clear = nullptr;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_list = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
    QLabel *m_noMatch = nullptr;
    std::vector<QWidget *> m_rows;
};

} // namespace vm
