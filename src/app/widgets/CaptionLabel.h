#pragma once
// A one-line text in the interface font at a given size and weight, in one colour: the
// sidebar's titles, details and totals, and the editor's captions.

#include "app/widgets/OneLineLabel.h"

#include <QFont>

namespace vm {

class CaptionLabel : public OneLineLabel
{
    Q_OBJECT

public:
    CaptionLabel(const QString &text, qreal pointSize, const QColor &color, QWidget *parent,
                 QFont::Weight weight = QFont::Normal);
};

} // namespace vm
