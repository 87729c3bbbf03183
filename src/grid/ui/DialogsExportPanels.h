#pragma once
// The grid exports' panels and alerts answered by the application's dialogs.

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

private:
    Dialogs &m_dialogs;
};

} // namespace vm
