#pragma once
// The questions and alerts of the grid exports: a save panel for a PNG file, a folder panel,
// and the alerts that say what could not be written. The application answers them with its
// dialogs (grid/ui/DialogsExportPanels.h); tests answer them from a script.

#include "store/WholeFileWriter.h"

#include <QString>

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
};

} // namespace vm
