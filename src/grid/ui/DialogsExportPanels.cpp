/*
 * Answers the export code's questions and messages by forwarding them to the application's
 * dialogs, and runs the writing under the progress dialog.
 */
#include "grid/ui/DialogsExportPanels.h"

#include "app/Dialogs.h"
#include "grid/ui/ExportProgressDialog.h"

#include <QApplication>

namespace vm {

std::optional<QString> DialogsExportPanels::choosePngFile(const QString &title, const QString &proposedFileName)
{
    return m_dialogs.chooseSaveFile(
        {title, proposedFileName, QStringLiteral("PNG Image (*.png)"), QStringLiteral("png")});
}

std::optional<QString> DialogsExportPanels::chooseFolder(const QString &title)
{
    return m_dialogs.chooseFolder({title, QString(), QStringLiteral("Choose Folder")});
}

void DialogsExportPanels::warn(const QString &title, const QString &text, const QString &details)
{
    m_dialogs.warn(title, text, details);
}

void DialogsExportPanels::warnFailedFiles(const QString &title, const QString &text,
                                          const std::vector<FailedFile> &files)
{
    m_dialogs.warnFailedFiles(title, text, files);
}

void DialogsExportPanels::inform(const QString &title, const QString &text)
{
    m_dialogs.inform(title, text);
}

bool DialogsExportPanels::confirmLargeExport(const QString &title, const QString &text)
{
    // The wording of the confirming choice is fixed by kLargeExportConfirm, so callers supply only
    // the title and text.
    return m_dialogs.confirm(title, text, kLargeExportConfirm);
}

void DialogsExportPanels::runExport(const QString &title, ExportProgress &progress, const std::function<void()> &write)
{
    // Blocks until the writing has ended, so `progress` and `write` can be passed by reference.
    // With no active window the parent is null and the dialog has no owner.
    runWithProgressDialog(QApplication::activeWindow(), title, progress, write);
}

} // namespace vm
