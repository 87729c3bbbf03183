#pragma once
// A small language for the group, pool and screen operation tests: a project is built from
// screens that name their group, subgroup and pool by labels, and read back in the same form,
// with identifiers the test never named written as "new1", "new2", ... in order of appearance.

#include "StoreTestSupport.h"

#include "model/ProductType.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace vm::test {

struct ScreenSpec
{
    ScreenSpec(const char *name, const char *group = "", const char *subgroup = "", const char *pool = "",
               int64_t widthPanels = 5)
        : name(QString::fromUtf8(name))
        , group(QString::fromUtf8(group))
        , subgroup(QString::fromUtf8(subgroup))
        , pool(QString::fromUtf8(pool))
        , widthPanels(widthPanels)
    {
    }

    QString name;
    QString group;    // "" = none
    QString subgroup; // "" = none
    QString pool;     // "" = none
    int64_t widthPanels; // 192-pixel custom panels: 5 panels = 960 pixels
    bool redundancy = true;
};

class LabelledProject
{
public:
    // The same label always gives the same identifier.
    QUuid id(const QString &label)
    {
        auto it = m_ids.find(label);
        if (it == m_ids.end())
            it = m_ids.emplace(label, newUuid()).first;
        return it->second;
    }

    std::optional<QUuid> optionalID(const QString &label) { return label.isEmpty() ? std::nullopt : std::optional(id(label)); }

    // Screens named by their specs; a screen's id is the id of its name.
    std::vector<ScreenWall> build(const std::vector<ScreenSpec> &specs)
    {
        std::vector<ScreenWall> walls;
        for (size_t i = 0; i < specs.size(); ++i) {
            const ScreenSpec &s = specs[i];
            ScreenWall w;
            w.id = id(s.name);
            w.name = s.name;
            w.product = ProductType::custom;
            w.customSpec = CustomProduct{};
            w.widthPanels = s.widthPanels;
            w.heightRows = 2;
            w.processorGroupID = optionalID(s.group);
            w.subgroupID = optionalID(s.subgroup);
            w.processorPoolID = optionalID(s.pool);
            w.redundancy = s.redundancy;
            w.colorIndex = static_cast<int64_t>(i);
            // Positions no operation would give, so a test sees which ones were written.
            w.groupPanelCol = 1000 + 7 * static_cast<int64_t>(i);
            w.groupPanelRow = 33;
            w.groupCanvasY = 77;
            walls.push_back(w);
        }
        return walls;
    }

    // "name[group,subgroup,pool]" per screen, space-separated, "-" for none.
    QString describe(const std::vector<ScreenWall> &walls)
    {
        std::map<QUuid, QString> names;
        for (const auto &[label, uuid] : m_ids)
            names.emplace(uuid, label);
        int fresh = 0;
        const auto nameOf = [&](const std::optional<QUuid> &value) -> QString {
            if (!value)
                return QStringLiteral("-");
            auto it = names.find(*value);
            if (it == names.end())
                it = names.emplace(*value, QStringLiteral("new%1").arg(++fresh)).first;
            return it->second;
        };
        QStringList parts;
        for (const ScreenWall &w : walls) {
            const QString g = nameOf(w.processorGroupID);
            const QString s = nameOf(w.subgroupID);
            const QString p = nameOf(w.processorPoolID);
            parts << QStringLiteral("%1[%2,%3,%4]").arg(w.name, g, s, p);
        }
        return parts.join(QLatin1Char(' '));
    }

private:
    std::map<QString, QUuid> m_ids;
};

// A store loaded with labelled screens and saved, so it starts clean; counts the writes of the screens.
class OpsFixture : public ::testing::Test
{
protected:
    OpsFixture() { clearSettings(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QObject::connect(&store, &ProjectStore::wallsChanged, [this] { ++writes; });
    }

    void load(const std::vector<ScreenSpec> &specs)
    {
        store.setWalls(names.build(specs));
        ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("ops.ledproject"))));
        ASSERT_FALSE(store.isDirty());
        writes = 0;
    }

    QString layout() { return names.describe(store.walls()); }
    // "name:x,y" per screen.
    QString positions() const
    {
        QStringList parts;
        for (const ScreenWall &w : store.walls())
            parts << QStringLiteral("%1:%2,%3").arg(w.name).arg(w.groupPanelCol).arg(w.groupPanelRow);
        return parts.join(QLatin1Char(' '));
    }
    QUuid id(const QString &label) { return names.id(label); }
    const ScreenWall &screen(const QString &name)
    {
        for (const ScreenWall &w : store.walls()) {
            if (w.name == name)
                return w;
        }
        ADD_FAILURE() << "no screen " << name.toStdString();
        return store.walls().front();
    }

    QTemporaryDir dir;
    ProjectStore store;
    LabelledProject names;
    int writes = 0;
};

} // namespace vm::test
