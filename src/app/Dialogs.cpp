/*
 * Puts questions, alerts and file panels before the user and hands the answers back to the waiting
 * caller. The Dialogs methods settle the start folder and remember the last export folder, then
 * call the run...Panel methods, which WidgetDialogs carries out with Qt's file dialog; a cancelled
 * panel comes back as nullopt. Message boxes get their texts and buttons first and pass through
 * prepareAlert last, just before exec(). The parent is looked up anew for each box or panel, so it
 * follows the window in use at that moment.
 */
#include "app/Dialogs.h"

#include "app/RenameSheet.h"
#include "app/UiText.h"
#include "app/widgets/BusyCursor.h"
#include "grid/ui/ExportProgressDialog.h"
#include "store/ProjectDocument.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace vm {

namespace {

// Room the window manager takes beside a title (icon, buttons), and the width an alert with
// details needs to show a reason on a few lines instead of many.
constexpr int kTitleBarRoom = 160;
constexpr int kDetailsWidth = 460;

// Every alert shows its texts as given: names and file paths never become markup. Details,
// when there are any, show at once, not behind a "Show Details…" button. The alert is at
// least as wide as its title, so the title bar never cuts it. Call it last: the box rebuilds
// its layout whenever one of its texts changes.
void prepareAlert(QMessageBox &box, const QString &title, const QString &details = QString(),
                  QMessageBox::Icon icon = QMessageBox::Warning)
{
    box.setIcon(icon);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    if (!details.isEmpty()) {
        box.setDetailedText(details);
        // setDetailedText adds its toggle button with the ActionRole, and clicking it here unfolds
        // the text without closing the box. The first button with that role is the one clicked, so
        // a box with details must not bring an ActionRole button of its own.
        for (QAbstractButton *button : box.buttons()) {
            if (box.buttonRole(button) == QMessageBox::ActionRole) {
                button->click();
                break;
            }
        }
    }
    // The informative text has a label of its own, which setTextFormat on the box does not reach.
    // It exists only once that text is set, another reason to call this function late.
    for (QLabel *label : box.findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);

    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    // A title 200 pixels wide gives 200 + 160 = 360; with details the width is raised to 460,
    // while a title of 400 pixels keeps its 560.
    int width = QFontMetrics(titleFont).horizontalAdvance(title) + kTitleBarRoom;
    if (!details.isEmpty())
        width = std::max(width, kDetailsWidth);
    // A message box fixes its size from its layout, so the width has to come from an item inside
    // it: a spacer of no height in a new last row, across all columns. The grid takes ownership of
    // it.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

// The message as plain text above everything else of the panel (its rows move down by one).
// A desktop's own panel has no place for it, so the panel is ours.
void showPanelMessage(QFileDialog &dialog, const QString &message)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto *grid = qobject_cast<QGridLayout *>(dialog.layout());
    // With any other layout the panel still runs, just without the message.
    if (!grid)
        return;
    struct Placed
    {
        QLayoutItem *item;
        int row, column, rowSpan, columnSpan;
    };
    std::vector<Placed> placed;
    // Taking item 0 moves the rest up, so index 0 is right until the grid is empty. The position
    // must be read before takeAt, which removes it along with the item.
    while (grid->count() > 0) {
        Placed p{};
        grid->getItemPosition(0, &p.row, &p.column, &p.rowSpan, &p.columnSpan);
        p.item = grid->takeAt(0);
        placed.push_back(p);
    }
    // A QGridLayout does not shrink when emptied, so this is still the panel's full column count,
    // and the message spans all of it.
    const int columns = std::max(1, grid->columnCount());
    // takeAt passed the items' ownership to this function; addItem gives it back to the grid. An
    // item from row 0 lands in row 1, which leaves row 0 free for the label.
    for (const Placed &p : placed)
        grid->addItem(p.item, p.row + 1, p.column, p.rowSpan, p.columnSpan);
    auto *label = new QLabel(message, &dialog);
    label->setObjectName(QStringLiteral("panelMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    grid->addWidget(label, 0, 0, 1, columns);
}

// The parent of an alert or panel: the window the user is working in (an open sheet, else the
// active window, the products window say), so that window stays in front beneath it; the
// dialogs' own window when the application is not active.
QWidget *windowOfQuestion(QWidget *fallback)
{
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal->isVisible())
        return modal;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return fallback;
}

// The title shows twice, in the title bar and as the main text, with text beneath it. Returns once
// the user has closed the alert.
void runAlert(QWidget *parent, const QString &title, const QString &text, const QString &details,
              QMessageBox::Icon icon = QMessageBox::Warning)
{
    QMessageBox box(parent);
    box.setText(title);
    box.setInformativeText(text);
    box.setStandardButtons(QMessageBox::Ok);
    prepareAlert(box, title, details, icon);
    box.exec();
}

} // namespace

QString saveChangesMessage(const QString &projectName, UnsavedChangesAction action)
{
    QString ending;
    // There is no default case, so the compiler can warn when a new action lacks its ending. A
    // project "Demo" with close gives: Save "Demo" before closing?
    switch (action) {
    case UnsavedChangesAction::close:
        ending = QStringLiteral(" before closing?");
        break;
    case UnsavedChangesAction::newProject:
        ending = QStringLiteral(" before starting a new project?");
        break;
    case UnsavedChangesAction::openProject:
        ending = QStringLiteral(" before opening another project?");
        break;
    case UnsavedChangesAction::startTour:
        ending = QStringLiteral(" before the tour starts a new project?");
        break;
    }
    return QStringLiteral("Save \"") + projectName + QLatin1Char('"') + ending;
}

// One line per file, such as "a.png — disk full", in the order given. An empty list gives an empty
// string, for which prepareAlert shows no details.
QString failedFilesDetails(const std::vector<FailedFile> &files)
{
    QStringList lines;
    for (const FailedFile &file : files)
        lines << file.name + QString::fromUtf8(" \u2014 ") + file.reason;
    return lines.join(QLatin1Char('\n'));
}

QString Dialogs::startFolder(PanelPurpose purpose) const
{
    // The remembered folder counts for exports alone and is checked again each time, as it may
    // have been deleted or unmounted since. Next comes the project's folder, if a callback is set
    // and names an existing one, and last the home folder.
    if (purpose == PanelPurpose::exportFiles && !m_lastExportFolder.isEmpty() && QFileInfo(m_lastExportFolder).isDir())
        return m_lastExportFolder;
    const QString project = m_projectFolder ? m_projectFolder() : QString();
    if (!project.isEmpty() && QFileInfo(project).isDir())
        return project;
    return QDir::homePath();
}

std::optional<QString> Dialogs::chooseSaveFile(SavePanelRequest request)
{
    // The request is a copy, so filling in the folder does not touch the caller's. A folder the
    // caller did set wins over the remembered one.
    if (request.startFolder.isEmpty())
        request.startFolder = startFolder(request.purpose);
    std::optional<QString> chosen = runSavePanel(request);
    // Saving /out/a.png makes /out the next export's start folder. A cancelled panel or a project
    // save leaves the remembered folder as it was.
    if (chosen && request.purpose == PanelPurpose::exportFiles)
        m_lastExportFolder = QFileInfo(*chosen).absolutePath();
    return chosen;
}

std::optional<QString> Dialogs::chooseFolder(FolderPanelRequest request)
{
    if (request.startFolder.isEmpty())
        request.startFolder = startFolder(PanelPurpose::exportFiles);
    std::optional<QString> chosen = runFolderPanel(request);
    // The choice is itself the folder, hence absoluteFilePath: /out/icons is remembered whole,
    // where absolutePath would give /out.
    if (chosen)
        m_lastExportFolder = QFileInfo(*chosen).absoluteFilePath();
    return chosen;
}

// Opening a file never changes the remembered export folder, whatever the purpose.
std::optional<QString> Dialogs::chooseOpenFile(OpenPanelRequest request)
{
    if (request.startFolder.isEmpty())
        request.startFolder = startFolder(request.purpose);
    return runOpenPanel(request);
}

std::optional<QString> Dialogs::chooseSaveLocation(const QString &title, const QString &proposedFileName)
{
    // mid(1) drops the first character of the extension constant, so the constant has to begin
    // with its dot: ".x" becomes "x". With no start folder given, chooseSaveFile picks the
    // project's folder or home.
    return chooseSaveFile({.title = title,
                           .proposedFileName = proposedFileName,
                           .nameFilter = QString::fromLatin1(kProjectFileFilter),
                           .defaultSuffix = QString::fromLatin1(kProjectFileExtension).mid(1),
                           .purpose = PanelPurpose::projectFile});
}

std::optional<QString> Dialogs::chooseOpenLocation(const QString &title)
{
    return chooseOpenFile({.title = title,
                           .message = {},
                           .nameFilter = QString::fromLatin1(kProjectFileFilter),
                           .purpose = PanelPurpose::projectFile});
}

// Every question shows the ordinary pointer, also when asked in the middle of long work.
SaveChangesAnswer WidgetDialogs::askSaveChanges(const QString &projectName, UnsavedChangesAction action)
{
    const BusyCursorPause pause;
    QMessageBox box(windowOfQuestion(m_parent));
    box.setText(saveChangesMessage(projectName, action));
    box.setInformativeText(kSaveChangesInformativeText);
    QPushButton *save = box.addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton *dontSave = box.addButton(QStringLiteral("Don't Save"), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    // Escape and the window's close button count as Cancel, so leaving the box without a choice
    // never drops changes.
    box.setEscapeButton(cancel);
    prepareAlert(box, QStringLiteral("Velmarind"));
    box.exec();
    if (box.clickedButton() == save)
        return SaveChangesAnswer::save;
    if (box.clickedButton() == dontSave)
        return SaveChangesAnswer::dontSave;
    // Whatever is neither Save nor Don't Save ends here, as the answer that keeps the project
    // open.
    return SaveChangesAnswer::cancel;
}

bool WidgetDialogs::confirm(const QString &title, const QString &text, const QString &confirmLabel)
{
    const BusyCursorPause pause;
    QMessageBox box(windowOfQuestion(m_parent));
    box.setText(title);
    box.setInformativeText(text);
    QPushButton *yes = box.addButton(confirmLabel, QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    // Cancel is both the default and the escape button, so Return and Escape alike answer false;
    // only a deliberate press of the confirming button gives true.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    prepareAlert(box, title);
    box.exec();
    return box.clickedButton() == yes;
}

void WidgetDialogs::warn(const QString &title, const QString &text, const QString &details)
{
    const BusyCursorPause pause;
    runAlert(windowOfQuestion(m_parent), title, text, details);
}

void WidgetDialogs::warnFailedFiles(const QString &title, const QString &text, const std::vector<FailedFile> &files)
{
    const BusyCursorPause pause;
    runAlert(windowOfQuestion(m_parent), title, text, failedFilesDetails(files));
}

void WidgetDialogs::inform(const QString &title, const QString &text)
{
    const BusyCursorPause pause;
    // The icon is passed explicitly because runAlert would otherwise show the warning one.
    runAlert(windowOfQuestion(m_parent), title, text, QString(), QMessageBox::Information);
}

std::optional<QString> WidgetDialogs::askName(const QString &title, const QString &current)
{
    const BusyCursorPause pause;
    RenameSheet sheet(title, current, windowOfQuestion(m_parent));
    // nullopt means the user cancelled; an accepted name is returned just as the sheet gives it.
    if (sheet.exec() != QDialog::Accepted)
        return std::nullopt;
    return sheet.value();
}

std::optional<QString> WidgetDialogs::runSavePanel(const SavePanelRequest &request)
{
    const BusyCursorPause pause;
    QFileDialog dialog(windowOfQuestion(m_parent), request.title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!request.nameFilter.isEmpty())
        dialog.setNameFilter(request.nameFilter);
    // Added to a typed name that has no suffix: with "x", "plan" becomes "plan.x".
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    // Comes after setDirectory, as a bare file name is looked up in the panel's current folder.
    dialog.selectFile(request.proposedFileName);
    // The second test guards constFirst(), which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogs::runFolderPanel(const FolderPanelRequest &request)
{
    const BusyCursorPause pause;
    QFileDialog dialog(windowOfQuestion(m_parent), request.title);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // An empty label leaves the button with Qt's own text.
    if (!request.confirmLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.confirmLabel);
    if (!request.message.isEmpty())
        showPanelMessage(dialog, request.message);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::revealInFileBrowser(const QString &path)
{
    const QFileInfo info(path);
    // For a file its containing folder opens, so /out/a.png shows /out; a folder opens itself. A
    // path that no longer exists is treated like a file.
    QDesktopServices::openUrl(QUrl::fromLocalFile(info.isDir() ? info.absoluteFilePath() : info.absolutePath()));
}

std::optional<QString> WidgetDialogs::runOpenPanel(const OpenPanelRequest &request)
{
    const BusyCursorPause pause;
    QFileDialog dialog(windowOfQuestion(m_parent), request.title);
    if (!request.startFolder.isEmpty())
        dialog.setDirectory(request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Accepts a single file that already exists, so a mistyped name cannot be returned.
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!request.nameFilter.isEmpty())
        dialog.setNameFilter(request.nameFilter);
    if (!request.message.isEmpty())
        showPanelMessage(dialog, request.message);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::runOpening(const QString &fileName, const std::function<bool()> &read,
                               const std::function<void()> &apply)
{
    // Both steps are handed on without being run here, and the result of read is left to
    // runWithBusyDialog. Unlike the questions above, this one does not pause the busy cursor.
    runWithBusyDialog(windowOfQuestion(m_parent), QStringLiteral("Open Project"),
                      QStringLiteral(u"Opening “%1”…").arg(oneLineText(fileName)), read, apply);
}

} // namespace vm
