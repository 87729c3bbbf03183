/*
 * Runs the dialog that groups one screen with others. The choice is a set of ids in m_selected;
 * refresh() derives the rest from it, the store and expert mode: rows, totals, gauges, verdict and
 * main button. A click on a row reaches toggle(), which changes the set and refreshes, and changes
 * to the store, expert mode or palette lead to a refresh too. The sheet writes to the store in
 * applySelection() alone, so cancelling leaves the groups as they were.
 */
#include "editor/groups/CombineScreensSheet.h"

#include "app/AppColors.h"
#include "app/ExpertModeSetting.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/CaptionLabel.h"
#include "app/widgets/Divider.h"
#include "editor/EditorContext.h"
#include "editor/groups/CombineCandidateRow.h"
#include "editor/groups/CombineTotalsBox.h"
#include "editor/groups/ConstraintPill.h"
#include "grid/RenderColors.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vm {
namespace {

constexpr int kPadding = 28;
constexpr int kSectionSpacing = 20;
constexpr int kSymbolSize = 12;
const QColor kGreyTint{142, 142, 147};

// The empty list's note on a softly filled rounded box.
class EmptyNote : public QLabel
{
public:
    explicit EmptyNote(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(kNoCombineCandidatesText);
        setAlignment(Qt::AlignCenter);
        setWordWrap(true);
        setFont(uiFont(12));
        setContentsMargins(12, 12, 12, 12);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The painter has its own block so that it ends before QLabel::paintEvent() opens
            // another on the same widget; two cannot be active at once. The ground comes first, as
            // the text is drawn over it.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()), 10, 10);
            p.fillPath(shape, withOpacity(primaryTextColor(this), 0.05));
        }
        QLabel::paintEvent(event);
    }
};

QColor tintColor(CombineTint tint)
{
    switch (tint) {
    case CombineTint::grey:
        return kGreyTint;
    case CombineTint::orange:
        return kOrangeColor;
    // Leaves the switch for the return at the end, so the function yields a colour on every path.
    case CombineTint::accent:
        break;
    }
    return accentColor();
}

// The colours are written into the text as fixed values, so the sheet has to be made again when
// the tint or the palette changes; refresh() does so each time.
QString prominentStyle(const QColor &tint, const QWidget *widget)
{
    return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 5px;"
                          " padding: 4px 14px; }"
                          "QPushButton:pressed { background: %2; }"
                          "QPushButton:disabled { background: %3; color: %4; }")
        .arg(cssRgba(tint), cssRgba(tint.darker(115)), cssRgba(withOpacity(primaryTextColor(widget), 0.1)),
             cssRgba(tertiaryTextColor(widget)));
}

} // namespace

