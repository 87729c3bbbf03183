// The inventory store on real folders: start-up, listing, appending, importing and the GENERIC
// file, with what each leaves on disk.

#include "inventory/GenericInventory.h"
#include "inventory/InventoryCsv.h"
#include "inventory/InventoryStore.h"

#include "InventoryTestSupport.h"
#include "model/Text.h"
#include "support/LocaleRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <clocale>
#include <functional>
#include <map>
#include <optional>
#include <set>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;
using test::readFile;
using test::writeBytes;
using AddItemResult = InventoryStore::AddItemResult;

// Each test lays out files and a remembered id, builds a store on a temporary folder and then
// compares three things: what the store lists, what the settings hold and the exact bytes on disk.
// An ordinary store reads the folder and the setting as it is built, so both must be in place
// before that. Deferred stores read at their first use or on a worker thread, whose result is
// taken in by the event loop. Every writing call is followed by a look at the folder, where only
// the expected files may remain.
const QByteArray kHeader = kInventoryHeader.toUtf8();

// The stored reference is used here and not genericInventoryCSV, so a fault in the generator
// cannot hide by standing on both sides of a comparison.
QByteArray genericReference()
{
    return readFile(test::dataPath(u"inventory/GENERIC.csv"_s));
}

// Gives each test a fresh temporary folder, removed with the fixture. The settings outlive a
// single test, so they are cleared here and again inside loops that build one store per case.
class InventoryStoreTest : public ::testing::Test
{
protected:
    // Only the path of the inventory folder is set. The folder itself does not exist yet, so a
    // test that puts no file there also checks that the store makes it.
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(u"Inventories"_s);
    }

    QString file(const QString &name) const { return folder + u'/' + name; }
    // Makes the folder on demand, which lets cases delete it first. A failed ASSERT leaves only
    // this helper, and the test that called it runs on.
    void put(const QString &name, const QByteArray &bytes) const
    {
        QDir().mkpath(folder);
        ASSERT_TRUE(writeBytes(file(name), bytes));
    }
    // Keeps the store's order, so comparing the result checks the sorting as well.
    static QStringList ids(const InventoryStore &store)
    {
        QStringList list;
        for (const ClientInventory &inventory : store.inventories())
            list.append(inventory.id);
        return list;
    }
    // The pointer leads into the store's own list, so look the inventory up again after anything
    // that may reload. It is null when no id matches exactly.
    static const ClientInventory *find(const InventoryStore &store, const QString &id)
    {
        for (const ClientInventory &inventory : store.inventories())
            if (inventory.id == id)
                return &inventory;
        return nullptr;
    }
    // No value leaves the setting absent, while an empty string is stored as such. The store
    // treats the two differently: absent means nothing was ever chosen, empty means None was
    // chosen.
    static void remember(const std::optional<QString> &id)
    {
        if (id)
            QSettings().setValue(QLatin1String(kActiveInventoryClientIDKey), *id);
    }
    // Keeps an absent setting apart from a stored empty string, which a plain toString would
    // merge.
    static std::optional<QString> remembered()
    {
        const QVariant value = QSettings().value(QLatin1String(kActiveInventoryClientIDKey));
        return value.isValid() ? std::optional<QString>(value.toString()) : std::nullopt;
    }

    QTemporaryDir dir;
    QString folder;
};

// ---- Start-up ------------------------------------------------------------------------------------

TEST_F(InventoryStoreTest, FirstStartWritesGenericAndActivatesNothing)
{
    InventoryStore store(folder);
    EXPECT_EQ(readFile(file(u"GENERIC.csv"_s)), genericReference());
    ASSERT_EQ(ids(store), QStringList{u"GENERIC"_s});
    EXPECT_EQ(store.inventories().front().displayName, u"GENERIC"_s);
    EXPECT_EQ(store.inventories().front().items.size(), 158u);
    // GENERIC is listed but not chosen, and the setting stays absent, so the next start still
    // counts as one where nothing was remembered.
    EXPECT_EQ(store.activeClientID(), QString());
    EXPECT_EQ(store.activeInventory(), nullptr);
    EXPECT_EQ(remembered(), std::nullopt);
}

