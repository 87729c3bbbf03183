#pragma once
// A width or height field of the form. It commits on Return and on every loss of focus itself:
// a line edit's own returnPressed and editingFinished stay silent while its text is not
// acceptable, and an unfinished expression is exactly such a text. Escape takes the entry back.

#include "app/widgets/EntryField.h"

namespace vm {

class SizeField : public EntryField
{
    Q_OBJECT

public:
    explicit SizeField(QWidget *parent = nullptr);
};

} // namespace vm
