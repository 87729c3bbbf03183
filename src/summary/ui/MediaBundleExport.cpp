/*
 * Describes the bundle button as a title, an icon and a click handler, which finds the summary
 * view from the page and opens the options sheet.
 */
#include "summary/ui/MediaBundleExport.h"

#include "exports/ui/ExportCommands.h"
#include "summary/ui/MediaGuideOptionsSheet.h"

namespace vm {

SummaryExportAction mediaBundleExportAction()
{
    return {kMediaBundleButtonTitle, QStringLiteral("folder.badge.plus"), false, [](QWidget *page) {
                auto *view = qobject_cast<SummaryView *>(page);
                if (!view)
                    return;
                ExportCommandContext context{view->context().store, view->context().dialogs};
                openMediaGuideOptionsSheet(
                    context.store,
                    [context](bool showGapNote, ContentLayoutExportMode layout) {
                        exportMediaGuidePackage(context, showGapNote, layout);
                    },
                    view->window());
            }};
}

} // namespace vm
