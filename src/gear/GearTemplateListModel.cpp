/*
 * Presents the store's templates as list rows while holding just their ids. The ids are a snapshot
 * taken at construction and in sync, and rowCount, idAt and rowOf answer from it. Names are read
 * from the store through templateAt, so sync must be called after each change of the store's list.
 */
#include "gear/GearTemplateListModel.h"

#include "model/GearTemplateTexts.h"
#include "store/ProjectStore.h"

#include <algorithm>

namespace vm {

GearTemplateListModel::GearTemplateListModel(const ProjectStore &store, QObject *parent)
    : QAbstractListModel(parent), m_store(store), m_ids(storeIds())
{
}

std::vector<QUuid> GearTemplateListModel::storeIds() const
{
    std::vector<QUuid> ids;
    for (const GearTemplate &t : m_store.gearTemplates())
        ids.push_back(t.id);
    return ids;
}

// Returns a template only if the store and the snapshot hold the same id at that row. The pointer
// leads into the store's list, so do not keep it across a change.
const GearTemplate *GearTemplateListModel::templateAt(int row) const
{
    const std::vector<GearTemplate> &templates = m_store.gearTemplates();
    if (row < 0 || static_cast<size_t>(row) >= templates.size() || static_cast<size_t>(row) >= m_ids.size()
        || templates[static_cast<size_t>(row)].id != m_ids[static_cast<size_t>(row)])
        return nullptr;
    return &templates[static_cast<size_t>(row)];
}

QUuid GearTemplateListModel::idAt(int row) const
{
    return row >= 0 && static_cast<size_t>(row) < m_ids.size() ? m_ids[static_cast<size_t>(row)] : QUuid();
}

int GearTemplateListModel::rowOf(const QUuid &id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : static_cast<int>(it - m_ids.begin());
}

void GearTemplateListModel::sync()
{
    std::vector<QUuid> ids = storeIds();
    // From [A, B] to [A, B] with a new name for B the rows are just repainted; [B, A] or [A]
    // resets the model, which drops the view's selection.
    if (ids == m_ids) {
        if (!m_ids.empty())
            emit dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    beginResetModel();
    m_ids = std::move(ids);
    endResetModel();
}

int GearTemplateListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

QVariant GearTemplateListModel::data(const QModelIndex &index, int role) const
{
    const GearTemplate *t = templateAt(index.row());
    if (t && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return gearTemplateRowName(t->name);
    return {};
}

Qt::ItemFlags GearTemplateListModel::flags(const QModelIndex &index) const
{
    // Drops land between rows, never on one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

} // namespace vm
