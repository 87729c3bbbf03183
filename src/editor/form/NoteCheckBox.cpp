/*
 * Stacks a check box over its note and adds the pair to the caller's layout.
 */
#include "editor/form/NoteCheckBox.h"

#include "app/UiText.h"

#include <QCheckBox>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace vm {

QCheckBox *noteCheckBox(const QString &title, QLabel *note, int spacing, QVBoxLayout *into, QWidget *parent)
{
    auto *box = new QCheckBox(title, parent);
    box->setFont(uiFont(10, QFont::Medium));
    // The style is asked for both widths, so the note lines up under any style: an indicator of 16
    // and a gap of 6 indent it by 22.
    const int indent = box->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box)
                       + box->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
    auto *column = new QVBoxLayout;
    column->setSpacing(spacing);
    column->addWidget(box);
    note->setContentsMargins(indent, 0, 0, 0);
    column->addWidget(note);
    into->addLayout(column);
    return box;
}

} // namespace vm