TEST_F(InventoryStoreTest, StartKeepsTheRememberedInventoryOrTakesTheFirst)
{
    struct Case
    {
        const char *name;
        std::optional<QString> setting;
        QStringList files;
        QString active;
        std::optional<QString> stored;
    };
    // A remembered id that names no listed inventory is replaced by the first in the list, and the
    // replacement is stored. In the row with "acme" the first one happens to be "Acme", which is
    // reached by falling back and not by ignoring case. An absent or empty setting triggers no
    // fallback, even with files to choose from.
    const Case cases[] = {
        {"remembered file deleted", u"Acme"_s, {u"Beta.csv"_s}, u"Beta"_s, u"Beta"_s},
        {"remembered file present", u"Beta"_s, {u"Acme.csv"_s, u"Beta.csv"_s}, u"Beta"_s, u"Beta"_s},
        {"ids compare exactly", u"acme"_s, {u"Acme.csv"_s}, u"Acme"_s, u"Acme"_s},
        {"only GENERIC left", u"Acme"_s, {}, u"GENERIC"_s, u"GENERIC"_s},
        {"a path in the setting", u"../x"_s, {}, u"GENERIC"_s, u"GENERIC"_s},
        {"nothing remembered", std::nullopt, {u"Acme.csv"_s}, QString(), std::nullopt},
        {"None remembered", QString(), {u"Acme.csv"_s}, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        // Files of the case before, GENERIC.csv among them, would otherwise be listed again and
        // change which inventory comes first.
        QDir(folder).removeRecursively();
        for (const QString &name : c.files)
            put(name, kHeader + "\nBolt,1\n");
        remember(c.setting);

        InventoryStore store(folder);
        EXPECT_EQ(store.activeClientID(), c.active);
        EXPECT_EQ(remembered(), c.stored);
        if (!c.active.isEmpty()) {
            ASSERT_NE(store.activeInventory(), nullptr);
            EXPECT_EQ(store.activeInventory()->id, c.active);
        }
    }
}

// A deferred store touches nothing when it is built. Each case then makes one call, and that call
// has to run the whole start-up before doing its own work, whether it reads or writes.
TEST_F(InventoryStoreTest, ADeferredStartUpRunsOnceAtStartNowOrAtTheFirstUse)
{
    struct Case
    {
        const char *name;
        std::function<void(InventoryStore &)> use;
    };
    const Case cases[] = {
        {"startNow", [](InventoryStore &store) { store.startNow(); }},
        {"the list read", [](InventoryStore &store) { (void)store.inventories(); }},
        {"the active id read", [](InventoryStore &store) { (void)store.activeClientID(); }},
        {"an item appended",
         [](InventoryStore &store) {
             EXPECT_EQ(store.addItem(u"Nut"_s, u"Acme"_s, u"Fixtures"_s, QString()), AddItemResult::added);
         }},
        {"another active id chosen", [](InventoryStore &store) { store.setActiveClientID(u"GENERIC"_s); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        QDir(folder).removeRecursively();
        put(u"Acme.csv"_s, kHeader + "\nBolt,1\n");
        remember(u"Acme"_s);

        InventoryStore store(folder, InventoryStore::StartUp::deferred);
        int listed = 0;
        QObject::connect(&store, &InventoryStore::inventoriesChanged, [&listed] { ++listed; });
        // The file check proves that building the store did not write GENERIC.csv behind the
        // flag's back.
        EXPECT_FALSE(store.hasStarted());
        EXPECT_FALSE(QFileInfo::exists(file(u"GENERIC.csv"_s)));

        c.use(store);
        EXPECT_TRUE(store.hasStarted());
        EXPECT_EQ(readFile(file(u"GENERIC.csv"_s)).left(genericReference().size()), genericReference());
        EXPECT_EQ(ids(store), (QStringList{u"Acme"_s, u"GENERIC"_s}));
        // The remembered id was read before anything changed it.
        EXPECT_EQ(store.activeClientID(), c.name == std::string("another active id chosen") ? u"GENERIC"_s : u"Acme"_s);
        EXPECT_GE(listed, 1) << "the start-up is announced";

        const int before = listed;
        store.startNow();
        EXPECT_EQ(listed, before) << "the start-up runs once";
    }
}

// Long enough for a worker thread on a busy machine; no test waits for it to run out.
constexpr int kReadWaitMs = 60'000;

// The read runs on a worker thread and its result is taken in later on the store's own thread.
// Each case calls into the store while the read is still open, and the end state must be the same
// as if the start-up had finished first.
TEST_F(InventoryStoreTest, ABackgroundStartUpReadsTheFolderOffTheWindowsThread)
{
    struct Case
    {
        const char *name;
        // Done at once after the start-up began; waits for the read when it needs the folder.
        std::function<void(InventoryStore &)> use;
        QStringList ids;
        QString active;
    };
    // The first case leaves the read alone. The append must not be lost when the read's result
    // arrives, the reload must not leave an older list behind, and the import must keep its own
    // choice of active inventory.
    const Case cases[] = {
        {"nothing", [](InventoryStore &) {}, {u"Beta"_s, u"GENERIC"_s}, u"Beta"_s},
        {"an item appended",
         [](InventoryStore &store) {
             EXPECT_EQ(store.addItem(u"Nut"_s, u"Beta"_s, u"Fixtures"_s, QString()), AddItemResult::added);
         },
         {u"Beta"_s, u"GENERIC"_s},
         u"Beta"_s},
        {"a reload", [](InventoryStore &store) { store.reload(); }, {u"Beta"_s, u"GENERIC"_s}, u"Beta"_s},
        {"an import",
         [this](InventoryStore &store) {
             QDir().mkpath(dir.filePath(u"elsewhere"_s));
             ASSERT_TRUE(writeBytes(dir.filePath(u"elsewhere/Acme.csv"_s), kHeader + "\nBolt,4\n"));
             EXPECT_TRUE(store.importCSV(dir.filePath(u"elsewhere/Acme.csv"_s)));
         },
         {u"Acme"_s, u"Beta"_s, u"GENERIC"_s},
         u"Acme"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        test::clearSettings();
        QDir(folder).removeRecursively();
        put(u"Beta.csv"_s, kHeader + "\nBolt,1\n");
        // Gone from the folder: the start-up's last step gives it up for the first inventory.
        remember(u"Acme"_s);

        InventoryStore store(folder, InventoryStore::StartUp::deferred);
        int listed = 0;
        int activeChanged = 0;
        QObject::connect(&store, &InventoryStore::inventoriesChanged, [&listed] { ++listed; });
        QObject::connect(&store, &InventoryStore::activeClientIDChanged, [&activeChanged] { ++activeChanged; });
        // From here hasStarted is true although nothing has been listed. It says that the start-up
        // began, and isReading says whether its result is still to come.
        store.startInBackground();
        EXPECT_TRUE(store.hasStarted());
        // Nothing is taken in before the event loop turns: the remembered id, an empty list.
        EXPECT_TRUE(store.isReading());
        EXPECT_TRUE(store.inventories().empty());
        EXPECT_EQ(store.activeClientID(), u"Acme"_s);
        EXPECT_EQ(listed, 0);

        c.use(store);
        // Waiting turns the event loop, without which the result of the worker would never be
        // taken in.
        ASSERT_TRUE(test::waitUntil([&store] { return !store.isReading(); }, kReadWaitMs));
        EXPECT_EQ(readFile(file(u"GENERIC.csv"_s)).left(genericReference().size()), genericReference());
        EXPECT_EQ(ids(store), c.ids);
        EXPECT_EQ(store.activeClientID(), c.active);
        EXPECT_EQ(remembered(), std::optional<QString>(c.active));
        EXPECT_GE(listed, 1);
        // In the import case the id is Acme before and after, yet a change is announced. The
        // start-up ends first and gives up the missing Acme for Beta, then the import makes Acme
        // active again.
        EXPECT_GE(activeChanged, 1);
        ASSERT_NE(find(store, u"Beta"_s), nullptr);
        // Nut exists only if the appended line outlived the start-up's read, which may have begun
        // before the line was written.
        EXPECT_EQ(find(store, u"Beta"_s)->items.count(u"Nut"_s), c.name == std::string("an item appended") ? 1u : 0u);

        // It runs once.
        const int before = listed;
        // Both ways of starting are tried again, and neither may begin a read or announce a list.
        store.startNow();
        store.startInBackground();
        EXPECT_FALSE(store.isReading());
        EXPECT_EQ(listed, before);
    }
}

// Two reads overlap and only the later one counts. Taking in the earlier one as well could bring
// back a list that is already out of date.
TEST_F(InventoryStoreTest, AReloadInTheBackgroundTakesInTheLatestRead)
{
    put(u"Beta.csv"_s, kHeader + "\nBolt,1\n");
    InventoryStore store(folder);
    int listed = 0;
    QObject::connect(&store, &InventoryStore::inventoriesChanged, [&listed] { ++listed; });

    put(u"Acme.csv"_s, kHeader + "\nNut,1\n");
    store.reloadInBackground();
    // Written between the two requests, so a list with Zed is sure to come from the second read.
    put(u"Zed.csv"_s, kHeader + "\nNut,1\n");
    store.reloadInBackground();
    EXPECT_EQ(ids(store), (QStringList{u"Beta"_s, u"GENERIC"_s})) << "nothing taken in before the loop turns";
    ASSERT_TRUE(test::waitUntil([&store] { return !store.isReading(); }, kReadWaitMs));
    EXPECT_EQ(ids(store), (QStringList{u"Acme"_s, u"Beta"_s, u"GENERIC"_s, u"Zed"_s}));
    EXPECT_EQ(listed, 1) << "the earlier read, overtaken, is dropped";

    // A store that ends while it reads waits for the read: nothing touches the folder after.
    {
        // This store is deferred, so GENERIC.csv can be removed after it is built and before its
        // start-up. The block ends right after the read begins. The file being back afterwards
        // shows that the destructor waited for the work.
        InventoryStore ending(folder, InventoryStore::StartUp::deferred);
        QFile::remove(file(u"GENERIC.csv"_s));
        ending.startInBackground();
    }
    EXPECT_TRUE(QFileInfo::exists(file(u"GENERIC.csv"_s)));
}

TEST_F(InventoryStoreTest, FilesThatCannotBeReadAreListedWithTheirReason)
{
    QByteArray many = kHeader + '\n';
    // Counting from 0 up to and including the limit gives one item more than an inventory may
    // hold.
    for (qsizetype i = 0; i <= kMaxInventoryItems; ++i)
        many += "Item " + QByteArray::number(i) + ",1\n";
    struct Case
    {
        QString name;
        QByteArray bytes;
        // Bytes of nothing after them, in a sparse file: quick to make.
        qint64 padding;
        QString reason;
    };
    // Every file starts with a correct header, and each of the last three breaks one rule: size,
    // encoding or number of items. Huge gets the full limit as padding on top of its own bytes,
    // which puts it over whatever the header's length is.
    const Case cases[] = {
        {u"Acme"_s, kHeader + "\nBolt,1\n", 0, QString()},
        {u"Huge"_s, kHeader + "\nBolt,1\n", kMaxInventoryFileBytes, inventoryFileTooLargeReason()},
        {u"Latin1"_s, kHeader + "\nSt\xe4nder,4\n", 0, u"The file is not UTF-8 text."_s},
        {u"Many"_s, many, 0, inventoryHasTooManyItemsReason()},
    };
    for (const Case &c : cases) {
        put(c.name + u".csv"_s, c.bytes);
        QFile grown(file(c.name + u".csv"_s));
        ASSERT_TRUE(grown.resize(grown.size() + c.padding));
    }
    InventoryStore store(folder);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const ClientInventory *listed = find(store, c.name);
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->unreadableReason, c.reason);
        // A file that cannot be read stays in the list with no items and a reason, so the user
        // sees it instead of missing it. A readable file has items and no reason.
        EXPECT_EQ(listed->items.empty(), !c.reason.isEmpty());
        EXPECT_EQ(inventoryListText(*listed),
                  c.reason.isEmpty() ? c.name : c.name + u" — not read: "_s + c.reason);
    }
    // Read in the background, the same.
    InventoryStore later(folder, InventoryStore::StartUp::deferred);
    later.startInBackground();
    ASSERT_TRUE(test::waitUntil([&later] { return !later.isReading(); }, kReadWaitMs));
    // Whole inventories are compared, reasons included, so the worker's path may not drop or
    // reword what the direct one reports.
    EXPECT_EQ(later.inventories(), store.inventories());
}

// A path that runs through an ordinary file cannot be created by any user. A folder without write
// permission would not do, since root could still write there.
TEST_F(InventoryStoreTest, AFolderThatCannotBeMadeListsNothingAndWritesNothing)
{
    ASSERT_TRUE(writeBytes(dir.filePath(u"plain-file"_s), "not a folder"));
    remember(u"Acme"_s);
    InventoryStore store(dir.filePath(u"plain-file/Inventories"_s));
    EXPECT_TRUE(store.inventories().empty());
    EXPECT_EQ(store.activeClientID(), QString());
    // With no inventory to fall back on, the remembered Acme is given up and an empty string is
    // stored, which later starts read as None.
    EXPECT_EQ(remembered(), std::optional<QString>(QString()));
    QString reason;
    EXPECT_EQ(store.addItem(u"Bolt"_s, u"GENERIC"_s, u"Fixtures"_s, QString(), &reason), AddItemResult::failed);
    EXPECT_FALSE(reason.isEmpty());
}

// ---- Listing -------------------------------------------------------------------------------------

TEST_F(InventoryStoreTest, ListsTheCsvFilesByCodePoints)
{
    // The extension counts in either case and only the last one is removed, so a.b.csv becomes
    // "a.b". Text files, hidden files and, just below, a folder with a matching name are left out.
    for (const QString &name : {u"acme.csv"_s, u"Zed.CSV"_s, u"notes.txt"_s, u".old.csv"_s, u"a.b.csv"_s,
                                u"\u00E9t\u00E9.csv"_s, u"\uFF21.csv"_s, u"\U0001F3A4.csv"_s})
        put(name, kHeader + "\nBolt,1\n");
    QDir(folder).mkdir(u"folder.csv"_s);

    InventoryStore store(folder);
    // UTF-16 order would put the emoji (a surrogate pair) before the full-width letter.
    EXPECT_EQ(ids(store), (QStringList{u"GENERIC"_s, u"Zed"_s, u"a.b"_s, u"acme"_s, u"\u00E9t\u00E9"_s,
                                       u"\uFF21"_s, u"\U0001F3A4"_s}));
    for (const ClientInventory &inventory : store.inventories()) {
        EXPECT_EQ(inventory.displayName, inventory.id);
        // GENERIC was written by the store with its own items, so it has no single Bolt to
        // compare.
        if (inventory.id != u"GENERIC"_s) {
            EXPECT_EQ(inventory.items, (std::map<QString, InventoryEntry>{{u"Bolt"_s, {1, {}, {}, 0}}}));
        }
    }
}

// A reload follows the folder and announces a change only when the list really differs. Unlike the
// start-up, it never moves the active id to another inventory.
TEST_F(InventoryStoreTest, ReloadShowsChangesOfTheFolderAndLeavesTheActiveIdAlone)
{
    put(u"Acme.csv"_s, kHeader + "\nBolt,1\n");
    InventoryStore store(folder);
    store.setActiveClientID(u"Acme"_s);
    int changed = 0;
    QObject::connect(&store, &InventoryStore::inventoriesChanged, [&changed] { ++changed; });

    // The folder holds what the list already shows, so no signal may go out.
    store.reload();
    EXPECT_EQ(changed, 0);

    put(u"Acme.csv"_s, kHeader + "\nBolt,5\n");
    put(u"Beta.csv"_s, kHeader + "\n");
    store.reload();
    // A changed file and a new file together make one announcement.
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ids(store), (QStringList{u"Acme"_s, u"Beta"_s, u"GENERIC"_s}));
    EXPECT_EQ(store.activeInventory()->items.at(u"Bolt"_s).inStock, 5);

    QFile::remove(file(u"Acme.csv"_s));
    store.reload();
    // The id outlives its file, so activeInventory can be null while activeClientID is not empty.
    // Code that uses the active inventory has to check the pointer and not the id.
    EXPECT_EQ(store.activeClientID(), u"Acme"_s);
    EXPECT_EQ(store.activeInventory(), nullptr);
}

// Relies on a file system that tells Acme.CSV from Acme.csv. Both stand for the same id, so only
// one may be listed, and reading and writing must agree on which.
TEST_F(InventoryStoreTest, AnIdWithTwoExtensionCasesIsTheLowerCaseFile)
{
    put(u"Acme.CSV"_s, kHeader + "\nOld,1\n");
    put(u"Acme.csv"_s, kHeader + "\nNew,2\n");
    put(u"Zed.CSV"_s, kHeader + "\nBolt,1\n");
    InventoryStore store(folder);

    EXPECT_EQ(ids(store), (QStringList{u"Acme"_s, u"GENERIC"_s, u"Zed"_s}));
    EXPECT_EQ(store.inventories().front().items.count(u"New"_s), 1u);
    EXPECT_EQ(store.inventoryFilePath(u"Acme"_s), file(u"Acme.csv"_s));
    // With no lower-case file to prefer, the path keeps the extension as it stands on disk.
    // Building it from the id plus ".csv" would start a second file beside the listed one.
    EXPECT_EQ(store.inventoryFilePath(u"Zed"_s), file(u"Zed.CSV"_s));

    // Writes go to the listed file itself.
    EXPECT_EQ(store.addItem(u"Nut"_s, u"Zed"_s, u"Fixtures"_s, QString()), AddItemResult::added);
    EXPECT_EQ(readFile(file(u"Zed.CSV"_s)), kHeader + "\nBolt,1\nNut,0,Fixtures,,\n");
    EXPECT_FALSE(QFileInfo::exists(file(u"Zed.csv"_s)));
    EXPECT_EQ(readFile(file(u"Acme.CSV"_s)), kHeader + "\nOld,1\n");
}

// A file put into the folder by other means than the import gets the client's name the import
// would give it: no direction overrides or other invisible characters to make it read as
// something else. Writes still go to the file itself; a file whose name is nothing but such
// characters is no client's, and the file named exactly so stands for a name two files share.
TEST_F(InventoryStoreTest, ClientNamesOfFilesPutIntoTheFolderAreCleanedAsTheImportCleansThem)
{
    // The five names cover the cases: invisible characters around a name, one that cleans to the
    // same id as Acme.csv, the exact Acme.csv, a pair inside a name, and a name that cleans to
    // nothing.
    put(u"\u202Egnp.exe\u200F.csv"_s, kHeader + "\nBolt,1\n");
    put(u"Acme\u200B.csv"_s, kHeader + "\nShadow,1\n");
    put(u"Acme.csv"_s, kHeader + "\nReal,1\n");
    put(u"Beta\u2066 Rentals\u2069.csv"_s, kHeader + "\nNut,2\n");
    put(u"\u202E\u200B.csv"_s, kHeader + "\nNothing,1\n");
    // The setting holds the cleaned id, which names no file on disk. It can match only if cleaning
    // comes before the comparison.
    remember(u"gnp.exe"_s);
    InventoryStore store(folder);

    EXPECT_EQ(ids(store), (QStringList{u"Acme"_s, u"Beta Rentals"_s, u"GENERIC"_s, u"gnp.exe"_s}));
    for (const ClientInventory &inventory : store.inventories())
        EXPECT_EQ(inventory.displayName, inventory.id);
    EXPECT_EQ(store.activeClientID(), u"gnp.exe"_s) << "the remembered name is the listed one";
    ASSERT_NE(store.activeInventory(), nullptr);
    EXPECT_EQ(store.activeInventory()->items.count(u"Bolt"_s), 1u);
    // Acme.csv wins because its name equals the id without cleaning. The Shadow item of the other
    // file must not show up.
    EXPECT_EQ(find(store, u"Acme"_s)->items.count(u"Real"_s), 1u);
    EXPECT_EQ(inventoryListText(*find(store, u"Beta Rentals"_s)), u"Beta Rentals"_s);

    EXPECT_EQ(store.addItem(u"Washer"_s, u"gnp.exe"_s, u"Fixtures"_s, QString()), AddItemResult::added);
    EXPECT_EQ(readFile(file(u"\u202Egnp.exe\u200F.csv"_s)), kHeader + "\nBolt,1\nWasher,0,Fixtures,,\n");
    // Appending by the cleaned id would have made this second file and left the listed one
    // unchanged.
    EXPECT_FALSE(QFileInfo::exists(file(u"gnp.exe.csv"_s)));
    EXPECT_EQ(find(store, u"gnp.exe"_s)->items.count(u"Washer"_s), 1u);
}

// An id becomes part of a path, so separators, leading dots and control or line-break characters
// are turned down before a path is built. addItem does not fail on such an id but uses GENERIC.
TEST_F(InventoryStoreTest, IdsThatCannotNameAFileOfTheFolderAreRefused)
{
    InventoryStore store(folder);
    const QString refused[] = {u""_s,         u"."_s,           u".."_s,      u".hidden"_s,    u"../x"_s,
                               u"a/b"_s,      u"/etc/passwd"_s, u"a\\b"_s,    u"tab\there"_s,  u"line\nbreak"_s,
                               u"a\u2028b"_s, u"nul"_s + QChar(0) + u"x"_s};
    for (const QString &id : refused) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(store.inventoryFilePath(id), std::nullopt);
        // An item sent there goes to GENERIC instead.
        const QString item = u"Item for "_s + QString::number(&id - refused);
        EXPECT_EQ(store.addItem(item, id, u"Fixtures"_s, QString()), AddItemResult::added);
        EXPECT_TRUE(readFile(file(u"GENERIC.csv"_s)).endsWith('\n' + item.toUtf8() + ",0,Fixtures,,\n"));
    }
    // The outer folder is checked too, because "../x" would have left its file there.
    EXPECT_EQ(test::folderEntries(folder), QStringList{u"GENERIC.csv"_s});
    EXPECT_EQ(test::folderEntries(dir.path()), QStringList{u"Inventories"_s});

    for (const QString &id : {u"Acme Rentals"_s, u"R&D \u00C9quipe"_s, u"GENERIC"_s})
        EXPECT_EQ(store.inventoryFilePath(id), file(id + u".csv"_s)) << id.toStdString();
}

