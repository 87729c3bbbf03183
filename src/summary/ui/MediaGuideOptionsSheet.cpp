/*
 * Builds the export options dialog: a content layout picker, one remap picker per screen that
 * needs it, and a switch for the gap note. Layout and gap note are written to the settings as soon
 * as they change, and a remap choice goes straight into the store, so Cancel skips the export but
 * undoes no choice. Export closes the sheet, reads the two settings back and passes them to the
 * callback. When the store's screens change, refresh decides which blocks show, rebuilds the remap
 * rows if needed and fits the height to the result.
 */
#include "summary/ui/MediaGuideOptionsSheet.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/Divider.h"
#include "app/widgets/SegmentedControl.h"
#include "mediaguide/MediaGuideOptions.h"
#include "model/EnumCases.h"
#include "store/ProjectStore.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace vm {

namespace {

constexpr int kPadding = 24;
constexpr qreal kCaptionSize = 10;
constexpr qreal kCalloutSize = 12;
constexpr qreal kTitleSize = 15;
constexpr qreal kPickerSize = 10;
// Room kept free above and below the sheet when it is as tall as the screen allows.
constexpr int kScreenMargin = 48;

// A picker's segments: every case's label, in declaration order.
template <class E>
QStringList caseLabels(QString (*label)(E))
{
    // Segment i has to stand for case i: the sheet turns a picked index into a value with allCases
    // and a value into an index with caseIndex.
    QStringList labels;
    for (const E value : allCases<E>())
        labels << label(value);
    return labels;
}

// A block heading: caption size, upper case.
QLabel *blockHeading(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text.toUpper(), parent);
    label->setFont(uiFont(kCaptionSize));
    return label;
}

// Explanatory text that wraps onto as many lines as it needs.
QLabel *explanationLabel(const QString &text, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(uiFont(kCaptionSize));
    label->setWordWrap(true);
    return label;
}

// A divider with the given room above and below it.
void addDivider(QVBoxLayout *column, int padding, QWidget *parent)
{
    column->addSpacing(padding);
    column->addWidget(new Divider(0, parent));
    column->addSpacing(padding);
}

// The screen's current choice; the physical layout when no screen has the id.
CanvasRemapContentMode remapModeOf(const ProjectStore &store, const QUuid &id)
{
    const ScreenWall *wall = store.findWall(id);
    return wall ? wall->canvasRemapContentMode : CanvasRemapContentMode::physicalLayout;
}

} // namespace

