/*
 * Exports the project's summary as a PDF: it asks for a place, raises the stored export number,
 * gathers the input and draws the document through a whole-file writer. The toolbar-style action
 * at the end runs the same function with the context of the summary page it is given.
 */
#include "summary/ui/SummaryPDFExport.h"

#include "app/ExpertModeSetting.h"
#include "app/ViewContext.h"
#include "app/widgets/BusyCursor.h"
#include "grid/LogoImage.h"
#include "model/Numeric.h"
#include "store/ProjectStore.h"
#include "store/WholeFileWriter.h"
#include "summary/PDFCanvas.h"
#include "summary/SummaryPDF.h"

namespace vm {

void exportSummaryPDF(const ExportCommandContext &context, bool expertMode, const QDateTime &now)
{
    // Every grid and wiring page drawn: long on a large project. The panel shows the usual pointer.
    const BusyCursor busy;
    ProjectStore &store = context.store;
    const int64_t version = store.summaryPDFVersion();
    // A cancelled dialog returns before anything in the store has changed.
    const std::optional<QString> path = context.dialogs.chooseSaveFile(
        {kSummaryPDFPanelTitle, summaryPDFFileName(store.projectName(), version),
         QStringLiteral("PDF Document (*.pdf)"), QStringLiteral("pdf")});
    if (!path || path->isEmpty())
        return;
    const int64_t exportNumber = addSaturating(version, 1);
    // With a stored version of 4, the file name is made from 4, while 5 is stored and drawn. The
    // number is stored before writing, so a failed write still uses it up.
    store.setSummaryPDFVersion(exportNumber);

    const SummaryPDFInput input = summaryPDFInput(store, expertMode, now);
    if (input.activeWalls.empty())
        return;
    // Stays empty when no logo is selected.
    std::optional<QImage> logo;
    if (const std::optional<QByteArray> data = store.selectedLogoImageData())
        logo = decodeLogoImage(*data);

    QString reason;
    const bool written = writeWholeFile(
        *path,
        [&](QIODevice &device) {
            return writePDFDocument(
                device, [&](PDFCanvas &canvas) { drawSummaryPDF(canvas, input, logo, exportNumber); },
                input.projectName);
        },
        &reason);
    if (!written)
        showAlertAsync(context, kSummaryPDFFailedTitle, reason);
}

SummaryExportAction summaryPDFExportAction()
{
    return {kSummaryPDFPanelTitle, QStringLiteral("doc.richtext"), true, [](QWidget *page) {
                auto *view = qobject_cast<SummaryView *>(page);
                // On any other kind of page the action does nothing.
                if (!view)
                    return;
                const ViewContext &context = view->context();
                exportSummaryPDF({context.store, context.dialogs}, context.expertMode.isOn());
            }};
}

} // namespace vm
