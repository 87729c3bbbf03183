#pragma once
// Scripted dialogs that also note the application's cursor whenever a panel or an alert comes:
// long work shows the busy cursor until it is done.

#include "AppTestSupport.h"

#include <QCursor>
#include <QGuiApplication>

#include <optional>

namespace vm::test {

class CursorNotingDialogs : public FakeDialogs
{
public:
    // The override cursor at the last panel or alert; none when there was none.
    std::optional<Qt::CursorShape> cursorWhenAsked;

    void warn(const QString &title, const QString &text, const QString &details = QString()) override
    {
        note();
        FakeDialogs::warn(title, text, details);
    }
    void warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files) override
    {
        note();
        FakeDialogs::warnFailedFiles(title, text, files);
    }
    std::optional<QString> runSavePanel(const SavePanelRequest &request) override
    {
        note();
        return FakeDialogs::runSavePanel(request);
    }
    std::optional<QString> runFolderPanel(const FolderPanelRequest &request) override
    {
        note();
        return FakeDialogs::runFolderPanel(request);
    }
    std::optional<QString> runOpenPanel(const OpenPanelRequest &request) override
    {
        note();
        return FakeDialogs::runOpenPanel(request);
    }

private:
    void note()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorWhenAsked = cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    }
};

} // namespace vm::test
