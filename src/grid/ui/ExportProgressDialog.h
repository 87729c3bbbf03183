#pragma once
// Runs an export's writing on a thread of its own while the window waits and stays drawn. Most
// exports end within a moment; a longer one shows a modal dialog of the files written of the
// total whose Cancel asks the writing to stop, and the call returns once the writing has ended.
// Clicks and keys made meanwhile, but for the dialog's own, are dropped: carried out afterwards
// they would act on what the work changed. Opening a project file runs the same way.

#include "grid/ExportProgress.h"

#include <QString>

#include <functional>

class QWidget;

namespace vm {

// How long the writing runs before the dialog shows.
inline constexpr int kExportProgressDelayMs = 600;

// The dialog's object name, for tests that look for it.
inline const QString kExportProgressDialogName = QStringLiteral("exportProgressDialog");

// `write` must touch no widget and read nothing the window may change meanwhile.
void runWithProgressDialog(QWidget *parent, const QString &title, ExportProgress &progress,
                           const std::function<void()> &write, int delayMs = kExportProgressDelayMs);

// The busy dialog's object name, for tests that look for it.
inline const QString kBusyDialogName = QStringLiteral("busyDialog");

// Work that cannot stop halfway, run the same way: `work` on a thread of its own while the
// window stays drawn and takes no input, then `then` on the window's thread. Once the work has
// run longer than the delay, or when it answers that `then` may take long, a modal dialog titled
// `title` says `text` over a busy bar, without Cancel, until `then` has ended and the window has
// taken in what it changed. `work` must touch no widget and read nothing the window may change
// meanwhile.
void runWithBusyDialog(QWidget *parent, const QString &title, const QString &text, const std::function<bool()> &work,
                       const std::function<void()> &then, int delayMs = kExportProgressDelayMs);

} // namespace vm
