#include "editor/stats/ProcessorPoolSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/KeyboardFocus.h"
#include "editor/EditorContext.h"
#include "editor/form/ToneLabel.h"
#include "editor/stats/PoolPicker.h"
#include "editor/stats/StatsStyle.h"
#include "store/ProjectStore.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// A borderless button that reads as coloured text. It paints itself: a style sheet per button
// made every row of a pool of hundreds of groups cost a style of its own on each editor build.
class TextButton : public QPushButton
{
public:
    TextButton(const QString &text, qreal size, const QColor &colour, QWidget *parent)
        : QPushButton(text, parent), m_colour(colour)
    {
        setFlat(true);
        setFont(uiFont(size));
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        return {metrics.horizontalAdvance(text()), metrics.height()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor colour = m_colour;
        if (!isEnabled())
            colour.setAlphaF(colour.alphaF() * 0.3f);
        painter.setPen(colour);
        painter.setFont(font());
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text());
        drawFocusRing(painter, this, focusRingRect(this), 3);
    }

private:
    QColor m_colour;
};

QPushButton *textButton(const QString &text, qreal size, const QColor &colour, QWidget *parent)
{
    return new TextButton(text, size, colour, parent);
}

} // namespace

ProcessorPoolSection::ProcessorPoolSection(EditorContext &context, QWidget *parent)
    : QWidget(parent), m_context(context)
{
    setObjectName(QStringLiteral("processorPoolSection"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new Divider(0, this));
    stack->addWidget(new ToneLabel(QStringLiteral("Processor Pool").toUpper(), 10, ToneLabel::Tone::secondary, this));

    m_share = textButton(QStringLiteral(u"Share processor unit with another group…"), 10, accentColor(), this);
    connect(m_share, &QPushButton::clicked, this, &ProcessorPoolSection::openPicker);
    stack->addWidget(m_share);
    m_noCandidates = new ToneLabel(QStringLiteral("No compatible groups available to share a processor."), 9,
                                   ToneLabel::Tone::tertiary, this);
    m_noCandidates->setWordWrap(true);
    stack->addWidget(m_noCandidates);

    m_box = new AccentWashBox(0.07, 6, this);
    auto *box = new QVBoxLayout(m_box);
    box->setContentsMargins(8, 8, 8, 8);
    box->setSpacing(6);
    // One grid for every member's symbol, name and button: no widget or layout of its own per
    // row, which a pool of hundreds of groups would build again for each editor.
    m_rowsLayout = new QGridLayout;
    m_rowsLayout->setContentsMargins(0, 0, 0, 0);
    m_rowsLayout->setHorizontalSpacing(6);
    m_rowsLayout->setVerticalSpacing(6);
    m_rowsLayout->setColumnStretch(1, 1);
    box->addLayout(m_rowsLayout);
    auto *capacityRow = new QHBoxLayout;
    capacityRow->setSpacing(8);
    m_capacity = new ToneLabel(QString(), 9, ToneLabel::Tone::secondary, m_box);
    m_overBox = new QWidget(m_box);
    auto *over = new QHBoxLayout(m_overBox);
    over->setContentsMargins(0, 0, 0, 0);
    over->setSpacing(3);
    m_overIcon = new QLabel(m_overBox);
    m_over = new ToneLabel(QStringLiteral("Over capacity"), 9, ToneLabel::Tone::orange, m_overBox);
    over->addWidget(m_overIcon);
    over->addWidget(m_over);
    capacityRow->addWidget(m_capacity);
    capacityRow->addWidget(m_overBox);
    capacityRow->addStretch(1);
    box->addLayout(capacityRow);
    m_add = textButton(QStringLiteral(u"Add another group…"), 10, accentColor(), m_box);
    connect(m_add, &QPushButton::clicked, this, &ProcessorPoolSection::openPicker);
    box->addWidget(m_add);
    m_leave = textButton(QStringLiteral("Leave pool"), 10, warningRed(), m_box);
    connect(m_leave, &QPushButton::clicked, this, [this] { m_context.store.unlinkProcessorPool(m_context.wallID); });
    box->addWidget(m_leave);
    stack->addWidget(m_box);

    // The picker opens beside this zero-size mark at the section's end.
    m_anchor = new QWidget(this);
    m_anchor->setFixedSize(0, 0);
    stack->addWidget(m_anchor);

    m_picker = new PoolPicker(this);
    connect(m_picker, &PoolPicker::chosen, this, [this](int index) {
        if (index < 0 || size_t(index) >= m_sharing.poolLessCandidates.size())
            return;
        const ProcessorGroup &group = m_sharing.poolLessCandidates[size_t(index)];
        const QUuid partner = group.walls.front().id;
        m_context.store.linkProcessorPool(m_context.wallID, partner);
        m_picker->close();
    });
    connect(m_picker, &PoolPicker::closed, this, [this] { m_context.viewState.showPoolPicker = false; });
    applyColours();
}

void ProcessorPoolSection::refresh()
{
    const ScreenWall *wall = m_context.wall();
    if (!wall)
        return;
    m_sharing = poolSharing(*wall, m_context.store.processorGroups(), m_context.store.processorPools());
    const bool inPool = m_sharing.pool.has_value();
    m_share->setVisible(!inPool && !m_sharing.candidates.empty());
    m_noCandidates->setVisible(!inPool && m_sharing.candidates.empty());
    m_box->setVisible(inPool);
    if (inPool) {
        const std::vector<ProcessorGroup> &others = m_sharing.otherGroups;
        while (m_rows.size() < others.size()) {
            MemberRow row;
            row.symbol = new QLabel(m_box);
            row.name = plainLabel(QString(), m_box);
            row.name->setFont(uiFont(10));
            row.remove = textButton(QStringLiteral("Remove"), 9, warningRed(), m_box);
            const size_t index = m_rows.size();
            connect(row.remove, &QPushButton::clicked, this, [this, index] {
                if (index < m_sharing.otherGroups.size() && !m_sharing.otherGroups[index].walls.empty())
                    m_context.store.unlinkProcessorPool(m_sharing.otherGroups[index].walls.front().id);
            });
            const int line = int(index);
            m_rowsLayout->addWidget(row.symbol, line, 0);
            m_rowsLayout->addWidget(row.name, line, 1);
            m_rowsLayout->addWidget(row.remove, line, 2);
            colourRow(row);
            m_rows.push_back(row);
        }
        for (size_t i = 0; i < m_rows.size(); ++i) {
            if (i < others.size())
                m_rows[i].name->setText(oneLineText(groupDisplayName(others[i])));
            const bool shown = i < others.size();
            m_rows[i].symbol->setVisible(shown);
            m_rows[i].name->setVisible(shown);
            m_rows[i].remove->setVisible(shown);
        }
        m_rowCount = int(others.size());
        m_capacity->setText(poolCapacityText(*m_sharing.pool));
        m_overBox->setVisible(isPoolOverCapacity(*m_sharing.pool));
        m_add->setVisible(!m_sharing.poolLessCandidates.empty());
    }
    m_picker->setContent(inPool, wall->processorType, m_sharing.poolLessCandidates);
    if (m_context.viewState.showPoolPicker && !m_picker->isVisible() && isVisible())
        m_picker->openBeside(m_anchor);
}

void ProcessorPoolSection::openPicker()
{
    m_context.viewState.showPoolPicker = true;
    m_picker->openBeside(m_anchor);
}

std::vector<QLabel *> ProcessorPoolSection::memberNames() const
{
    std::vector<QLabel *> names;
    for (int i = 0; i < m_rowCount; ++i)
        names.push_back(m_rows[size_t(i)].name);
    return names;
}

std::vector<QPushButton *> ProcessorPoolSection::removeButtons() const
{
    std::vector<QPushButton *> buttons;
    for (int i = 0; i < m_rowCount; ++i)
        buttons.push_back(m_rows[size_t(i)].remove);
    return buttons;
}

void ProcessorPoolSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void ProcessorPoolSection::applyColours()
{
    for (const MemberRow &row : m_rows)
        colourRow(row);
    m_overIcon->setPixmap(
        symbolPixmap(QStringLiteral("exclamationmark.triangle.fill"), systemOrange(), 10, devicePixelRatioF()));
}

void ProcessorPoolSection::colourRow(const MemberRow &row)
{
    row.symbol->setPixmap(symbolPixmap(QStringLiteral("cpu"), secondaryTextColor(this), 11, devicePixelRatioF()));
    setTextColour(row.name, primaryTextColor(this));
}

} // namespace vm