MediaGuideOptionsSheet::MediaGuideOptionsSheet(ProjectStore &store, ExportAction onExport, QWidget *parent)
    : QDialog(parent), m_store(store), m_onExport(std::move(onExport))
{
    setObjectName(QStringLiteral("MediaGuideOptionsSheet"));
    setWindowTitle(QStringLiteral("Export Options"));
    // With a parent only that window is blocked while the sheet is open; without one there is no
    // window to tie it to, so the whole application is.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    // fitHeight computes the wrapped height from this width, so it must not vary.
    setFixedWidth(kWidth);

    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    frame->setSpacing(0);

    // The blocks scroll when many remap rows make them taller than the screen; the buttons
    // below them stay in view.
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width, which lets its labels wrap instead of running past
    // the edge where no horizontal scroll bar would reach them.
    m_scroll->setWidgetResizable(true);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content = new QWidget(m_scroll);
    m_content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_scroll->setWidget(m_content);
    frame->addWidget(m_scroll);

    QLabel *title = plainLabel(QStringLiteral("Export Options"), m_content);
    title->setFont(uiFont(kTitleSize, QFont::DemiBold));
    column->addWidget(title);
    column->addSpacing(20);

    auto *layoutBlock = new QVBoxLayout;
    layoutBlock->setSpacing(8);
    QLabel *layoutHeading = blockHeading(QStringLiteral("Content Layout"), m_content);
    layoutBlock->addWidget(layoutHeading);
    m_layoutPicker = new SegmentedControl(caseLabels(&contentLayoutLabel), m_content);
    // Three equal segments share the sheet's width.
    m_layoutPicker->setFont(uiFont(kPickerSize));
    // With its hint ignored, the picker takes the width there is, so long labels cannot push the
    // content wider than the sheet.
    m_layoutPicker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // An unknown stored text shows as the first choice, and stays stored until one is picked.
    const ContentLayoutExportMode layout = contentLayoutSetting();
    // Set before the signal is connected below, so showing the stored choice cannot write it.
    m_layoutPicker->setCurrentIndex(static_cast<int>(caseIndex(layout)));
    layoutBlock->addWidget(m_layoutPicker);
    m_layoutDescription = explanationLabel(contentLayoutDescription(layout), m_content);
    layoutBlock->addWidget(m_layoutDescription);
    column->addLayout(layoutBlock);
    connect(m_layoutPicker, &SegmentedControl::activated, this, [this](int index) {
        const ContentLayoutExportMode chosen = allCases<ContentLayoutExportMode>().at(static_cast<size_t>(index));
        setContentLayoutSetting(chosen);
        m_layoutDescription->setText(contentLayoutDescription(chosen));
    });

    // The block brings its own divider, so hiding it when there are no remap rows hides the line
    // as well.
    m_remapBlock = new QWidget(m_content);
    auto *remapOuter = new QVBoxLayout(m_remapBlock);
    remapOuter->setContentsMargins(0, 0, 0, 0);
    remapOuter->setSpacing(0);
    addDivider(remapOuter, 14, m_remapBlock);
    m_remapRowsLayout = new QVBoxLayout;
    m_remapRowsLayout->setSpacing(10);
    QLabel *remapHeading = blockHeading(QStringLiteral("Canvas Remap Workflow"), m_remapBlock);
    // The heading stays as the layout's first item; refresh adds and removes only the rows after
    // it.
    m_remapRowsLayout->addWidget(remapHeading);
    remapOuter->addLayout(m_remapRowsLayout);
    column->addWidget(m_remapBlock);

    m_gapsBlock = new QWidget(m_content);
    auto *gapsOuter = new QVBoxLayout(m_gapsBlock);
    gapsOuter->setContentsMargins(0, 0, 0, 0);
    gapsOuter->setSpacing(0);
    addDivider(gapsOuter, 14, m_gapsBlock);
    auto *gaps = new QVBoxLayout;
    gaps->setSpacing(6);
    QLabel *gapsHeading = blockHeading(QStringLiteral("Canvas Gaps"), m_gapsBlock);
    gaps->addWidget(gapsHeading);
    m_gapSwitch = new QCheckBox(QStringLiteral("Include negative space guidance in guide"), m_gapsBlock);
    m_gapSwitch->setFont(uiFont(kCalloutSize));
    // Checked before toggled is connected, so loading the setting does not save it again.
    m_gapSwitch->setChecked(showGapNoteSetting());
    connect(m_gapSwitch, &QCheckBox::toggled, this, [](bool on) { setShowGapNoteSetting(on); });
    gaps->addWidget(m_gapSwitch);
    QLabel *gapsNote = explanationLabel(QStringLiteral("When on, the guide explains that black areas between screens in "
                                                       "combined canvas diagrams represent physical gaps between panels."),
                                        m_gapsBlock);
    gaps->addWidget(gapsNote);
    gapsOuter->addLayout(gaps);
    column->addWidget(m_gapsBlock);

    // From here on widgets go into the outer frame rather than the scrolled column, which keeps
    // the buttons in view.
    addDivider(frame, 16, this);
    auto *buttons = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Push buttons in a dialog are auto-default, so Enter would press Cancel while it has the
    // focus. Turning that off leaves Enter to Export.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    buttons->addStretch(1);
    m_export = new QPushButton(QStringLiteral("Export"), this);
    m_export->setDefault(true);
    m_export->setAutoDefault(true);
    connect(m_export, &QPushButton::clicked, this, &MediaGuideOptionsSheet::exportChoices);
    buttons->addWidget(m_export);
    frame->addLayout(buttons);

    // Only labels that live as long as the sheet belong here. The remap rows' labels are deleted
    // on a rebuild, so applyColors reaches those through m_rows.
    m_secondaryLabels = {layoutHeading, m_layoutDescription, remapHeading, gapsHeading, gapsNote};
    // Needed besides the call in refresh, which recolours only after rebuilding rows: a project
    // without remap rows would otherwise leave the labels and the Export button unstyled.
    applyColors();
    refresh();
    // Connected with the sheet as context, so the connection ends when the sheet is destroyed.
    connect(&m_store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        if (changes.containsAny({&ProjectStore::wallsChanged}))
            refresh();
    });
}

void MediaGuideOptionsSheet::exportChoices()
{
    // The sheet may be gone once the export has run its panels.
    const ExportAction onExport = m_onExport;
    // Closes the sheet before the export starts, so it does not stand in front of the export's own
    // panels. What follows uses only the local copy and the settings, no member of the sheet.
    accept();
    if (onExport)
        onExport(showGapNoteSetting(), contentLayoutSetting());
}

// Colours are set explicitly on labels and button, so a switch between light and dark has to set
// them again.
void MediaGuideOptionsSheet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColors();
}

void MediaGuideOptionsSheet::applyColors()
{
    // A palette may arrive while the sheet is still being built.
    if (!m_export)
        return;
    const QColor secondary = secondaryTextColor(this);
    for (QLabel *label : m_secondaryLabels)
        setTextColour(label, secondary);
    for (const RemapRow &row : m_rows) {
        setTextColour(row.explanation, secondary);
        // Rows have a name label only when canvasRemapRowsNamed asks for names; otherwise the
        // pointer is null.
        if (row.name)
            row.name->setColor(primaryTextColor(this));
    }
    m_export->setStyleSheet(prominentButtonStyle(this, accentColor()));
}

