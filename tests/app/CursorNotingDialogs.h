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
    std::optional<QString> chooseSaveFile(const SavePanelRequest &request) override
    {
        note();
        return FakeDialogs::chooseSaveFile(request);
    }
    std::optional<QString> chooseFolder(const FolderPanelRequest &request) override
    {
        note();
        return FakeDialogs::chooseFolder(request);
    }
    std::optional<QString> chooseOpenLocation(const QString &title) override
    {
        note();
        return FakeDialogs::chooseOpenLocation(title);
    }

private:
    void note()
    {
        const QCursor *cursor = QGuiApplication::overrideCursor();
        cursorWhenAsked = cursor ? std::optional<Qt::CursorShape>(cursor->shape()) : std::nullopt;
    }
};

} // namespace vm::test
