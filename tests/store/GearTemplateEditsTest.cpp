// The template sheet's edits on the store: each is one write of the whole list that marks the
// project dirty, with templates known by id and only library additions compared by name.

#include "TotalsTestSupport.h"

#include "model/GearTemplateLibrary.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

namespace vm {
namespace {

using test::gearTemplate;

class GearTemplateEditsTest : public test::ClearedSettings, public ::testing::Test
{
protected:
    GearTemplateEditsTest()
    {
        store.newProject();
        store.setGearTemplates({gearTemplate(QStringLiteral("A"), QuantityMode::perPanel, 1),
                                gearTemplate(QStringLiteral("B"), QuantityMode::perRow, 2),
                                gearTemplate(QStringLiteral("C"), QuantityMode::fixed, 3),
                                gearTemplate(QStringLiteral("D"), QuantityMode::perScreen, 1),
                                gearTemplate(QStringLiteral("E"), QuantityMode::perKilowatt, 0.5)});
        QObject::connect(&store, &ProjectStore::gearTemplatesChanged, [this] { ++writes; });
    }

    // Clean, as after a save, so the next edit shows as the dirty flag.
    void markSaved()
    {
        ASSERT_TRUE(store.saveProject(dir.filePath(QStringLiteral("Templates.ledproject"))));
        ASSERT_FALSE(store.isDirty());
        writes = 0;
    }

    // One write, the project dirty and the autosave restarted.
    void expectOneWrite()
    {
        EXPECT_EQ(writes, 1);
        EXPECT_TRUE(store.isDirty());
        EXPECT_TRUE(store.isAutoSaveScheduled());
    }

    QString names() const
    {
        QStringList list;
        for (const GearTemplate &t : store.gearTemplates())
            list << t.name;
        return list.join(QLatin1Char(','));
    }

    QTemporaryDir dir;
    test::StoreKeepingWiring store;
    int writes = 0;
};

TEST_F(GearTemplateEditsTest, MoveKeepsTheMovedOrderBeforeTheDestination)
{
    const struct
    {
        std::set<size_t> offsets;
        size_t destination;
        const char *names;
    } cases[] = {
        {{0}, 3, "B,C,A,D,E"},        // down: before what stood at 3
        {{4}, 0, "E,A,B,C,D"},        // up to the top
        {{1, 3}, 5, "A,C,E,B,D"},     // to the end, in their order
        {{3, 1}, 0, "B,D,A,C,E"},     // a set: list order, not the order given
        {{0, 4}, 2, "B,A,E,C,D"},     // from both sides of the destination
        {{2}, 2, "A,B,C,D,E"},        // onto itself: nothing moves
        {{2, 3}, 3, "A,B,C,D,E"},     // the destination among the moved
        {{1, 9}, 0, "B,A,C,D,E"},     // an offset beyond the list is ignored
    };
    const std::vector<GearTemplate> start = store.gearTemplates();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.names);
        store.setGearTemplates(start);
        markSaved();
        store.moveGearTemplates(c.offsets, c.destination);
        EXPECT_EQ(names(), QString::fromLatin1(c.names));
        expectOneWrite();
    }
}

TEST_F(GearTemplateEditsTest, DeleteByOffsetsAndRemoveById)
{
    markSaved();
    store.deleteGearTemplates({0, 2, 7});
    EXPECT_EQ(names(), QStringLiteral("B,D,E"));
    expectOneWrite();

    // A twin of the same name stays: removal goes by id.
    GearTemplate twin = store.gearTemplates()[1];
    twin.id = QUuid::createUuid();
    store.saveGearTemplate(twin);
    markSaved();
    store.removeGearTemplate(store.gearTemplates()[1].id);
    EXPECT_EQ(names(), QStringLiteral("B,E,D"));
    EXPECT_EQ(store.gearTemplates()[2].id, twin.id);
    expectOneWrite();
}

TEST_F(GearTemplateEditsTest, SaveReplacesInPlaceOrAppends)
{
    markSaved();
    GearTemplate edited = store.gearTemplates()[2];
    edited.name = QStringLiteral("C2");
    edited.rate = 2.5;
    store.saveGearTemplate(edited);
    EXPECT_EQ(names(), QStringLiteral("A,B,C2,D,E"));
    EXPECT_EQ(store.gearTemplates()[2], edited);
    expectOneWrite();

    // A new template with a taken name is added all the same.
    markSaved();
    const GearTemplate fresh = gearTemplate(QStringLiteral("A"), QuantityMode::perScreen, 1);
    store.saveGearTemplate(fresh);
    EXPECT_EQ(names(), QStringLiteral("A,B,C2,D,E,A"));
    expectOneWrite();

    // Removed while it was open in the edit form: saving brings it back at the end.
    store.removeGearTemplate(edited.id);
    markSaved();
    store.saveGearTemplate(edited);
    EXPECT_EQ(names(), QStringLiteral("A,B,D,E,A,C2"));
    expectOneWrite();
}

TEST_F(GearTemplateEditsTest, LibraryAddsACopyOncePerName)
{
    const std::vector<GearTemplate> &library = builtInGearTemplates();
    ASSERT_EQ(library.size(), 65u);
    const GearTemplate &pick = library[3];
    markSaved();
    EXPECT_TRUE(store.addLibraryGearTemplate(pick));
    expectOneWrite();
    const GearTemplate &copy = store.gearTemplates().back();
    EXPECT_NE(copy.id, pick.id);
    EXPECT_FALSE(copy.isBuiltIn);
    GearTemplate sameFields = copy;
    sameFields.id = pick.id;
    sameFields.isBuiltIn = pick.isBuiltIn;
    EXPECT_EQ(sameFields, pick);

    // The second click in the same visit adds nothing and writes nothing.
    markSaved();
    EXPECT_FALSE(store.addLibraryGearTemplate(pick));
    EXPECT_EQ(store.gearTemplates().size(), 6u);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(store.isDirty());

    // A project template renamed to a library name takes that name, whatever else it holds.
    GearTemplate renamed = store.gearTemplates()[0];
    renamed.name = library[10].name;
    renamed.quantityMode = QuantityMode::fixed;
    store.saveGearTemplate(renamed);
    markSaved();
    EXPECT_FALSE(store.addLibraryGearTemplate(library[10]));
    EXPECT_FALSE(store.isDirty());

    // Names compare exactly: another letter case or a trailing space is a new name.
    GearTemplate variant = library[20];
    store.addLibraryGearTemplate(library[20]);
    variant.name = library[20].name.toUpper();
    EXPECT_TRUE(store.addLibraryGearTemplate(variant));
    variant.name = library[20].name + QLatin1Char(' ');
    EXPECT_TRUE(store.addLibraryGearTemplate(variant));
}

} // namespace
} // namespace vm
