#pragma once
// The project's gear templates as list rows, in stored order, read from the store by row. It
// keeps the rows' ids so that a change of the list updates the rows in place when the same
// templates stand in the same order, and resets them otherwise.

#include <QAbstractListModel>
#include <QUuid>

#include <vector>

namespace vm {

class ProjectStore;
struct GearTemplate;

class GearTemplateListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    explicit GearTemplateListModel(const ProjectStore &store, QObject *parent = nullptr);

    // The row's template; none when the store's list changed and the rows have not caught up.
    const GearTemplate *templateAt(int row) const;
    // The id the row stands for, as of the last sync.
    QUuid idAt(int row) const;
    // The row of the template with the id, or -1.
    int rowOf(const QUuid &id) const;
    // Takes the store's list as it is now.
    void sync();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }

private:
    std::vector<QUuid> storeIds() const;

    const ProjectStore &m_store;
    std::vector<QUuid> m_ids;
};

} // namespace vm
