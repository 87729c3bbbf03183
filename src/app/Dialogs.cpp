#include "app/Dialogs.h"

#include "app/RenameSheet.h"
#include "store/ProjectDocument.h"

#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace vm {

namespace {

// Every alert shows its texts as given: names and file paths never become markup.
void makePlain(QMessageBox &box)
{
    box.setTextFormat(Qt::PlainText);
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
}

} // namespace

QString saveChangesMessage(const QString &projectName)
{
    return QStringLiteral("Save \"") + projectName + QStringLiteral("\" before closing?");
}

SaveChangesAnswer WidgetDialogs::askSaveChanges(const QString &projectName)
{
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("Velmarind"));
    box.setText(saveChangesMessage(projectName));
    box.setInformativeText(kSaveChangesInformativeText);
    QPushButton *save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    makePlain(box);
    box.exec();
    if (box.clickedButton() == save)
        return SaveChangesAnswer::save;
    if (box.clickedButton() == dontSave)
        return SaveChangesAnswer::dontSave;
    return SaveChangesAnswer::cancel;
}

bool WidgetDialogs::confirm(const QString &title, const QString &text, const QString &confirmLabel)
{
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setText(title);
    box.setInformativeText(text);
    QPushButton *yes = box.addButton(confirmLabel, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    makePlain(box);
    box.exec();
    return box.clickedButton() == yes;
}

void WidgetDialogs::warn(const QString &title, const QString &text)
{
    QMessageBox box(m_parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(title);
    box.setText(title);
    box.setInformativeText(text);
    box.setStandardButtons(QMessageBox::Ok);
    makePlain(box);
    box.exec();
}

std::optional<QString> WidgetDialogs::askName(const QString &title, const QString &current)
{
    RenameSheet sheet(title, current, m_parent);
    if (sheet.exec() != QDialog::Accepted)
        return std::nullopt;
    return sheet.value();
}

std::optional<QString> WidgetDialogs::chooseSaveLocation(const QString &title, const QString &proposedFileName)
{
    QFileDialog dialog(m_parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QLatin1String(kProjectFileFilter));
    dialog.setDefaultSuffix(QStringLiteral("ledproject"));
    dialog.selectFile(proposedFileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogs::chooseOpenLocation(const QString &title)
{
    QFileDialog dialog(m_parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(QLatin1String(kProjectFileFilter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

} // namespace vm
