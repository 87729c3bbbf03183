#pragma once
// The grid exports' panels and alerts answered by the application's dialogs; the writing run
// under the export progress dialog.

#include "grid/ExportPanels.h"

namespace vm {

class Dialogs;

class DialogsExportPanels : public ExportPanels
{
public:
    explicit DialogsExportPanels(Dialogs &dialogs) : m_dialogs(dialogs) {}

    std::optional<QString> choosePngFile(const QString &title, const QString &proposedFileName) override;
    std::optional<QString> chooseFolder(const QString &title) override;
    void warn(const QString &title, const QString &text, const QString &details) override;
    void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) override;
    void inform(const QString &title, const QString &text) override;
    bool confirmLargeExport(const QString &title, const QString &text) override;
    // On a thread of its own under the progress dialog (ExportProgressDialog.h), over the active window.
    void runExport(const QString &title, ExportProgress &progress, const std::function<void()> &write) override;

private:
    Dialogs &m_dialogs;
};

} // namespace vm
