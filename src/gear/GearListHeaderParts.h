#pragma once
// Two small painted parts of the gear list: the header's badge naming the active client
// inventory, and a row of the category sidebar.

#include <QAbstractButton>
#include <QWidget>

#include <cstddef>
#include <optional>

namespace vm {

// A capsule: the inventory's name in green, or "No Inventory" in the secondary colour.
class InventoryBadge : public QWidget
{
    Q_OBJECT

public:
    explicit InventoryBadge(QWidget *parent = nullptr);

    // The active inventory's display name, or none.
    void setInventoryName(const std::optional<QString> &name);
    bool isActive() const { return m_active; }
    const QString &text() const { return m_text; }
    // The text as drawn at the badge's present width: whole while it fits.
    QString shownText() const;

    QSize sizeHint() const override;
    // Never narrower than its text.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int textWidth() const;
    QRect textRect() const;

    bool m_active = false;
    QString m_text;
};

// The symbol and title, then the count; filled with the control accent while selected.
class GearCategoryRow : public QAbstractButton
{
    Q_OBJECT

public:
    GearCategoryRow(const QString &title, const QString &symbol, QWidget *parent = nullptr);

    void setCount(size_t count);
    size_t count() const { return m_count; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    size_t m_count = 0;
    bool m_selected = false;
};

} // namespace vm
