#pragma once
// The built-in template library: one row per template with its rule, and a "+" that hands the
// template to the presenter, or a green check when the project has a template of that name.
// The sheet never touches the store; the presenter passes the project's names on every change.

#include "model/GearTemplate.h"

#include <QDialog>
#include <QSet>

#include <functional>
#include <vector>

class QLabel;
class QToolButton;

namespace vm {

class GearTemplateLibrarySheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 440;

    GearTemplateLibrarySheet(std::vector<GearTemplate> items, const QSet<QString> &existingNames,
                             std::function<void(const GearTemplate &)> onAdd, QWidget *parent = nullptr);

    // Marks the rows whose names the project has, in place.
    void setExistingNames(const QSet<QString> &names);

    // ---- Rows, for tests -------------------------------------------------------------------
    int rowCount() const { return static_cast<int>(m_rows.size()); }
    bool isMarkedAdded(int row) const;
    QToolButton *addButton(int row) const { return m_rows.at(static_cast<size_t>(row)).add; }
    QWidget *rowWidget(int row) const { return m_rows.at(static_cast<size_t>(row)).widget; }

private:
    struct Row
    {
        GearTemplate item;
        QWidget *widget = nullptr;
        QLabel *name = nullptr;
        QToolButton *add = nullptr;
        QLabel *added = nullptr;
    };
    QWidget *buildRow(const GearTemplate &item, QWidget *parent, Row &row);

    std::function<void(const GearTemplate &)> m_onAdd;
    std::vector<Row> m_rows;
};

} // namespace vm
