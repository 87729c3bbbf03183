/*
 * Shows a processor type as a clickable header over a block of details. Both are thrown away and
 * built anew by rebuild whenever the processor, the open state or the palette changes. The header
 * button outlives every rebuild, and its checked state is the one record of whether the panel is
 * open. Until setProcessor has been called there is nothing to build, so only that state is kept.
 */
#include "editor/form/ProcessorInfoPanel.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "editor/form/ProcessorSpecRow.h"
#include "editor/form/ToneLabel.h"
#include "model/ProcessorInfo.h"
#include "app/widgets/KeyboardFocus.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

const QColor kYellow(255, 204, 0);

QColor withOpacity(QColor colour, double opacity)
{
    colour.setAlphaF(float(opacity));
    return colour;
}

// A symbol as a label that lets clicks through to the header under it.
QLabel *passThroughSymbol(const QString &name, const QColor &colour, int size, QWidget *parent)
{
    QLabel *label = symbolLabel(name, colour, size, parent);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The header row: clicking anywhere on it opens or closes the panel.
class DisclosureHeader : public QAbstractButton
{
public:
    explicit DisclosureHeader(QWidget *parent) : QAbstractButton(parent)
    {
        // The checked state means open. A click toggles it before clicked is emitted, so the
        // signal carries the new state.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        activateOnReturn(this);
    }

protected:
    // The row's own labels lie over it; the button adds only the focus ring.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        drawFocusRing(p, this, focusRingRect(this), 5);
    }
};

QWidget *badgeLabel(ProcessorBadge badge, QWidget *parent)
{
    // rebuild does not call this for a processor without a badge, so yellow serves the badges
    // other than legacy.
    const QColor colour = badge == ProcessorBadge::legacy ? systemOrange() : kYellow;
    auto *label = new QLabel(processorBadgeText(badge), parent);
    label->setObjectName(QStringLiteral("processorBadge"));
    label->setFont(uiFont(9, QFont::Bold));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The text takes the full colour and the background the same colour at 0.15. The selector goes
    // by object name, which keeps the rule to this label.
    label->setStyleSheet(QStringLiteral("QLabel#processorBadge { color: %1; background: %2; border-radius: 7px;"
                                        " padding: 2px 5px; }")
                             .arg(cssRgba(colour), cssRgba(withOpacity(colour, 0.15))));
    return label;
}

QWidget *makeLegacyNotice(QWidget *parent)
{
    auto *notice = new QFrame(parent);
    notice->setObjectName(QStringLiteral("legacyNotice"));
    // A QLabel is itself a QFrame, so without the object name this rule would also style the
    // labels inside the notice.
    notice->setStyleSheet(QStringLiteral("QFrame#legacyNotice { background: %1; border-radius: 5px; }")
                              .arg(cssRgba(systemOrange(0.12))));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(5);
    row->addWidget(passThroughSymbol(QStringLiteral("archivebox.fill"), systemOrange(), 11, notice));
    row->addWidget(new ToneLabel(QStringLiteral("Legacy / Discontinued Product"), 10, ToneLabel::Tone::orange, notice,
                                 QFont::Medium));
    row->addStretch(1);
    return notice;
}

QWidget *makeUnreleasedNotice(QWidget *parent)
{
    auto *notice = new QFrame(parent);
    notice->setObjectName(QStringLiteral("unreleasedNotice"));
    // Selected by object name for the same reason: a plain QFrame rule would draw the border
    // around each label in the notice too.
    notice->setStyleSheet(QStringLiteral("QFrame#unreleasedNotice { background: %1; border: 1px solid %2;"
                                         " border-radius: 6px; }")
                              .arg(cssRgba(withOpacity(kYellow, 0.10)), cssRgba(withOpacity(kYellow, 0.30))));
    auto *row = new QHBoxLayout(notice);
    row->setContentsMargins(8, 8, 8, 8);
    row->setSpacing(6);
    // Held at the top, so the symbol stays beside the heading when the body wraps onto more lines.
    row->addWidget(passThroughSymbol(QStringLiteral("exclamationmark.triangle.fill"), kYellow, 12, notice), 0,
                   Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(new ToneLabel(QStringLiteral(u"Unreleased Product — Preliminary Info Only"), 10,
                                   ToneLabel::Tone::primary, notice, QFont::DemiBold));
    auto *body = new ToneLabel(QStringLiteral("Specifications are subject to change prior to official release. Do "
                                              "not use for final production planning without confirmation from the "
                                              "manufacturer."),
                               10, ToneLabel::Tone::secondary, notice);
    body->setWordWrap(true);
    texts->addWidget(body);
    row->addLayout(texts, 1);
    return notice;
}

} // namespace

ProcessorInfoPanel::ProcessorInfoPanel(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    m_header = new DisclosureHeader(this);
    m_header->setObjectName(QStringLiteral("processorInfoHeader"));
    layout->addWidget(m_header);
    connect(m_header, &QAbstractButton::clicked, this, [this](bool open) {
        // The panel is already in its new state when listeners hear of it. Only a click emits the
        // signal; a call to setExpanded from code does not, so an owner can restore the state
        // without an echo.
        setExpanded(open);
        emit expandedChanged(open);
    });
    setExpanded(false);
}

