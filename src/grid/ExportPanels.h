#pragma once
// The questions and alerts of the grid exports: a save panel for a PNG file, a folder panel,
// the question before a large export, the alerts that say what could not be written or how
// far a stopped export got, and the running of the writing itself, which the application does
// off the window's thread with a progress dialog. The application answers them with its
// dialogs (grid/ui/DialogsExportPanels.h); tests answer them from a script.

#include "grid/ExportProgress.h"
#include "store/WholeFileWriter.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace vm {

class ExportPanels
{
public:
    virtual ~ExportPanels() = default;

    // A save panel for PNG files titled `title`, proposing the name; the chosen path, or none
    // when cancelled.
    virtual std::optional<QString> choosePngFile(const QString &title, const QString &proposedFileName) = 0;
    // A panel choosing (or creating) a folder, titled `title`, prompt "Choose Folder"; none when
    // cancelled.
    virtual std::optional<QString> chooseFolder(const QString &title) = 0;
    // A warning alert; details, when given, below the text.
    virtual void warn(const QString &title, const QString &text, const QString &details) = 0;
    // A warning alert listing each file that failed with its reason.
    virtual void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) = 0;
    // An information alert.
    virtual void inform(const QString &title, const QString &text) = 0;
    // A question with kLargeExportConfirm and "Cancel"; true to go on.
    virtual bool confirmLargeExport(const QString &title, const QString &text) = 0;
    // Runs the writing, which reads nothing but what it holds and reports to `progress`, and
    // returns once it has ended. It may run on another thread while the user watches and asks
    // to stop through `progress`.
    virtual void runExport(const QString &title, ExportProgress &progress, const std::function<void()> &write) = 0;
};

} // namespace vm