CombineScreensSheet::CombineScreensSheet(const ViewContext &context, const QUuid &wallID, QWidget *parent)
    : QDialog(parent), m_context(context), m_wallID(wallID)
{
    setObjectName(QStringLiteral("CombineScreensSheet"));
    setWindowTitle(kCombineSheetTitle);
    // Window modality blocks the parent's window; without a parent there is no such window to tie
    // the sheet to.
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    setFixedSize(kSize, kSize);

    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    stack->setSpacing(kSectionSpacing);

    auto *header = new QVBoxLayout;
    header->setSpacing(6);
    auto *title = plainLabel(kCombineSheetTitle, this);
    title->setFont(uiFont(17, QFont::DemiBold));
    header->addWidget(title);
    m_subtitle = plainLabel(QString(), this);
    m_subtitle->setFont(uiFont(12));
    m_subtitle->setWordWrap(true);
    header->addWidget(m_subtitle);
    stack->addLayout(header);

    m_totals = new CombineTotalsBox(this);
    auto *totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(12, 12, 12, 12);
    totals->setSpacing(8);
    auto *countRow = new QHBoxLayout;
    m_title = new CaptionLabel(QStringLiteral("Combined totals"), 12, primaryTextColor(this), m_totals, QFont::DemiBold);
    countRow->addWidget(m_title);
    countRow->addStretch(1);
    m_count = new CaptionLabel(QString(), 10, secondaryTextColor(this), m_totals);
    countRow->addWidget(m_count);
    totals->addLayout(countRow);
    auto *pillRow = new QHBoxLayout;
    pillRow->setSpacing(14);
    // refresh() fills the pills by index from combineGauges(), so their number has to match the
    // gauges it gives.
    for (int i = 0; i < 3; ++i) {
        auto *pill = new ConstraintPill(m_totals);
        m_pills.push_back(pill);
        pillRow->addWidget(pill, 1);
    }
    totals->addLayout(pillRow);
    stack->addWidget(m_totals);

    stack->addWidget(new Divider(0, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar in place at all times, the rows keep their width however many there are.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto *listHost = new QWidget;
    listHost->setAutoFillBackground(false);
    m_list = new QVBoxLayout(listHost);
    m_list->setContentsMargins(0, 0, 4, 0);
    m_list->setSpacing(8);
    m_empty = new EmptyNote(listHost);
    m_list->addWidget(m_empty);
    m_heading = plainLabel(QString(), listHost);
    m_heading->setFont(uiFont(10));
    m_list->addWidget(m_heading);
    // Has to stay the last item: refreshRows() inserts each new row just before it, and the
    // stretch keeps a short list at the top.
    m_list->addStretch(1);
    m_scroll->setWidget(listHost);
    m_scroll->viewport()->setAutoFillBackground(false);
    stack->addWidget(m_scroll, 1);

    auto *footer = new QHBoxLayout;
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // A focused auto-default button would become the one that Return presses; this leaves Return
    // to the main button.
    m_cancel->setAutoDefault(false);
    connect(m_cancel, &QPushButton::clicked, this, &CombineScreensSheet::cancel);
    footer->addWidget(m_cancel);
    footer->addStretch(1);
    m_verdict = new QWidget(this);
    auto *verdictRow = new QHBoxLayout(m_verdict);
    verdictRow->setContentsMargins(0, 0, 0, 0);
    verdictRow->setSpacing(4);
    m_verdictSymbol = new QLabel(m_verdict);
    m_verdictSymbol->setFixedSize(kSymbolSize, kSymbolSize);
    verdictRow->addWidget(m_verdictSymbol);
    m_verdictText = plainLabel(QString(), m_verdict);
    m_verdictText->setFont(uiFont(10));
    verdictRow->addWidget(m_verdictText);
    footer->addWidget(m_verdict);
    m_main = new QPushButton(this);
    m_main->setDefault(true);
    m_main->setAutoDefault(true);
    connect(m_main, &QPushButton::clicked, this, &CombineScreensSheet::applySelection);
    footer->addWidget(m_main);
    stack->addLayout(footer);

    applyColors();
    // The choice is preselected once, before the first refresh(). Later refreshes leave the set
    // alone, so a change in the store does not undo the person's clicks.
    if (const ScreenWall *wall = m_context.store.findWall(m_wallID))
        m_selected = preselectedCombineIDs(*wall, m_context.store.activeWalls());
    refresh();

    // Other changes in the store are passed over. With the sheet as receiver, the connection ends
    // when the sheet is destroyed.
    connect(&m_context.store, &ProjectStore::changesSettled, this, [this](const ProjectStore::Changes &changes) {
        if (changes.containsAny({&ProjectStore::wallsChanged, &ProjectStore::customProductsChanged}))
            refresh();
    });
    connect(&m_context.expertMode, &ExpertModeSetting::changed, this, [this] { m_refreshTurn.schedule(); });
}

void CombineScreensSheet::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        // Covers just the labels and the totals' captions. The verdict's ink and the main button's
        // style sheet are made in refresh(), which is why one is scheduled as well.
        applyColors();
        m_refreshTurn.schedule();
    }
}

void CombineScreensSheet::applyColors()
{
    // A palette may arrive while the sheet is still being built.
    if (!m_count)
        return;
    const QColor secondary = secondaryTextColor(this);
    for (QLabel *label : {m_subtitle, static_cast<QLabel *>(m_empty), m_heading})
        setTextColour(label, secondary);
    m_title->setColor(primaryTextColor(this));
    m_count->setColor(secondary);
}

QColor CombineScreensSheet::totalsBorderColor() const
{
    return m_totals->borderColor();
}

QColor CombineScreensSheet::mainButtonTint() const
{
    return tintColor(m_state.mainButtonTint);
}

