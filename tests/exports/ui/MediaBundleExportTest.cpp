// The media bundle written for real into a temporary folder: the folder panel is answered by a
// script, everything else is real (store, builders, folders, files, the PDF, the deferred
// alerts), and the guide is read back by poppler's tools.

#include "app/AppTestSupport.h"
#include "exports/DesignFixtures.h"

#include "exports/AfterEffectsScript.h"
#include "exports/SvgTemplates.h"
#include "exports/ui/ExportCommands.h"
#include "mediaguide/AppIconImage.h"
#include "mediaguide/MediaGuidePDF.h"
#include "store/ProjectStore.h"
#include "support/FileSystemFixtures.h"
#include "support/PdfFileChecks.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <set>

#include <memory>

namespace vm::test {
namespace {

const QString kProject = QStringLiteral("Show: Main/Side");
const QString kBase = QStringLiteral("Show MainSide");

// The guide as poppler reads it: letter pages, the cover with the bundle's version, the
// sections in order, each from a new page, and the running footer on the cover and on the
// last page of each section only.
void expectGuide(const QString &path, int version)
{
    SCOPED_TRACE(path.toStdString());
    const std::vector<QSizeF> sizes = pdfPageSizes(path);
    ASSERT_GE(sizes.size(), 6u) << "a cover and five sections, each from a new page";
    for (const QSizeF &size : sizes)
        EXPECT_EQ(size, QSizeF(612, 792));
    const int pages = static_cast<int>(sizes.size());
    std::vector<QString> texts(1);
    for (int page = 1; page <= pages; ++page)
        texts.push_back(pdfPageText(path, page));
    EXPECT_TRUE(texts[1].contains(QRegularExpression(QStringLiteral("MEDIA GUIDE\\s+v%1\\b").arg(version))));
    const QStringList sections{QStringLiteral("SCREEN LAYOUT"), QStringLiteral("AFTER EFFECTS / MOTION GRAPHICS"),
                               QStringLiteral(u"STILLS — PHOTOSHOP & ILLUSTRATOR"),
                               QStringLiteral("MILLUMIN PLAYBACK"), QStringLiteral("DESIGN GUIDELINES")};
    expectTextsInOrder(pdfDocumentText(path, pages), QStringList{QStringLiteral("MEDIA GUIDE")} + sections);

    const QRegularExpression footer(QStringLiteral(u"MEDIA GUIDE\\s+•\\s+Show: Main/Side"));
    std::vector<int> footed;
    for (int page = 1; page <= pages; ++page) {
        if (texts[page].contains(footer))
            footed.push_back(page);
    }
    ASSERT_EQ(footed.size(), 6u) << "the cover and five sections";
    EXPECT_EQ(footed.front(), 1);
    EXPECT_EQ(footed.back(), pages);
    // A section starts on the page after a footer.
    for (const QString &heading : sections) {
        const auto first = std::find_if(texts.begin() + 1, texts.end(), [&](const QString &t) { return t.contains(heading); });
        ASSERT_NE(first, texts.end()) << heading.toStdString();
        const int page = static_cast<int>(first - texts.begin());
        EXPECT_TRUE(std::find(footed.begin(), footed.end(), page - 1) != footed.end()) << heading.toStdString();
    }
}

// The mean colour of a square of an image.
QColor meanColor(const QImage &image, const QRect &square)
{
    double r = 0, g = 0, b = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            r += c.red();
            g += c.green();
            b += c.blue();
        }
    }
    const double n = double(square.width()) * square.height();
    return QColor(int(r / n), int(g / n), int(b / n));
}

// The footer of the guide's cover ends in the program's own icon, as it ships with it: drawn
// 16 points square at the right margin, over the cover's dark page.
void expectApplicationIconInFooter(const QString &guide, const QColor &page)
{
    const std::optional<QImage> &icon = applicationIconImage();
    ASSERT_TRUE(icon.has_value() && !icon->isNull());
    QImage expected(32, 32, QImage::Format_ARGB32_Premultiplied);
    expected.fill(page);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(0, 0, 32, 32), *icon);
    }
    const QTemporaryDir shots;
    // 2 pixels a point: the icon covers x 556 to 572 and top 768 to 784.
    const QImage cover = pdfPageImage(guide, 1, 144, shots.filePath(QStringLiteral("cover")));
    ASSERT_FALSE(cover.isNull());
    const QColor seen = meanColor(cover, QRect(1112 + 8, 1536 + 8, 16, 16));
    const QColor wanted = meanColor(expected, QRect(8, 8, 16, 16));
    EXPECT_NEAR(seen.red(), wanted.red(), 24);
    EXPECT_NEAR(seen.green(), wanted.green(), 24);
    EXPECT_NEAR(seen.blue(), wanted.blue(), 24);
}

class MediaBundleExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clearSettings();
        ASSERT_TRUE(destination.isValid() && projectDir.isValid());
        controller = std::make_unique<AppController>(dialogs);
        store().newProject();
        store().setProjectName(kProject);
        store().setWalls(mixedGroup());
        markSaved();
    }
    void TearDown() override
    {
        controller.reset();
        clearSettings();
    }
    ProjectStore &store() { return controller->store(); }
    void markSaved() { ASSERT_TRUE(store().saveProject(projectDir.filePath(QStringLiteral("show.ledproject")))); }

    // Exports as the options sheet's Export does, then lets the deferred alerts show.
    void exportBundle(ContentLayoutExportMode layout = ContentLayoutExportMode::perScreen, bool gapNote = true)
    {
        exportMediaGuidePackage({store(), dialogs}, gapNote, layout);
        alertsRightAfter = alerts();
        ASSERT_TRUE(waitUntilIdle());
    }
    size_t alerts() const { return dialogs.warnings.size() + dialogs.failedFilesWarnings.size(); }
    QString bundle(const QString &name) const { return QDir(destination.path()).filePath(name); }
    // Every file under the folder, by its path inside it, sorted.
    static QStringList tree(const QString &folder)
    {
        QStringList files;
        for (QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            files << QDir(folder).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    static QStringList bundleTree(const QString &base, ContentLayoutExportMode layout)
    {
        QStringList files{base + QStringLiteral("_AE.jsx"), base + QStringLiteral("_media_guide.pdf"), QStringLiteral("SVG")};
        for (const TextFile &file : buildSVGTemplates(mixedGroup(), kProject, layout))
            files << QStringLiteral("SVG/") + file.name;
        files.sort();
        return files;
    }
    // The one "Some exports failed" alert's lines.
    QStringList failureLines() const
    {
        if (dialogs.warnings.size() != 1 || dialogs.warnings[0].first != QStringLiteral("Some exports failed"))
            return {};
        return dialogs.warnings[0].second.split(QLatin1Char('\n'));
    }

    FakeDialogs dialogs;
    std::unique_ptr<AppController> controller;
    QTemporaryDir destination;
    QTemporaryDir projectDir;
    size_t alertsRightAfter = 0;
};

TEST_F(MediaBundleExportTest, TheFirstAndSecondBundlesAreWholeFoldersThatOpen)
{
    dialogs.folderAnswer = destination.path();
    exportBundle();

    ASSERT_EQ(dialogs.folderQuestions.size(), 1u);
    EXPECT_EQ(dialogs.folderQuestions[0].title, QStringLiteral("Choose Export Destination"));
    EXPECT_EQ(dialogs.folderQuestions[0].message,
              QStringLiteral("A folder named \"Show MainSide\" will be created at the chosen location."));
    EXPECT_EQ(dialogs.folderQuestions[0].confirmLabel, QStringLiteral("Export Here"));
    EXPECT_EQ(tree(destination.path()).filter(QRegularExpression(QStringLiteral("^[^/]*$"))), QStringList{kBase});
    EXPECT_EQ(tree(bundle(kBase)), bundleTree(kBase, ContentLayoutExportMode::perScreen));
    EXPECT_EQ(store().mediaGuideVersion(), 1);
    EXPECT_TRUE(store().isDirty());
    EXPECT_EQ(dialogs.revealedPaths, std::vector<QString>{bundle(kBase)});
    EXPECT_EQ(alerts(), 0u);

    // The texts are the builders' for the project name as stored.
    for (const TextFile &file : buildSVGTemplates(mixedGroup(), kProject, ContentLayoutExportMode::perScreen))
        EXPECT_EQ(readFile(bundle(kBase + QStringLiteral("/SVG/") + file.name)), file.text.toUtf8()) << file.name.toStdString();
    EXPECT_EQ(readFile(bundle(kBase + QStringLiteral("/Show MainSide_AE.jsx"))),
              buildAfterEffectsScript(mixedGroup(), kProject).toUtf8());
    const QString guide = bundle(kBase + QStringLiteral("/Show MainSide_media_guide.pdf"));
    expectGuide(guide, 1);
    expectApplicationIconInFooter(guide, mediaGuideTheme(store().selectedLogoImageData()).darkBgCG);
    // The second bundle goes into a folder of its own, in the layout asked for; the first stays.
    const QByteArray firstGuide = readFile(guide);
    markSaved();
    exportBundle(ContentLayoutExportMode::fullRaster);
    EXPECT_EQ(dialogs.folderQuestions.back().message,
              QStringLiteral("A folder named \"Show MainSide_v2\" will be created at the chosen location."));
    EXPECT_EQ(tree(bundle(kBase + QStringLiteral("_v2"))), bundleTree(kBase, ContentLayoutExportMode::fullRaster));
    expectGuide(bundle(kBase + QStringLiteral("_v2/Show MainSide_media_guide.pdf")), 2);
    EXPECT_EQ(readFile(guide), firstGuide);
    EXPECT_EQ(store().mediaGuideVersion(), 2);
    EXPECT_TRUE(store().isDirty());
    EXPECT_EQ(dialogs.revealedPaths.back(), bundle(kBase + QStringLiteral("_v2")));
    EXPECT_EQ(alerts(), 0u);
}

// A script After Effects would stop halfway is left out; the templates and the guide are still
// written, and the alert says why the script is missing.
TEST_F(MediaBundleExportTest, AScriptBeyondAfterEffectsLimitsIsLeftOutAndSaidSo)
{
    const QUuid group = QUuid::fromString(QStringLiteral("{6f1c2a9e-4444-4c3b-9d7e-000000000002}"));
    const auto member = [&](const char *name, int64_t col) {
        return makeScreen(10, 10).withCustomPanels(1600, 100).named(QLatin1String(name)).inGroup(group).with([&](ScreenWall &w) {
            w.groupName = QStringLiteral("Stage");
            w.groupPanelCol = col;
        });
    };
    store().setWalls({member("A", 0), member("B", 16000)});
    markSaved();
    dialogs.folderAnswer = destination.path();
    exportBundle();

    EXPECT_FALSE(QFile::exists(bundle(kBase + QStringLiteral("/Show MainSide_AE.jsx"))));
    EXPECT_TRUE(QFile::exists(bundle(kBase + QStringLiteral("/Show MainSide_media_guide.pdf"))));
    EXPECT_TRUE(QFile::exists(bundle(kBase + QStringLiteral("/SVG/Show MainSide_Surfaces.svg"))));
    EXPECT_EQ(failureLines(),
              QStringList{QStringLiteral("JSX: ") + compositionLimitMessage({QStringLiteral("Stage_design"), 32000, 1000})});
    EXPECT_TRUE(dialogs.revealedPaths.empty());
}

TEST_F(MediaBundleExportTest, ACancelledPanelOrNoActiveScreenChangesNothing)
{
    dialogs.folderAnswer.reset();
    exportBundle();
    EXPECT_EQ(dialogs.folderQuestions.size(), 1u);
    dialogs.folderAnswer = QString();
    exportBundle();
    EXPECT_EQ(dialogs.folderQuestions.size(), 2u);

    store().setWalls({makeScreen(0, 4), makeScreen(3, 0)});
    markSaved();
    dialogs.folderAnswer = destination.path();
    exportBundle();
    EXPECT_EQ(dialogs.folderQuestions.size(), 2u) << "no panel without an active screen";

    EXPECT_EQ(store().mediaGuideVersion(), 0);
    EXPECT_FALSE(store().isDirty());
    EXPECT_TRUE(QDir(destination.path()).isEmpty());
    EXPECT_TRUE(dialogs.revealedPaths.empty());
    EXPECT_EQ(alerts(), 0u);
}

TEST_F(MediaBundleExportTest, AnUnwritableDestinationIsOneExportFailedAlert)
{
    ReadOnlyFolder readOnly;
    if (!readOnly.isValid())
        GTEST_SKIP() << "no folder here refuses new files";
    dialogs.folderAnswer = readOnly.path();
    exportBundle();
    EXPECT_EQ(alertsRightAfter, 0u) << "the alert waits for the event loop";
    ASSERT_EQ(dialogs.warnings.size(), 1u);
    EXPECT_EQ(dialogs.warnings[0].first, QStringLiteral("Export Failed"));
    const QString reason = dialogs.warnings[0].second.section(QLatin1Char('\n'), 1);
    EXPECT_EQ(dialogs.warnings[0].second, QStringLiteral("Could not create folder:\n") + reason);
    EXPECT_TRUE(reason == systemErrorText(EACCES) || reason == systemErrorText(EROFS)) << reason.toStdString();
    EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
    EXPECT_TRUE(dialogs.revealedPaths.empty());
    EXPECT_EQ(store().mediaGuideVersion(), 1) << "the version stays raised";
    EXPECT_TRUE(store().isDirty());
}

// Something that is no file (or no folder) stands where a part of the bundle goes.
// A crew's show of two screens combined as "Main", exported "Per Screen / Group": the guide
// sends the designer to exactly the compositions the bundle's own script makes to design in,
// by the names the script gives them, and to none it does not make.
TEST_F(MediaBundleExportTest, TheGuideNamesTheDesignCompositionsTheScriptMakes)
{
    const QString path = projectDir.filePath(QStringLiteral("crew.ledproject"));
    ASSERT_TRUE(QFile::copy(reproPath(QStringLiteral("crew-show-media-guide-names-comps-the-script-does-not-make.ledproject")),
                            path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(store().openProject(path));
    dialogs.folderAnswer = destination.path();
    exportBundle(ContentLayoutExportMode::perScreen);
    ASSERT_EQ(alerts(), 0u);

    const QStringList folders = QDir(destination.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_EQ(folders.size(), 1);
    const QDir folder(bundle(folders.front()));
    const QStringList scripts = folder.entryList({QStringLiteral("*_AE.jsx")}, QDir::Files);
    const QStringList guides = folder.entryList({QStringLiteral("*_media_guide.pdf")}, QDir::Files);
    ASSERT_EQ(scripts.size(), 1);
    ASSERT_EQ(guides.size(), 1);

    std::set<QString> made;
    const QString script = QString::fromUtf8(readFile(folder.filePath(scripts.front())));
    const QRegularExpression designName(QStringLiteral("var designName = \"([^\"\\\\]*)\";"));
    for (auto it = designName.globalMatch(script); it.hasNext();)
        made.insert(it.next().captured(1));
    ASSERT_TRUE(made.count(QStringLiteral("Main_design"))) << script.left(2000).toStdString();

    const QString guide = folder.filePath(guides.front());
    const QString text = pdfDocumentText(guide, int(pdfPageSizes(guide).size()));
    std::set<QString> named;
    const QRegularExpression compositionName(QStringLiteral("([A-Za-z0-9_]+_design)\\b"));
    for (auto it = compositionName.globalMatch(text); it.hasNext();)
        named.insert(it.next().captured(1));
    EXPECT_EQ(named, made);
    // Step 3 lists each one with the size the script gives it.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral(u"•\\s+Main_design:\\s+\\d+×\\d+ px"))));
    // No pattern that names a composition per member of a group.
    EXPECT_FALSE(text.contains(QStringLiteral("[GroupName]_[ScreenName]_design")));
    EXPECT_TRUE(text.contains(QStringLiteral("[GroupName]_design")));
}

TEST_F(MediaBundleExportTest, EveryFailedWriteIsOneLineOfOneAlertAndTheFolderStaysClosed)
{
    const QString svg = kBase + QStringLiteral("/SVG");
    const QString jsx = kBase + QStringLiteral("/Show MainSide_AE.jsx");
    const QString pdf = kBase + QStringLiteral("/Show MainSide_media_guide.pdf");
    const QStringList svgNames = [] {
        QStringList names;
        for (const TextFile &file : buildSVGTemplates(mixedGroup(), kProject, ContentLayoutExportMode::perScreen))
            names << file.name;
        return names;
    }();
    const struct
    {
        const char *name;
        QStringList folders; // made where a file goes
        QString file;        // made where the SVG folder goes
        QStringList prefixes;
    } cases[] = {
        {"an SVG file", {svg + QStringLiteral("/Floor.svg")}, {}, {QStringLiteral("SVG/Floor.svg: ")}},
        {"the script", {jsx}, {}, {QStringLiteral("JSX: ")}},
        {"the guide", {pdf}, {}, {QStringLiteral("PDF: ")}},
        {"all of them", {jsx, pdf}, svg,
         [&] {
             QStringList lines{QStringLiteral("SVG folder: ")};
             for (const QString &name : svgNames)
                 lines << QStringLiteral("SVG/") + name + QStringLiteral(": ");
             return lines << QStringLiteral("JSX: ") << QStringLiteral("PDF: ");
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(bundle(kBase)).removeRecursively();
        for (const QString &folder : c.folders)
            ASSERT_TRUE(QDir().mkpath(bundle(folder)));
        if (!c.file.isEmpty()) {
            QFile blocker(bundle(c.file));
            ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        }
        // Each round writes the first bundle again.
        store().setMediaGuideVersion(0);
        dialogs.warnings.clear();
        dialogs.revealedPaths.clear();
        dialogs.folderAnswer = destination.path();
        exportBundle();

        EXPECT_EQ(alertsRightAfter, 0u);
        const QStringList lines = failureLines();
        ASSERT_EQ(lines.size(), c.prefixes.size()) << dialogs.warnings.size();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            EXPECT_TRUE(lines[i].startsWith(c.prefixes[i])) << lines[i].toStdString();
            EXPECT_GT(lines[i].size(), c.prefixes[i].size()) << "each line gives its reason";
        }
        EXPECT_TRUE(dialogs.failedFilesWarnings.empty());
        EXPECT_TRUE(dialogs.revealedPaths.empty());
        // What could be written was written.
        EXPECT_EQ(QFileInfo(bundle(pdf)).isFile(), !c.folders.contains(pdf));
        EXPECT_EQ(QFileInfo(bundle(jsx)).isFile(), !c.folders.contains(jsx));
    }
}

// The guide goes through the whole-file writer: one that cannot be finished leaves the earlier
// guide as it was and no partial file.
TEST_F(MediaBundleExportTest, AGuideThatDoesNotFitLeavesTheEarlierOneWhole)
{
    // The SVG files and script of this project take a few pages of the disk; the guide many more.
    SmallDiskFolder disk(64);
    if (!disk.isValid())
        GTEST_SKIP() << "no small file system can be mounted here";
    const QString folder = disk.filePath(kBase);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString guide = folder + QStringLiteral("/Show MainSide_media_guide.pdf");
    {
        QFile earlier(guide);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("%PDF earlier guide");
    }
    dialogs.folderAnswer = disk.path();
    exportBundle();
    const QStringList lines = failureLines();
    ASSERT_EQ(lines, QStringList{QStringLiteral("PDF: ") + systemErrorText(ENOSPC)}) << dialogs.warnings.size();
    EXPECT_EQ(readFile(guide), QByteArray("%PDF earlier guide"));
    EXPECT_EQ(tree(folder), bundleTree(kBase, ContentLayoutExportMode::perScreen));
    EXPECT_TRUE(dialogs.revealedPaths.empty());
}

// A name of nothing but punctuation gives the "project" base, never the chosen folder itself.
TEST_F(MediaBundleExportTest, ANameWithoutLettersOrDigitsNamesTheBundleProject)
{
    store().setProjectName(QStringLiteral("!!! ???"));
    QFile mine(bundle(QStringLiteral("notes.txt")));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("mine");
    mine.close();
    dialogs.folderAnswer = destination.path();
    exportBundle();
    EXPECT_EQ(dialogs.folderQuestions[0].message,
              QStringLiteral("A folder named \"project\" will be created at the chosen location."));
    EXPECT_EQ(QDir(destination.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name),
              (QStringList{QStringLiteral("notes.txt"), QStringLiteral("project")}));
    EXPECT_TRUE(QFileInfo(bundle(QStringLiteral("project/project_AE.jsx"))).isFile());
    EXPECT_TRUE(QFileInfo(bundle(QStringLiteral("project/project_media_guide.pdf"))).isFile());
    EXPECT_TRUE(QFileInfo(bundle(QStringLiteral("project/SVG"))).isDir());
    EXPECT_EQ(readFile(bundle(QStringLiteral("notes.txt"))), QByteArray("mine"));
    EXPECT_EQ(alerts(), 0u);

    store().setMediaGuideVersion(1);
    exportBundle();
    EXPECT_TRUE(QFileInfo(bundle(QStringLiteral("project_v2/project_media_guide.pdf"))).isFile());
}

} // namespace
} // namespace vm::test
