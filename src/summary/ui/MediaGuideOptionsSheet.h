#pragma once
// "Export Options", the sheet before a media bundle is written: the content layout and the gap
// note (per-user settings, written as soon as they change) and, for each canvas-remapped screen,
// whether designers work to its physical layout or its remapped canvas (written to the screen
// at once, kept when the sheet is cancelled). Export closes the sheet and hands on the choices.

#include "model/ContentLayoutExportMode.h"

#include <QDialog>
#include <QUuid>

#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace vm {

class CaptionLabel;
class ProjectStore;
class SegmentedControl;

class MediaGuideOptionsSheet : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 440;
    using ExportAction = std::function<void(bool showGapNote, ContentLayoutExportMode contentLayout)>;

    MediaGuideOptionsSheet(ProjectStore &store, ExportAction onExport, QWidget *parent = nullptr);

    // One canvas-remap row as shown.
    struct RemapRow
    {
        QUuid id;
        // Null when the sheet has a single row.
        CaptionLabel *name = nullptr;
        SegmentedControl *picker = nullptr;
        QLabel *explanation = nullptr;
    };

    SegmentedControl *layoutPicker() const { return m_layoutPicker; }
    QLabel *layoutDescription() const { return m_layoutDescription; }
    QWidget *remapBlock() const { return m_remapBlock; }
    const std::vector<RemapRow> &remapRows() const { return m_rows; }
    QWidget *gapsBlock() const { return m_gapsBlock; }
    QCheckBox *gapSwitch() const { return m_gapSwitch; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *exportButton() const { return m_export; }

    // Closes the sheet, then calls the export action with the gap note and the layout.
    void exportChoices();

protected:
    void changeEvent(QEvent *event) override;

private:
    void applyColors();
    void refresh();
    void fitHeight();
    void rebuildRemapRows();
    void chooseRemapMode(const QUuid &id, int index);

    ProjectStore &m_store;
    ExportAction m_onExport;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
    SegmentedControl *m_layoutPicker = nullptr;
    QLabel *m_layoutDescription = nullptr;
    QWidget *m_remapBlock = nullptr;
    QVBoxLayout *m_remapRowsLayout = nullptr;
    std::vector<RemapRow> m_rows;
    QWidget *m_gapsBlock = nullptr;
    QCheckBox *m_gapSwitch = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_export = nullptr;
    std::vector<QLabel *> m_secondaryLabels;
};

// Opens the sheet window-modal over the parent; it deletes itself once closed.
MediaGuideOptionsSheet *openMediaGuideOptionsSheet(ProjectStore &store, MediaGuideOptionsSheet::ExportAction onExport,
                                                   QWidget *parent);

} // namespace vm