// Brings the sheet in line with the store, at the end of the constructor and after each settled
// change to the screens. Rows are kept where possible, so picking a segment does not replace the
// picker being used.
void MediaGuideOptionsSheet::refresh()
{
    const std::vector<ScreenWall> &walls = m_store.walls();
    m_gapsBlock->setVisible(hasCombinedGroups(walls));
    const std::vector<CanvasRemapRow> rows = canvasRemapRows(walls);
    m_remapBlock->setVisible(!rows.empty());

    // The rows stay while the same screens have them under the same names; only their choice
    // and its explanation follow the store.
    bool same = rows.size() == m_rows.size();
    const bool named = canvasRemapRowsNamed(rows);
    // A kept row needs the same id in the same place and the same naming: renaming a screen, or
    // names appearing or disappearing, leads to a rebuild. The size is compared first, so the
    // index is valid in both lists.
    for (size_t i = 0; same && i < rows.size(); ++i)
        same = rows[i].id == m_rows[i].id && (named ? m_rows[i].name && m_rows[i].name->text() == rows[i].label
                                                    : !m_rows[i].name);
    if (!same) {
        // The picker's parent is the row's host widget; deleting it takes the name, picker and
        // explanation along.
        for (const RemapRow &row : m_rows)
            delete row.picker->parentWidget();
        m_rows.clear();
        for (const CanvasRemapRow &row : rows) {
            auto *host = new QWidget(m_remapBlock);
            auto *stack = new QVBoxLayout(host);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->setSpacing(5);
            RemapRow shown{row.id};
            if (named) {
                shown.name = new CaptionLabel(row.label, kCaptionSize, primaryTextColor(this), host, QFont::Medium);
                stack->addWidget(shown.name);
            }
            shown.picker = new SegmentedControl(caseLabels(&canvasRemapLabel), host);
            shown.picker->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
            stack->addWidget(shown.picker);
            shown.explanation = explanationLabel(QString(), host);
            stack->addWidget(shown.explanation);
            // Copied for the closure, because row refers to a list that is gone when refresh
            // returns.
            const QUuid id = row.id;
            connect(shown.picker, &SegmentedControl::activated, this,
                    [this, id](int index) { chooseRemapMode(id, index); });
            m_remapRowsLayout->addWidget(host);
            m_rows.push_back(shown);
        }
        // The new explanation labels have no secondary colour yet.
        applyColors();
    }
    // Runs for kept and new rows alike. New rows have an empty explanation until here.
    for (const RemapRow &row : m_rows) {
        const CanvasRemapContentMode mode = remapModeOf(m_store, row.id);
        row.picker->setCurrentIndex(static_cast<int>(caseIndex(mode)));
        row.explanation->setText(canvasRemapExplanation(mode));
    }
    // Comes last, since the height depends on which blocks show and how the explanations just set
    // wrap.
    fitHeight();
}

void MediaGuideOptionsSheet::fitHeight()
{
    // The width is fixed; the height follows the blocks shown, up to the screen's room.
    const int contentHeight = m_content->heightForWidth(kWidth - 2 * kPadding);
    // Gives the blocks their full height first, so that the layout's hint below measures the whole
    // sheet unshortened.
    m_scroll->setFixedHeight(contentHeight);
    const int whole = layout()->totalSizeHint().height();
    const QScreen *shownOn = screen();
    // Without a screen the room equals the whole height, so nothing is shortened.
    const int room = shownOn ? shownOn->availableGeometry().height() - 2 * kScreenMargin : whole;
    if (whole > room)
        m_scroll->setFixedHeight(std::max(contentHeight - (whole - room), 0));
    // In that example the sheet becomes 704 high. On a very low screen the area goes down to 0,
    // but the sheet keeps the 100 that margins, divider and buttons need.
    setFixedHeight(std::min(whole, std::max(room, whole - contentHeight)));
}

// Changes only the store. The row's explanation gets its new text in refresh, not here.
void MediaGuideOptionsSheet::chooseRemapMode(const QUuid &id, int index)
{
    const CanvasRemapContentMode mode = allCases<CanvasRemapContentMode>().at(static_cast<size_t>(index));
    m_store.updateWall(id, [mode](ScreenWall &wall) { wall.canvasRemapContentMode = mode; });
}

// Returns while the sheet is still open, since open() does not wait for an answer. The sheet
// deletes itself when closed, so a caller must not use the pointer after that.
MediaGuideOptionsSheet *openMediaGuideOptionsSheet(ProjectStore &store, MediaGuideOptionsSheet::ExportAction onExport,
                                                   QWidget *parent)
{
    auto *sheet = new MediaGuideOptionsSheet(store, std::move(onExport), parent);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->open();
    return sheet;
}

} // namespace vm