TEST_F(InventoryStoreTest, ChoosingTheActiveInventoryIsRemembered)
{
    put(u"Beta.csv"_s, kHeader + "\nBolt,1\n");
    InventoryStore store(folder);
    int changed = 0;
    QObject::connect(&store, &InventoryStore::activeClientIDChanged, [&changed] { ++changed; });

    store.setActiveClientID(u"Beta"_s);
    EXPECT_EQ(remembered(), std::optional<QString>(u"Beta"_s));
    ASSERT_NE(store.activeInventory(), nullptr);
    EXPECT_EQ(store.activeInventory()->items.at(u"Bolt"_s).inStock, 1);
    // Choosing the id that is already active announces nothing, so the count stays at 1.
    store.setActiveClientID(u"Beta"_s);
    EXPECT_EQ(changed, 1);

    // An empty id means None. It is stored as a choice of its own, so the next start does not fall
    // back to the first inventory.
    store.setActiveClientID(QString());
    EXPECT_EQ(store.activeInventory(), nullptr);
    EXPECT_EQ(remembered(), std::optional<QString>(QString()));
    EXPECT_EQ(changed, 2);
}

TEST_F(InventoryStoreTest, TheDefaultFolderIsInTheUsersDataFolder)
{
    const QString expected = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + u"/Velmarind/Inventories"_s;
    EXPECT_EQ(InventoryStore::defaultInventoriesFolder(), expected);
    // Tests keep to their own home.
    EXPECT_TRUE(expected.startsWith(QDir::homePath() + u'/')) << expected.toStdString();
    // Built without a folder, the store uses the default one and starts at once, so this line
    // writes GENERIC.csv below the home folder of the test run.
    InventoryStore store;
    EXPECT_EQ(store.inventoriesDirectory(), expected);
    EXPECT_EQ(readFile(expected + u"/GENERIC.csv"_s), genericReference());
}

