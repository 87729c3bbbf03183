#pragma once
// "Export Media Bundle": the Summary tab's button opens the export options; their Export writes
// the bundle.

#include "summary/ui/SummaryView.h"

namespace vm {

inline const QString kMediaBundleButtonTitle = QStringLiteral("Export Media Bundle");

// Opens the options sheet over the tab's window and nothing else; the sheet's Export runs
// exportMediaGuidePackage with its choices.
SummaryExportAction mediaBundleExportAction();

} // namespace vm
