#pragma once
// The product request's list of the user's custom products, one clickable row each, the chosen
// one highlighted; a notice instead when there are none. It shows what it is given and tells
// which row was clicked; the form decides what that means.

#include "model/CustomProduct.h"

#include <QAbstractButton>
#include <QStringList>
#include <QUuid>
#include <QWidget>

#include <optional>
#include <vector>

class QLabel;

namespace vm {

class CustomProductRow;
class CustomProductListBox;

class CustomProductChooser : public QWidget
{
    Q_OBJECT

public:
    explicit CustomProductChooser(QWidget *parent = nullptr);
    ~CustomProductChooser() override;

    // Rows are kept and updated in place; only a change of length adds or removes them.
    void showProducts(const std::vector<CustomProduct> &products, const std::optional<QUuid> &chosen, bool useMetric);

    const std::vector<CustomProductRow *> &rows() const { return m_rows; }
    QWidget *notice() const { return m_notice; }

signals:
    void productClicked(const QUuid &id);

private:
    void setRowCount(size_t count);

    QWidget *m_notice;
    QWidget *m_list;
    CustomProductListBox *m_box;
    std::vector<CustomProductRow *> m_rows;
    std::vector<QWidget *> m_dividers;
};

// One product's row: check mark, name, resolution · size (· manufacturer), and its watts.
class CustomProductRow : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CustomProductRow(QWidget *parent = nullptr);

    void showProduct(const CustomProduct &product, bool chosen, bool useMetric);
    QUuid productID() const { return m_product ? m_product->id : QUuid(); }
    bool isChosen() const { return m_chosen; }

    // What the row shows, for reading back: the name, the detail parts and the badge ("" when none).
    QString title() const;
    QStringList details() const;
    QString badge() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // What is shown, so an unchanged row is left alone.
    std::optional<CustomProduct> m_product;
    bool m_chosen = false;
    bool m_useMetric = false;
    QLabel *m_mark;
    QLabel *m_title;
    std::vector<QLabel *> m_details;
    QLabel *m_badge;
};

} // namespace vm
