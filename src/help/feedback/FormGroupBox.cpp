/*
 * Builds the titled box and appends rows to it. The constructor stacks a title line over a rounded
 * panel and installs m_rows as that panel's layout. addLabelledRow then adds one row there and
 * hands back its inner layout, still empty, for the caller to fill.
 */
#include "help/feedback/FormGroupBox.h"

#include "app/AppColors.h"
#include "grid/RenderColors.h"
#include "help/feedback/FeedbackStyle.h"
#include "help/feedback/RoundedPanel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr int kLabelWidth = 120;
// The box's own padding and the rows' 4-point inset within it.
constexpr int kPadding = 8 + 4;

QColor boxFill(const QWidget *widget)
{
    return withOpacity(primaryTextColor(widget), 0.04);
}

} // namespace

// The rows' layout is installed on the panel, so m_box has to stay declared ahead of m_rows:
// members are initialised in declaration order.
FormGroupBox::FormGroupBox(const QString &title, const QFont &titleFont, const QString &symbol, QWidget *parent)
    : QWidget(parent), m_box(new RoundedPanel(6, &boxFill, true, this)), m_rows(new QVBoxLayout(m_box))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(2, 0, 0, 0);
    titleRow->setSpacing(4);
    if (!symbol.isEmpty())
        titleRow->addWidget(feedback::symbolLabel(symbol, primaryTextColor(this), feedback::kCaptionSymbolSize, this));
    titleRow->addWidget(feedback::textLabel(title, titleFont, primaryTextColor(this), this));
    titleRow->addStretch(1);
    layout->addLayout(titleRow);
    layout->addWidget(m_box);

    m_rows->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    m_rows->setSpacing(10);
}

QHBoxLayout *FormGroupBox::addLabelledRow(const QString &label)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // The fill is only 4% opaque, so it is laid over the window background first to get the solid
    // colour the label is read against.
    const QColor colour =
        readableTextColor(secondaryTextColor(this), composited(boxFill(this), windowBackgroundColor(this)));
    QLabel *text = feedback::textLabel(label, feedback::bodyFont(), colour, m_box);
    text->setFixedWidth(kLabelWidth);
    row->addWidget(text);
    auto *fields = new QHBoxLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setSpacing(6);
    // The stretch of 1 gives the fields all the width left beside the fixed label column.
    row->addLayout(fields, 1);
    m_rows->addLayout(row);
    return fields;
}

} // namespace vm
