// The import panel and the desktop's default application and file manager for inventory files.

#include "app/AppTestSupport.h"
#include "inventory/InventoryCsv.h"
#include "inventory/InventoryStore.h"
#include "inventory/ui/InventoryCommands.h"

#include "inventory/InventoryTestSupport.h"
#include "support/OpenedUrls.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

namespace vm {
namespace {

using namespace Qt::Literals::StringLiterals;

// Each test gets a new store on a temporary folder, and dialogs that record what they are asked
// and give prepared answers. The members are destroyed in reverse order, so the store is gone
// before the temporary folder is removed.
class InventoryCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        test::clearSettings();
        ASSERT_TRUE(dir.isValid());
        folder = dir.filePath(u"Inventories"_s);
        store = std::make_unique<InventoryStore>(folder);
    }
    QString write(const QString &path, const QByteArray &bytes)
    {
        // Opening a file for writing does not create its folders, so they are made first. The file
        // is closed when the function returns, which makes its bytes readable for the store, and
        // the returned path can be handed straight to a dialog answer.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        return path;
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<InventoryStore> store;
    test::FakeDialogs dialogs;
};

TEST_F(InventoryCommandsTest, TheImportPanelAsksForOneCsvFile)
{
    // No answer has been set on the fake dialogs yet, so this first call stands for a cancelled
    // panel.
    presentImportPanel(*store, dialogs);
    ASSERT_EQ(dialogs.openFilePanels.size(), 1u);
    EXPECT_EQ(dialogs.openFilePanels.front(),
              (OpenPanelRequest{u"Import Client Inventory"_s,
                                u"Select a CSV file. The filename (without .csv) becomes the client name."_s,
                                u"CSV File (*.csv *.CSV)"_s, QDir::homePath()}));
    // Cancelled: nothing changes.
    EXPECT_EQ(test::folderEntries(folder), QStringList{u"GENERIC.csv"_s});
    EXPECT_EQ(store->activeClientID(), QString());
    EXPECT_TRUE(dialogs.warnings.empty());

    // The chosen file lies outside the store's folder. Importing copies its bytes unchanged to
    // that folder and makes the file name without its extension, "Acme", the active client.
    dialogs.openFileAnswer = write(dir.filePath(u"elsewhere/Acme.csv"_s), "Canonical Name\nBolt,2\n");
    presentImportPanel(*store, dialogs);
    EXPECT_EQ(store->activeClientID(), u"Acme"_s);
    EXPECT_EQ(test::readFile(folder + u"/Acme.csv"_s), QByteArray("Canonical Name\nBolt,2\n"));
    EXPECT_TRUE(dialogs.warnings.empty());
}

TEST_F(InventoryCommandsTest, AFailedImportIsShownAndPrinted)
{
    QByteArray tooMany = "Canonical Name\n";
    // The loop includes the limit itself, so it writes one item more than is allowed.
    for (qsizetype i = 0; i <= kMaxInventoryItems; ++i)
        tooMany += "Item " + QByteArray::number(i) + ",1\n";
    // The default bytes are a valid inventory. A case that keeps them must therefore fail for its
    // name, its absence or its size, and not for its contents.
    struct Case
    {
        QString fileName;
        bool exists;
        // Bytes of nothing after the lines, in a sparse file: quick to make, never read.
        qint64 padding = 0;
        QString reason; // when the reason is known
        QByteArray bytes = "Canonical Name\nBolt,2\n";
    };
    // The first name differs from the store's own GENERIC.csv in case alone. The huge file exceeds
    // the limit by its few real lines, since the padding is already the full limit. In the last
    // one the byte e4 followed by a plain letter is not valid UTF-8.
    const Case cases[] = {
        {u"generic.csv"_s, true, 0, QString()},
        {u"Gone.csv"_s, false, 0, QString()},
        {u"Huge.csv"_s, true, kMaxInventoryFileBytes, inventoryFileTooLargeReason()},
        {u"Many.csv"_s, true, 0, inventoryHasTooManyItemsReason(), tooMany},
        {u"Latin1.csv"_s, true, 0, u"The file is not UTF-8 text."_s, "Canonical Name\nSt\xe4nder,2\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fileName.toStdString());
        dialogs.warnings.clear();
        dialogs.warningDetails.clear();
        const QString source = dir.filePath(u"elsewhere/"_s + c.fileName);
        if (c.exists) {
            write(source, c.bytes);
            QFile file(source);
            // Growing the file adds the padding after the lines already written; with a padding of
            // 0 the size stays as it is.
            ASSERT_TRUE(file.resize(file.size() + c.padding));
        }
        dialogs.openFileAnswer = source;

        // Made anew for each case and just before the import, so the lines compared below are
        // those of this import.
        test::ConsoleLines console;
        presentImportPanel(*store, dialogs);
        ASSERT_EQ(dialogs.warnings.size(), 1u);
        EXPECT_EQ(dialogs.warnings.front(),
                  std::make_pair(u"Could not import inventory"_s, u"“"_s + c.fileName + u"” could not be imported."_s));
        const QString reason = dialogs.warningDetails.front();
        // Where the table gives no reason, the test asks just that some reason is shown, as its
        // wording may come from the system.
        EXPECT_FALSE(reason.isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(reason, c.reason);
        }
        EXPECT_EQ(console.lines(), QStringList{u"InventoryStore: failed to import "_s + c.fileName + u" — "_s + reason});
        // A refused import leaves no partial copy in the folder and does not change the active
        // client.
        EXPECT_EQ(store->activeClientID(), QString());
        EXPECT_EQ(test::folderEntries(folder), QStringList{u"GENERIC.csv"_s});
    }
}

TEST_F(InventoryCommandsTest, OpenAndRevealUseTheListedFile)
{
    // The upper-case extension matters: the client id is "Zed", and a path built from the id with
    // ".csv" would miss this file. The listed file's own path must be used.
    const QString zed = write(folder + u"/Zed.CSV"_s, "Canonical Name\n");
    store->reload();
    test::OpenedUrls opened;
    // The real dialogs are used here, so revealing a file ends in a request to open a URL, which
    // the recorder above takes.
    WidgetDialogs desktop;

    openInventoryFile(*store, u"Zed"_s);
    revealInventoryFile(*store, desktop, u"Zed"_s);
    // A client without a file yet: its would-be file, in the same folder.
    openInventoryFile(*store, u"New Client"_s);
    // Ids that are no file name of the folder open nothing.
    for (const QString &id : {u"../Zed"_s, u""_s, u".."_s}) {
        openInventoryFile(*store, id);
        revealInventoryFile(*store, desktop, id);
    }
    // The exact list also proves the refusals: three URLs for the three valid calls, and none from
    // the ids with dots or the empty id. Revealing Zed opens its folder.
    EXPECT_EQ(opened.urls, (QList<QUrl>{QUrl::fromLocalFile(zed), QUrl::fromLocalFile(folder),
                                        QUrl::fromLocalFile(folder + u"/New Client.csv"_s)}));
}

} // namespace
} // namespace vm
