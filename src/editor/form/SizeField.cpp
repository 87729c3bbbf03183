/*
 * Gives an entry field its "0" placeholder and caps its length at kMaxExpressionLength.
 */
#include "editor/form/SizeField.h"

#include "model/NumberEntry.h"

namespace vm {

SizeField::SizeField(QWidget *parent) : EntryField(parent)
{
    setPlaceholderText(QStringLiteral("0"));
    setMaxLength(int(kMaxExpressionLength));
}

} // namespace vm
