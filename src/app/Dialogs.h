#pragma once
// Every modal question the shell asks goes through this interface, so tests can answer it:
// alerts, the save question, the rename sheet, and the save, open and folder panels (the store's
// project panels among them); and the file browser an export opens. WidgetDialogs is the real one.

#include "store/ProjectFilePanels.h"
#include "store/WholeFileWriter.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

namespace vm {

enum class SaveChangesAnswer { save, dontSave, cancel };

// What would drop the unsaved changes; it ends the question.
enum class UnsavedChangesAction { close, newProject, openProject, startTour };

// "Save "<name>" before closing?" (closing and quitting), "… before starting a new project?",
// "… before opening another project?", "… before the tour starts a new project?" — the name
// between two plain double quotes, unescaped.
QString saveChangesMessage(const QString &projectName, UnsavedChangesAction action = UnsavedChangesAction::close);
inline const QString kSaveChangesInformativeText = QStringLiteral("Your changes will be lost if you don't save them.");

// What a file panel is for, which sets the folder it starts in.
enum class PanelPurpose { projectFile, exportFiles, importFile };

// A save panel for one kind of file.
struct SavePanelRequest
{
    QString title;
    QString proposedFileName;
    // "PNG Image (*.png)"; empty: any file.
    QString nameFilter;
    // Appended when the chosen name has no extension ("png"); empty: nothing.
    QString defaultSuffix;
    // The folder the panel opens in; empty: the one Dialogs picks for the purpose.
    QString startFolder = {};
    PanelPurpose purpose = PanelPurpose::exportFiles;
};

// An open panel for one existing file.
struct OpenPanelRequest
{
    QString title;
    // Shown in the panel; empty: none.
    QString message;
    // "CSV File (*.csv *.CSV)"; empty: any file.
    QString nameFilter;
    // The folder the panel opens in; empty: the one Dialogs picks for the purpose.
    QString startFolder = {};
    PanelPurpose purpose = PanelPurpose::importFile;

    bool operator==(const OpenPanelRequest &) const = default;
};

// A panel choosing the folder an export is written into.
struct FolderPanelRequest
{
    QString title;
    // Shown above the folders: what will happen there; empty: nothing.
    QString message;
    // The confirm button; empty: the panel's own.
    QString confirmLabel;
    // The folder the panel opens in; empty: the one Dialogs picks (a folder for exports).
    QString startFolder = {};
};

// "<name> — <reason>", one line per file.
QString failedFilesDetails(const std::vector<FailedFile> &files);

// Every file panel opens in the folder of the project's file when it has one, else in the
// user's home; the panels of exports open in the folder last chosen for an export in this run.
class Dialogs : public ProjectFilePanels
{
public:
    // Warning alert: saveChangesMessage, kSaveChangesInformativeText; "Save" (default),
    // "Don't Save", "Cancel".
    virtual SaveChangesAnswer askSaveChanges(const QString &projectName, UnsavedChangesAction action) = 0;
    // Warning alert with a destructive confirm button and "Cancel"; true when confirmed.
    virtual bool confirm(const QString &title, const QString &text, const QString &confirmLabel) = 0;
    // Warning alert with "OK"; the store's alertRequested lands here. Details, when given,
    // are shown below the text (which file, and why).
    virtual void warn(const QString &title, const QString &text, const QString &details = QString()) = 0;
    // Information alert with "OK": something went as asked, and what to do next.
    virtual void inform(const QString &title, const QString &text) = 0;
    // Warning alert listing the files that failed, each with its reason.
    virtual void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) = 0;
    // The one-field rename sheet, pre-filled with current; no value when cancelled.
    virtual std::optional<QString> askName(const QString &title, const QString &current) = 0;
    // Shows the path in the file browser: a folder opened, a file in the folder that holds it.
    // Returns at once.
    virtual void revealInFileBrowser(const QString &path) = 0;

    // A modal save panel; the chosen path, or no value when cancelled.
    std::optional<QString> chooseSaveFile(SavePanelRequest request);
    // A modal panel choosing an existing folder (new folders can be made in it) for an
    // export; no value when cancelled.
    std::optional<QString> chooseFolder(FolderPanelRequest request);
    // A modal open panel for one existing file, no folder; no value when cancelled.
    std::optional<QString> chooseOpenFile(OpenPanelRequest request);
    // The project's save and open panels are the save and open panels for project files.
    std::optional<QString> chooseSaveLocation(const QString &title, const QString &proposedFileName) final;
    std::optional<QString> chooseOpenLocation(const QString &title) final;

    // The folder of the open project's file, asked each time a panel opens; empty while the
    // project has none. Without a source, no project has a folder.
    void setProjectFolderSource(std::function<QString()> source) { m_projectFolder = std::move(source); }
    // The folder a panel for that purpose starts in.
    QString startFolder(PanelPurpose purpose) const;

protected:
    // The panels themselves, with the start folder filled in.
    virtual std::optional<QString> runSavePanel(const SavePanelRequest &request) = 0;
    virtual std::optional<QString> runFolderPanel(const FolderPanelRequest &request) = 0;
    virtual std::optional<QString> runOpenPanel(const OpenPanelRequest &request) = 0;

private:
    std::function<QString()> m_projectFolder;
    // The folder of the last export chosen in this run; empty before the first.
    QString m_lastExportFolder;
};

// QMessageBox, QFileDialog and the rename sheet, modal over the window that asks (an open
// sheet, else the active window), or over the given window when none is active. Every text is
// shown as plain text; an alert is wide enough for its whole title.
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    SaveChangesAnswer askSaveChanges(const QString &projectName, UnsavedChangesAction action) override;
    bool confirm(const QString &title, const QString &text, const QString &confirmLabel) override;
    void warn(const QString &title, const QString &text, const QString &details = QString()) override;
    void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) override;
    void inform(const QString &title, const QString &text) override;
    std::optional<QString> askName(const QString &title, const QString &current) override;
    void revealInFileBrowser(const QString &path) override;
    // The file is read on a thread of its own, as an export is written; past a moment, or
    // before a large project is put in place, a dialog says "Opening “Show.ledproject”…" until
    // the project is in the window.
    void runOpening(const QString &fileName, const std::function<bool()> &read,
                    const std::function<void()> &apply) override;

protected:
    std::optional<QString> runSavePanel(const SavePanelRequest &request) override;
    std::optional<QString> runFolderPanel(const FolderPanelRequest &request) override;
    std::optional<QString> runOpenPanel(const OpenPanelRequest &request) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace vm
