#pragma once
// The save and open panels the store asks for a project file's location. The window layer
// supplies dialogs; tests supply fixed answers.

#include <QString>

#include <functional>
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
    // Opens the project file `fileName` in two steps: `read` reads and decodes it, touching
    // nothing but what it holds, and may run on another thread; `apply` then puts it in the
    // store, on the calling thread. A large file takes seconds: the window shows meanwhile that
    // it is opening. `read` answers whether putting what it read in place may take long too (a
    // project of many panels), which the window cannot know before it is done. Here both just
    // run.
    virtual void runOpening(const QString &fileName, const std::function<bool()> &read,
                            const std::function<void()> &apply)
    {
        (void)fileName;
        read();
        apply();
    }
};

} // namespace vm
