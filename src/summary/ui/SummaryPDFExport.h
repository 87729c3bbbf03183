#pragma once
// "Export Summary PDF": asks where, counts the export in the project, and writes the summary PDF
// whole, or warns why it could not.

#include "exports/ui/ExportCommands.h"
#include "summary/ui/SummaryView.h"

#include <QDateTime>

namespace vm {

inline const QString kSummaryPDFPanelTitle = QStringLiteral("Export Summary PDF");
inline const QString kSummaryPDFFailedTitle = QStringLiteral("Summary PDF Export Failed");

// The save panel proposes summaryPDFFileName; a confirmed location raises the project's export
// counter (the project becomes dirty) before anything is drawn, and the counter stays raised when
// nothing can be written. Without a sized screen no file is written. A file that cannot be
// written leaves any older one as it was and is reported once the action has returned.
void exportSummaryPDF(const ExportCommandContext &context, bool expertMode,
                      const QDateTime &now = QDateTime::currentDateTime());

// The Summary tab's "Export Summary PDF" button.
SummaryExportAction summaryPDFExportAction();

} // namespace vm