// ---- Appending items ----------------------------------------------------------------------------

TEST_F(InventoryStoreTest, AddItemAppendsUnlessTheItemIsListed)
{
    struct Case
    {
        const char *name;
        std::optional<QByteArray> before; // none: no file
        QString item;
        QString category;
        QString notes;
        AddItemResult result;
        // No value means that the file must not exist after the call, which is how the empty-name
        // case shows that nothing was created.
        std::optional<QByteArray> after;
    };
    const QString fixtures = u"Fixtures"_s;
    // The new line ends the way the file's own lines do. Blank lines at the end are dropped first,
    // so the item follows the last line with content, while blank lines further up stay. A file
    // with nothing but blanks is treated as new and gets the header. Listed names are compared
    // without regard to case or edge spaces, so "  widget" with its tab finds "Widget".
    const Case cases[] = {
        {"listed in another case, with spaces", kHeader + "\nWidget,1,,,\n", u"  widget \t"_s, fixtures, {},
         AddItemResult::alreadyListed, kHeader + "\nWidget,1,,,\n"},
        {"a comma in the name", kHeader + "\nA,1\n", u"Cable, 10m"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\nA,1\n\"Cable, 10m\",0,Fixtures,,\n"},
        {"a missing file", std::nullopt, u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\nNew,0,Fixtures,,\n"},
        {"trailing blank lines dropped", kHeader + "\nA,1\n\n \t\n\xc2\xa0\n", u"New"_s, fixtures, {},
         AddItemResult::added, kHeader + "\nA,1\nNew,0,Fixtures,,\n"},
        {"inner blank lines kept", kHeader + "\n\nA,1", u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\n\nA,1\nNew,0,Fixtures,,\n"},
        // A client's file keeps its bytes and its own line ends; only the new line is added.
        {"CR LF line ends kept", kHeader + "\r\nA,1,Cables,\"x, y\",2\r\n\r\nB,3\r\n", u"New"_s, fixtures, {},
         AddItemResult::added, kHeader + "\r\nA,1,Cables,\"x, y\",2\r\n\r\nB,3\r\nNew,0,Fixtures,,\r\n"},
        {"CR LF file without a last line end", kHeader + "\r\nA,1", u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\r\nA,1\r\nNew,0,Fixtures,,\r\n"},
        {"CR LF file with trailing blank lines", kHeader + "\r\nA,1\r\n\r\n \r\n", u"New"_s, fixtures, {},
         AddItemResult::added, kHeader + "\r\nA,1\r\nNew,0,Fixtures,,\r\n"},
        {"CR line ends kept", kHeader + "\rA,1\r", u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\rA,1\rNew,0,Fixtures,,\r"},
        {"a byte-order mark kept", "\xEF\xBB\xBF" + kHeader + "\r\nA,1\r\n", u"New"_s, fixtures, {},
         AddItemResult::added, "\xEF\xBB\xBF" + kHeader + "\r\nA,1\r\nNew,0,Fixtures,,\r\n"},
        {"an empty file gets its header", QByteArray(), u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\nNew,0,Fixtures,,\n"},
        {"a blank file gets its header", QByteArray(" \n\n\t"), u"New"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\nNew,0,Fixtures,,\n"},
        {"a double quote in the name", kHeader + "\n", u"24\" Rack"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\n\"24\"\" Rack\",0,Fixtures,,\n"},
        {"line breaks in the name", kHeader + "\n", u"Two\nLines\r\n"_s, fixtures, {}, AddItemResult::added,
         kHeader + "\nTwo Lines,0,Fixtures,,\n"},
        {"category and notes quoted when needed", kHeader + "\n", u"X"_s, u"Cat, A"_s, u"say \"hi\""_s,
         AddItemResult::added, kHeader + "\nX,0,\"Cat, A\",\"say \"\"hi\"\"\",\n"},
        {"an empty name", std::nullopt, u" \t\u00A0"_s, fixtures, {}, AddItemResult::emptyName, std::nullopt},
        {"a file that is not UTF-8", kHeader + "\nSt\xe4nder,4\n", u"New"_s, fixtures, {}, AddItemResult::failed,
         kHeader + "\nSt\xe4nder,4\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        if (c.before)
            put(u"Client.csv"_s, *c.before);
        InventoryStore store(folder);
        // Taken after the store was built, so the GENERIC.csv written by its start-up is already
        // in the list.
        const QStringList entriesBefore = test::folderEntries(folder);

        EXPECT_EQ(store.addItem(c.item, u"Client"_s, c.category, c.notes), c.result);
        const QString path = file(u"Client.csv"_s);
        EXPECT_EQ(QFileInfo::exists(path), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(readFile(path), *c.after);
        }
        if (c.result != AddItemResult::added) {
            // Nothing written, no temporary file left.
            EXPECT_EQ(test::folderEntries(folder), entriesBefore);
        } else {
            // Reloaded: the new inventory and its new item are listed.
            const ClientInventory *client = find(store, u"Client"_s);
            ASSERT_NE(client, nullptr);
            // The list must match a fresh read of the file, which shows that addItem reloaded and
            // did not just patch its copy in memory.
            EXPECT_EQ(client->items, parseInventoryFile(path));
        }
    }
}

// The program writes no inventory it would then refuse to read: an item that would take the
// file past the readers' item or byte limit is refused with the reason, and the file stays as
// it was, read in full. Up to the limits the item goes in.
TEST_F(InventoryStoreTest, AnInventoryAtItsLimitsRefusesOneMoreItemAndStaysReadable)
{
    // The exact bytes that addItem will append, 17 with the line feed. The third case leaves just
    // this much room, so a change to the line's format has to be made here as well.
    const QByteArray newLine = "New,0,Fixtures,,\n";
    struct Case
    {
        const char *name;
        qsizetype items;
        qsizetype bytes;
        AddItemResult result;
        QString reason;
    };
    const qsizetype few = 1000;
    // Both limits may be reached but not passed. One item short, the add brings the file to
    // exactly the item limit. With 17 bytes free, the file ends at exactly the byte limit.
    // Starting at either limit, the add is refused with full and the matching reason.
    const Case cases[] = {
        {"one item short of the item limit", kMaxInventoryItems - 1, 0, AddItemResult::added, {}},
        {"at the item limit", kMaxInventoryItems, 0, AddItemResult::full, inventoryFullReason()},
        {"the new line just fits the byte limit", few, kMaxInventoryFileBytes - newLine.size(), AddItemResult::added, {}},
        {"at the byte limit", few, kMaxInventoryFileBytes, AddItemResult::full, inventoryFileWouldBeTooLargeReason()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(folder).removeRecursively();
        InventoryStore store(folder);
        // Put there after the start, so that it is read no more often than the case needs.
        const QByteArray before = test::inventoryFileOf(c.items, c.bytes);
        put(u"Client.csv"_s, before);

        QString reason;
        EXPECT_EQ(store.addItem(u"New"_s, u"Client"_s, u"Fixtures"_s, QString(), &reason), c.result);
        EXPECT_EQ(reason, c.reason);
        // An added item reloads; after a refusal the folder is read again here.
        if (c.result != AddItemResult::added)
            store.reload();
        const ClientInventory *client = find(store, u"Client"_s);
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->unreadableReason, QString()) << "the file reads";
        if (c.result == AddItemResult::added) {
            EXPECT_EQ(readFile(file(u"Client.csv"_s)), before + newLine);
            EXPECT_EQ(client->items.size(), size_t(c.items) + 1);
            EXPECT_TRUE(client->items.count(u"New"_s));
        } else {
            EXPECT_EQ(readFile(file(u"Client.csv"_s)), before) << "nothing written";
            EXPECT_EQ(client->items.size(), size_t(c.items));
            // A refusal must come before any writing, so no temporary file may be left beside the
            // two inventories.
            EXPECT_EQ(test::folderEntries(folder), (QStringList{u"Client.csv"_s, u"GENERIC.csv"_s}));
        }
    }
}

TEST_F(InventoryStoreTest, NamesWithQuotesAreAddedOnceAndReadBackAlike)
{
    InventoryStore store(folder);
    const QString names[] = {u"24\" Rack"_s, u"\"Quoted\" Case"_s, u"Mixed \"a, b\""_s, u"Cable, 10m"_s};
    // The second round adds the same names again. It succeeds only if a name read back from the
    // file equals the one typed, so a quoting fault would show as a second added.
    for (int round = 0; round < 2; ++round) {
        for (const QString &name : names)
            EXPECT_EQ(store.addItem(name, u"Quotes"_s, u"Fixtures"_s, QString()),
                      round == 0 ? AddItemResult::added : AddItemResult::alreadyListed)
                << name.toStdString();
    }
    const std::vector<QStringList> rows = test::pythonCsvRows(file(u"Quotes.csv"_s));
    ASSERT_EQ(rows.size(), std::size(names) + 1);
    ASSERT_NE(find(store, u"Quotes"_s), nullptr);
    // A copy of the items, so the loop does not depend on the store's list staying as it is.
    const auto items = find(store, u"Quotes"_s)->items;
    for (size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(rows[i + 1], (QStringList{names[i], u"0"_s, u"Fixtures"_s, QString(), QString()}));
        EXPECT_EQ(items.count(names[i]), 1u) << names[i].toStdString();
    }
}

// Names, categories and notes with marks and joiners beside quotes and commas: each name is
// added once, found again by the next add, and reads back as written, here and in python.
TEST_F(InventoryStoreTest, GeneratedTextsAreAddedOnceAndReadBackAsWritten)
{
    InventoryStore store(folder);
    test::TextGenerator random(1082);
    std::map<QString, InventoryEntry> expected;
    std::set<QString> keys;
    for (int i = 0; i < 120; ++i) {
        // The fixed x keeps a name from being empty after trimming, which would end in emptyName
        // and not in one of the two results expected here.
        const QString name = random.text() + u"x"_s + random.text();
        const QString category = random.text();
        const QString notes = random.text();
        SCOPED_TRACE(newItemLine(name, category, notes).toStdString());
        // Repeats what happens to a name on its way in. Breaks turn into spaces first and trimming
        // follows, so a break at the edge vanishes. The other order would leave a space there.
        const QString written = trimSpacesAndTabs(lineBreaksAsSpaces(name));
        // Names that differ only in case count as one item, so the lower-case form is the key. The
        // first spelling stays in the file, and a later one is reported as alreadyListed.
        const bool fresh = keys.insert(written.toLower()).second;
        ASSERT_EQ(store.addItem(name, u"Marks"_s, category, notes),
                  fresh ? AddItemResult::added : AddItemResult::alreadyListed);
        // The same text again at once: the store has to recognise its own written form of the
        // name.
        ASSERT_EQ(store.addItem(name, u"Marks"_s, category, notes), AddItemResult::alreadyListed);
        if (fresh)
            expected[written] = InventoryEntry{0, trimSpacesAndTabs(lineBreaksAsSpaces(category)),
                                               trimSpacesAndTabs(lineBreaksAsSpaces(notes)), 0};
    }
    ASSERT_NE(find(store, u"Marks"_s), nullptr);
    EXPECT_EQ(find(store, u"Marks"_s)->items, expected);
    const std::vector<QStringList> rows = test::pythonCsvRows(file(u"Marks.csv"_s));
    EXPECT_EQ(rows.size(), expected.size() + 1);
    for (size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 5);
        // Python does not trim, so finding its name among the expected ones shows that the file
        // itself holds the trimmed name.
        EXPECT_EQ(expected.count(rows[i][0]), 1u) << rows[i][0].toStdString();
    }
}

TEST_F(InventoryStoreTest, ItemsAddedToGenericSurviveTheNextStarts)
{
    {
        // The inner block ends this store before the file is edited, so the stores below really
        // start from what is on disk.
        InventoryStore store(folder);
        EXPECT_EQ(store.addItem(u"My Panel, 2.6"_s, u"GENERIC"_s, u"Fixtures"_s, QString()), AddItemResult::added);
    }
    // Lines of generated items and lines that are no items do not come back.
    QByteArray edited = readFile(file(u"GENERIC.csv"_s));
    // HD Projector is a generated name with a stock of 5 that must not win. The blank line, the
    // text without a comma and the line without a name are no items. Only Hand Made is new.
    edited += "HD Projector,5,Fixtures,,\n\njust text\n,3\nHand Made,2,Signal,,1\n";
    put(u"GENERIC.csv"_s, edited);

    // At each start the generated part is written anew, followed by the user's own items in their
    // earlier order, each with its line unchanged.
    const QByteArray expected = genericReference() + "\"My Panel, 2.6\",0,Fixtures,,\nHand Made,2,Signal,,1\n";
    // The second start reads what the first one wrote. It must come to the same bytes, or the file
    // would grow or shift with every start.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        InventoryStore store(folder);
        EXPECT_EQ(readFile(file(u"GENERIC.csv"_s)), expected);
        const auto &items = store.inventories().front().items;
        // 158 generated items and the two added ones.
        EXPECT_EQ(items.size(), 160u);
        EXPECT_EQ(items.at(u"HD Projector"_s).inStock, 0);
        EXPECT_EQ(items.at(u"Hand Made"_s), (InventoryEntry{2, u"Signal"_s, QString(), 1}));
    }
}

// ---- Importing ----------------------------------------------------------------------------------

class InventoryImportTest : public InventoryStoreTest
{
protected:
    // Writes the file to import into a folder beside the inventories, where the store does not
    // look for its list. EXPECT is used because ASSERT needs a function that returns nothing.
    QString source(const QString &name, const QByteArray &bytes)
    {
        QDir().mkpath(dir.filePath(u"elsewhere"_s));
        const QString path = dir.filePath(u"elsewhere/"_s + name);
        EXPECT_TRUE(writeBytes(path, bytes));
        return path;
    }
};

// An import copies the file's bytes as they are, lists the result and makes it active. The id is
// the base name, and the copy always gets a lower-case extension, so Acme Rentals.CSV arrives as
// Acme Rentals.csv.
TEST_F(InventoryImportTest, ImportCopiesUnderTheBaseNameAndActivates)
{
    InventoryStore store(folder);
    int activeChanged = 0;
    QObject::connect(&store, &InventoryStore::activeClientIDChanged, [&activeChanged] { ++activeChanged; });
    const QByteArray first = kHeader + "\nBolt,4\n";
    ASSERT_TRUE(store.importCSV(source(u"Acme Rentals.CSV"_s, first)));
    EXPECT_EQ(readFile(file(u"Acme Rentals.csv"_s)), first);
    EXPECT_EQ(ids(store), (QStringList{u"Acme Rentals"_s, u"GENERIC"_s}));
    EXPECT_EQ(store.activeClientID(), u"Acme Rentals"_s);
    EXPECT_EQ(remembered(), std::optional<QString>(u"Acme Rentals"_s));
    // One import makes one announcement, with no step through an empty id in between.
    EXPECT_EQ(activeChanged, 1);

    // Another file of the same base name replaces the first.
    const QByteArray second = kHeader + "\nNut,9\n";
    // The sources differ in the case of their extension but lead to the same client, so the second
    // replaces the first and no second file appears.
    ASSERT_TRUE(store.importCSV(source(u"Acme Rentals.csv"_s, second)));
    EXPECT_EQ(readFile(file(u"Acme Rentals.csv"_s)), second);
    EXPECT_EQ(store.activeInventory()->items.count(u"Nut"_s), 1u);
    EXPECT_EQ(test::folderEntries(folder), (QStringList{u"Acme Rentals.csv"_s, u"GENERIC.csv"_s}));
}

TEST_F(InventoryImportTest, ImportingAFileOfTheFolderKeepsIt)
{
    const QByteArray content = kHeader + "\nBolt,4\n";
    put(u"Beta.csv"_s, content);
    InventoryStore store(folder);
    // Source and target are one file here. Clearing the target before copying would destroy the
    // only copy, yet the import still has to succeed and activate the client.
    ASSERT_TRUE(store.importCSV(file(u"Beta.csv"_s)));
    EXPECT_EQ(readFile(file(u"Beta.csv"_s)), content);
    EXPECT_EQ(store.activeClientID(), u"Beta"_s);
    // Reached another way, it is still the same file.
    ASSERT_TRUE(store.importCSV(folder + u"/../Inventories/./Beta.csv"_s));
    EXPECT_EQ(readFile(file(u"Beta.csv"_s)), content);
}

TEST_F(InventoryImportTest, AFailedCopyLeavesTheEarlierFileAndSaysWhy)
{
    const QByteArray earlier = kHeader + "\nBolt,4\n";
    struct Case
    {
        const char *name;
        // Makes the source at the given path.
        std::function<void(const QString &path)> make;
    };
    const Case cases[] = {
        {"the source is missing", [](const QString &) {}},
        {"the source is a folder", [](const QString &path) { QDir().mkpath(path); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        put(u"Acme.csv"_s, earlier);
        InventoryStore store(folder);
        // A copy of the whole list, so the later comparison sees any change the failed import
        // might make.
        const auto before = store.inventories();
        test::ConsoleLines console;
        QString reason;
        // Each case gets its own outer folder, while the file is called Acme.csv in both, so the
        // import aims at the inventory that already exists. The first case leaves even the folder
        // unmade.
        const QString path = dir.filePath(u"elsewhere-"_s + QString::number(&c - cases) + u"/Acme.csv"_s);
        c.make(path);
        EXPECT_FALSE(store.importCSV(path, &reason));
        EXPECT_FALSE(reason.isEmpty());
        // The console line names the file without its folder and ends with the reason the caller
        // received, so the two reports cannot drift apart.
        EXPECT_EQ(console.lines(), QStringList{u"InventoryStore: failed to import Acme.csv — "_s + reason});
        EXPECT_EQ(readFile(file(u"Acme.csv"_s)), earlier);
        EXPECT_EQ(store.inventories(), before);
        // Nothing was active before, and a failed import must not activate the client it was meant
        // for.
        EXPECT_EQ(store.activeClientID(), QString());
        EXPECT_EQ(test::folderEntries(folder), (QStringList{u"Acme.csv"_s, u"GENERIC.csv"_s}));
    }
}

TEST_F(InventoryImportTest, ACopyThatRunsOutOfSpaceLeavesTheEarlierFile)
{
    test::SmallDiskFolder disk(64);
    if (!disk.isValid())
        GTEST_SKIP() << "mounting a small file system needs root";
    const QByteArray earlier = kHeader + "\nBolt,4\n";
    ASSERT_TRUE(writeBytes(disk.filePath(u"Acme.csv"_s), earlier));
    InventoryStore store(disk.path());
    // One long line of 200 × 1024 bytes after the header. What it says does not matter, only that
    // it needs more space than the small disk has.
    const QByteArray big = kHeader + '\n' + QByteArray(200 * 1024, 'x') + '\n';

    test::ConsoleLines console;
    QString reason;
    EXPECT_FALSE(store.importCSV(source(u"Acme.csv"_s, big), &reason));
    // The writer's own tests check the wording; here it has to reach the line.
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(console.lines(), QStringList{u"InventoryStore: failed to import Acme.csv — "_s + reason});
    EXPECT_EQ(readFile(disk.filePath(u"Acme.csv"_s)), earlier);
    // The half-written copy must be gone as well. Left behind, it would go on using up the full
    // disk.
    EXPECT_EQ(test::folderEntries(disk.path()), (QStringList{u"Acme.csv"_s, u"GENERIC.csv"_s}));
}

TEST_F(InventoryImportTest, AFilesNameIsCleanedAsExportNamesAre)
{
    struct Case
    {
        QString fileName;
        QString client;
    };
    // Invisible and control characters are removed without a replacement, while a backslash, colon
    // or quote becomes a hyphen. Dots and spaces at the ends go too, so " .hidden " turns into
    // "hidden" and the result is not a hidden file that the listing would pass over.
    const Case cases[] = {
        // A direction override and mark would show "gnp.exe" as "exe.png".
        {u"\u202Egnp.exe\u200F.csv"_s, u"gnp.exe"_s},
        {u"Acme\u2028Rentals\u200B.csv"_s, u"AcmeRentals"_s},
        {u"tab\tname.csv"_s, u"tabname"_s},
        {u"back\\slash: \"Tour\".csv"_s, u"back-slash- -Tour-"_s},
        {u" .hidden .csv"_s, u"hidden"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.client.toStdString());
        QDir(folder).removeRecursively();
        InventoryStore store(folder);
        ASSERT_TRUE(store.importCSV(source(c.fileName, kHeader + "\nBolt,4\n")));
        QStringList files = test::folderEntries(folder);
        files.removeOne(u"GENERIC.csv"_s);
        // Checked on disk and not only in the list, since the listing cleans names too and would
        // hide a copy stored under the raw name.
        EXPECT_EQ(files, QStringList{c.client + u".csv"_s});
        ASSERT_NE(find(store, c.client), nullptr);
        EXPECT_EQ(find(store, c.client)->displayName, c.client);
        EXPECT_EQ(store.inventories().size(), 2u);
        EXPECT_EQ(store.activeClientID(), c.client);
    }
}

TEST_F(InventoryImportTest, NamesThatCannotBeAClientAreRefused)
{
    // GENERIC belongs to the program, in any case of letters. The check has to follow the
    // cleaning: the fourth name turns into GENERIC only once its invisible characters are gone.
    // The third and the last clean to nothing, which leaves no name for a client.
    const QString names[] = {u"GENERIC.csv"_s, u"generic.CSV"_s, u"...csv"_s, u"\u200FGENERIC\u202C.csv"_s,
                             u"\u202E.csv"_s};
    InventoryStore store(folder);
    store.setActiveClientID(QString());
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        // The content changes a generated item, so a copy that got through to GENERIC.csv would
        // show in the byte comparison below.
        const QString path = source(name, kHeader + "\nHD Projector,99\n");
        test::ConsoleLines console;
        QString reason;
        EXPECT_FALSE(store.importCSV(path, &reason));
        // The line carries the name as it was given, not the cleaned one.
        EXPECT_EQ(console.lines(), QStringList{u"InventoryStore: failed to import "_s + name + u" — "_s + reason});
        EXPECT_EQ(test::folderEntries(folder), QStringList{u"GENERIC.csv"_s});
        EXPECT_EQ(readFile(file(u"GENERIC.csv"_s)), genericReference());
        EXPECT_EQ(store.activeClientID(), QString());
    }
}

// ---- Locale ---------------------------------------------------------------------------------------

TEST(InventoryLocale, TheLocaleRunReallyUsesADecimalComma)
{
    // The same tests run again under LC_ALL=de_DE.UTF-8; there the files must not change.
    if (!test::isDecimalCommaRun())
        GTEST_SKIP() << "runs under LC_ALL=de_DE.UTF-8 only";
    // Without this check a run on a system that lacks the German locale could pass while still
    // using a decimal point, and the repeated tests would prove nothing.
    test::expectDecimalComma();
}

} // namespace
} // namespace vm