void CombineScreensSheet::refresh()
{
    m_refreshTurn.done();
    const ScreenWall *edited = m_context.store.findWall(m_wallID);
    // The constructor's own refresh() runs before the sheet is shown; if the screen is missing
    // then, there is no open dialog to reject and the method just returns.
    if (!edited) {
        // The screen was removed while the sheet was open: there is nothing left to group.
        if (isVisible())
            reject();
        return;
    }
    const std::vector<ScreenWall> active = m_context.store.activeWalls();
    const bool expert = m_context.expertMode.isOn();
    m_subtitle->setText(combineSheetSubtitle(*edited));
    // The candidates and m_state are set before anything reads them: refreshRows() goes by
    // m_candidates, and the verdict, the border and mainButtonTint() go by m_state.
    m_candidates = buildCombineCandidates(*edited, active);
    const CombineTotals totals = combineTotals(*edited, active, m_selected);
    m_state = combineSheetState(totals, m_selected.size(), expert);

    m_count->setText(m_state.countText);
    const std::vector<GaugeTexts> gauges = combineGauges(totals);
    // Needs at least as many gauges as there are pills, three.
    for (size_t i = 0; i < m_pills.size(); ++i)
        m_pills[i]->setGauge(gauges[i]);
    // Both verdicts beyond the limits share the orange border; the difference between them is left
    // to the texts and the button in m_state.
    switch (m_state.verdict) {
    case CombineVerdict::exceedsLimits:
    case CombineVerdict::exceedsLimitsExpert:
        m_totals->setBorderColor(systemOrange(0.5));
        break;
    case CombineVerdict::widthSplit:
        m_totals->setBorderColor(accentColor(0.4));
        break;
    case CombineVerdict::none:
        m_totals->setBorderColor(Qt::transparent);
        break;
    }

    refreshRows();

    m_verdict->setVisible(m_state.verdict != CombineVerdict::none);
    if (m_state.verdict != CombineVerdict::none) {
        // With no verdict already ruled out, whatever is not a width split exceeds the limits and
        // takes the orange. The text and the symbol share one ink, fitted to the window's
        // background.
        const QColor ink = m_state.verdict == CombineVerdict::widthSplit ? accentColor() : systemOrange();
        const QColor readable = readableTextColor(ink, windowBackgroundColor(this), 3.0);
        m_verdictText->setText(m_state.verdictText);
        setTextColour(m_verdictText, readable);
        m_verdictSymbol->setPixmap(symbolPixmap(m_state.verdictSymbol, readable, kSymbolSize, devicePixelRatioF()));
    }
    m_main->setText(m_state.mainButtonTitle);
    m_main->setEnabled(m_state.mainButtonEnabled);
    // Made on every refresh, since the tint follows the verdict state and the palette may have
    // changed.
    m_main->setStyleSheet(prominentStyle(mainButtonTint(), this));
}

void CombineScreensSheet::refreshRows()
{
    m_empty->setVisible(m_candidates.empty());
    m_heading->setVisible(!m_candidates.empty());
    m_heading->setText(candidateListHeading(m_candidates.size()));
    // Rows are kept and filled in place; only the count changes the widgets.
    while (m_rows.size() > m_candidates.size()) {
        // The click being handled may come from this very row, through toggled(), toggle() and
        // refresh(). Deleting it here would destroy the sender in the middle of its signal, so it
        // is hidden at once, which frees its place in the layout, and deleted later by the event
        // loop.
        CombineCandidateRow *row = m_rows.back();
        m_rows.pop_back();
        row->hide();
        row->deleteLater();
    }
    for (size_t i = 0; i < m_candidates.size(); ++i) {
        const bool selected = isCandidateSelected(m_candidates[i], m_selected);
        // An existing row at this position is refilled, whichever candidate it showed before.
        if (i < m_rows.size()) {
            m_rows[i]->setCandidate(m_candidates[i], selected);
            continue;
        }
        auto *row = new CombineCandidateRow(m_candidates[i], selected, m_heading->parentWidget());
        // Captures the position, not the candidate. Row i is filled from m_candidates[i] and rows
        // are removed from the end only, so the index stays right when the list changes.
        connect(row, &CombineCandidateRow::toggled, this, [this, i] { toggle(i); });
        // After the heading and the rows before it, above the closing stretch.
        m_list->insertWidget(m_list->count() - 1, row);
        m_rows.push_back(row);
    }
}

void CombineScreensSheet::toggle(size_t row)
{
    // A position beyond the current list, as a removed row would have, is ignored.
    if (row >= m_candidates.size())
        return;
    toggleCandidate(m_candidates[row], m_selected);
    refresh();
}

void CombineScreensSheet::applySelection()
{
    // The whole set, ids that are no longer candidates included: the store skips what it cannot find.
    m_context.store.combineScreens(m_wallID, m_selected);
    // The sheet closes as accepted without looking at what the store made of the set.
    accept();
}

void CombineScreensSheet::cancel()
{
    reject();
}

// Returns while the sheet is still open; the outcome comes later through the dialog's signals.
CombineScreensSheet *openCombineScreensSheet(EditorContext &context, QWidget *parent)
{
    auto *sheet = new CombineScreensSheet(context, context.wallID, parent);
    // The sheet deletes itself once closed, so the returned pointer must not be used after that.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    context.viewState.showCombineSheet = true;
    // The lambda keeps this pointer, so the view state has to live as long as the connection can
    // fire.
    EditorViewState *state = &context.viewState;
    // finished() comes after both accepting and rejecting, so one connection clears the flag for
    // either. With the parent as receiver, the lambda no longer runs once the parent is gone.
    QObject::connect(sheet, &QDialog::finished, parent ? static_cast<QObject *>(parent) : sheet,
                     [state] { state->showCombineSheet = false; });
    sheet->open();
    return sheet;
}

} // namespace vm