void ProcessorInfoPanel::setProcessor(ProcessorType processor)
{
    // An unset m_processor compares unequal to every type, so the first call does build.
    if (m_processor == processor)
        return;
    m_processor = processor;
    rebuild(processor);
}

void ProcessorInfoPanel::setExpanded(bool expanded)
{
    // Comes first because rebuild reads isExpanded for the chevron and for the content's
    // visibility. setChecked does not emit clicked, so this does not call itself again.
    m_header->setChecked(expanded);
    if (m_content)
        m_content->setVisible(expanded);
    if (m_processor)
        rebuild(*m_processor); // the chevron turns
}

bool ProcessorInfoPanel::isExpanded() const
{
    return m_header->isChecked();
}

void ProcessorInfoPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The symbols are drawn in the palette's colours.
    if (event->type() == QEvent::PaletteChange && m_processor)
        rebuild(*m_processor);
}

void ProcessorInfoPanel::rebuild(ProcessorType processor)
{
    // The header's row.
    delete m_header->layout();
    // A widget takes a new layout only once the old one is gone, and deleting a layout leaves its
    // widgets alive, so both are removed. The header itself stays, which lets this run from within
    // its clicked signal.
    qDeleteAll(m_header->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    auto *row = new QHBoxLayout(m_header);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(5);
    const QColor secondary = secondaryTextColor(this);
    row->addWidget(passThroughSymbol(isExpanded() ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                               secondary, 9, m_header));
    row->addWidget(passThroughSymbol(QStringLiteral("info.circle"), secondary, 12, m_header));
    m_headerText = new ToneLabel(processorInfoHeaderText(processor), 10, ToneLabel::Tone::secondary, m_header);
    m_headerText->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_headerText);
    const ProcessorBadge badge = processorBadge(processor);
    // Reset on each rebuild, since the old badge was deleted with the header's children. Pointers
    // taken from the accessors earlier do not survive a rebuild, except the header's.
    m_badge = badge == ProcessorBadge::none ? nullptr : badgeLabel(badge, m_header);
    if (m_badge)
        row->addWidget(m_badge);
    row->addStretch(1);

    // The content below it.
    delete m_content;
    // The cells and buttons were children of the deleted content and went with it, so only their
    // pointers are left to clear.
    m_cells.clear();
    m_firstLinks.clear();
    m_secondLinks.clear();
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("processorInfoContent"));
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // At most one notice is made, as a processor has a single badge; the other pointer is null.
    m_legacyNotice = badge == ProcessorBadge::legacy ? makeLegacyNotice(m_content) : nullptr;
    m_unreleasedNotice = badge == ProcessorBadge::unreleased ? makeUnreleasedNotice(m_content) : nullptr;
    if (m_legacyNotice)
        column->addWidget(m_legacyNotice, 0, Qt::AlignLeft);
    if (m_unreleasedNotice)
        column->addWidget(m_unreleasedNotice);
    auto *description = new ToneLabel(descriptionText(processor), 10, ToneLabel::Tone::secondary, m_content);
    description->setWordWrap(true);
    column->addWidget(description);
    column->addWidget(new Divider(0, m_content));

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    int index = 0;
    for (const ProcessorSpecCell &cell : processorSpecCells(processor)) {
        auto *spec = new ProcessorSpecRow(cell.label, cell.value, m_content);
        m_cells.push_back(spec);
        // Fills two columns from left to right: index 3 goes to row 1, column 1. Aligned to the
        // top, so a short cell does not sink beside one that wraps.
        grid->addWidget(spec, index / 2, index % 2, Qt::AlignTop);
        ++index;
    }
    column->addLayout(grid);
    column->addWidget(new Divider(0, m_content));

    auto *resources = new QVBoxLayout;
    resources->setSpacing(6);
    m_resourcesCaption =
        new ToneLabel(QStringLiteral("Resources").toUpper(), 9, ToneLabel::Tone::tertiary, m_content);
    resources->addWidget(m_resourcesCaption);
    const ResourceLinkRows links = processorResourceLinks(processor);
    const QColor linkColour = primaryTextColor(this);
    // Builds both rows of links with the same code, each pair joining a list of links to the
    // vector that collects its buttons. The pairs point into links, which therefore has to be a
    // local that outlives the loop.
    for (const auto &[source, target] : {std::pair{&links.first, &m_firstLinks}, {&links.second, &m_secondLinks}}) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        for (const ResourceLink &link : *source) {
            auto *button = new QPushButton(menuSafeText(link.label), m_content);
            button->setFont(uiFont(10, QFont::Medium));
            button->setIcon(symbolIcon(link.symbol, linkColour, 11));
            button->setIconSize(QSize(11, 11));
            button->setToolTip(link.url.toString());
            // Copied into the slot, because links is gone by the time the button is clicked.
            const QUrl url = link.url;
            connect(button, &QPushButton::clicked, this, [url] { QDesktopServices::openUrl(url); });
            buttons->addWidget(button);
            target->push_back(button);
        }
        buttons->addStretch(1);
        resources->addLayout(buttons);
    }
    column->addLayout(resources);
    // A collapsed panel has its content built too, only hidden.
    m_content->setVisible(isExpanded());
    // Deleting the old content took it out of the layout, so the new one lands below the header
    // again.
    static_cast<QVBoxLayout *>(layout())->addWidget(m_content);
}

} // namespace vm
