#pragma once
// One line of plain text that ends in "…" when there is no room for all of it, instead of
// widening its column (names can be any length); line breaks in it show as spaces. text()
// keeps the whole text.

#include <QLabel>

namespace vm {

class OneLineLabel : public QLabel
{
public:
    explicit OneLineLabel(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vm
