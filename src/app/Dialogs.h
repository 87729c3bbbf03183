#pragma once
// Every modal question the shell asks goes through this interface, so tests can answer it.
// It is also the store's save and open panels. WidgetDialogs is the real one.

#include "store/ProjectFilePanels.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

namespace vm {

enum class SaveChangesAnswer { save, dontSave, cancel };

// "Save "<name>" before closing?" — the name between two plain double quotes, unescaped.
QString saveChangesMessage(const QString &projectName);
inline const QString kSaveChangesInformativeText = QStringLiteral("Your changes will be lost if you don't save them.");

class Dialogs : public ProjectFilePanels
{
public:
    // Warning alert: saveChangesMessage, kSaveChangesInformativeText; "Save" (default),
    // "Don't Save", "Cancel".
    virtual SaveChangesAnswer askSaveChanges(const QString &projectName) = 0;
    // Warning alert with a destructive confirm button and "Cancel"; true when confirmed.
    virtual bool confirm(const QString &title, const QString &text, const QString &confirmLabel) = 0;
    // Warning alert with "OK"; the store's alertRequested lands here.
    virtual void warn(const QString &title, const QString &text) = 0;
    // The one-field rename sheet, pre-filled with current; no value when cancelled.
    virtual std::optional<QString> askName(const QString &title, const QString &current) = 0;
};

// QMessageBox, QFileDialog and the rename sheet, modal over the given window. Every text is
// shown as plain text.
class WidgetDialogs : public Dialogs
{
public:
    explicit WidgetDialogs(QWidget *parent = nullptr) : m_parent(parent) {}
    void setParentWidget(QWidget *parent) { m_parent = parent; }

    SaveChangesAnswer askSaveChanges(const QString &projectName) override;
    bool confirm(const QString &title, const QString &text, const QString &confirmLabel) override;
    void warn(const QString &title, const QString &text) override;
    std::optional<QString> askName(const QString &title, const QString &current) override;
    std::optional<QString> chooseSaveLocation(const QString &title, const QString &proposedFileName) override;
    std::optional<QString> chooseOpenLocation(const QString &title) override;

private:
    QPointer<QWidget> m_parent;
};

} // namespace vm
