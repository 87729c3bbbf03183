/*
 * Stacks an upper-case label over a wrapping value.
 */
#include "editor/form/ProcessorSpecRow.h"

#include "editor/form/ToneLabel.h"

#include <QVBoxLayout>

namespace vm {

ProcessorSpecRow::ProcessorSpecRow(const QString &label, const QString &value, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    m_label = new ToneLabel(label.toUpper(), 9, ToneLabel::Tone::tertiary, this, QFont::DemiBold);
    m_value = new ToneLabel(value, 10, ToneLabel::Tone::primary, this);
    m_value->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addWidget(m_value);
    // Takes up spare height below the value, so the two labels stay together when the cell is
    // taller than its text.
    layout->addStretch(1);
}

} // namespace vm
