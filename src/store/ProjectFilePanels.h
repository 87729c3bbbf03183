#pragma once
// The save and open panels the store asks for a project file's location. The window layer
// supplies dialogs; tests supply fixed answers.

#include <QString>

#include <optional>

namespace vm {

class ProjectFilePanels
{
public:
    virtual ~ProjectFilePanels() = default;

    // A modal save panel with the title and the proposed file name; no value when cancelled.
    virtual std::optional<QString> chooseSaveLocation(const QString &title, const QString &proposedFileName) = 0;
    // A modal open panel for one project file; no value when cancelled.
    virtual std::optional<QString> chooseOpenLocation(const QString &title) = 0;
};

} // namespace vm
