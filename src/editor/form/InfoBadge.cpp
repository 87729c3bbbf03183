/*
 * Holds a caption and a value side by side and changes either label only when its text differs.
 * The caption's label is the only store for the name, colon included.
 */
#include "editor/form/InfoBadge.h"

#include "editor/form/ToneLabel.h"

#include <QHBoxLayout>

namespace vm {

InfoBadge::InfoBadge(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_label = new ToneLabel(QString(), 9, ToneLabel::Tone::tertiary, this);
    m_value = new ToneLabel(QString(), 10, ToneLabel::Tone::secondary, this, QFont::Medium);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    row->addWidget(m_value, 0, Qt::AlignVCenter);
}

void InfoBadge::set(const QString &label, const QString &value)
{
    const QString caption = label + QLatin1Char(':');
    if (m_label->text() != caption)
        m_label->setText(caption);
    if (m_value->text() != value)
        m_value->setText(value);
}

QString InfoBadge::label() const
{
    // Takes off the colon that set added, so a caption of "Width:" reads back as "Width".
    return m_label->text().chopped(1);
}

QString InfoBadge::value() const
{
    return m_value->text();
}

} // namespace vm
