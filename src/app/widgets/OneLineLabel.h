#pragma once
// One line of plain text that ends in "…" when there is no room for all of it, instead of
// widening its column (names can be any length); line breaks in it show as spaces. text()
// keeps the whole text.

#include <QLabel>

namespace vm {

class OneLineLabel : public QLabel
{
    Q_OBJECT

public:
    explicit OneLineLabel(QWidget *parent = nullptr);

    // The text's colour, in every state of the palette.
    void setColor(const QColor &color);

    // One line of the font, whatever the text: a row of labels keeps its height as texts change.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace vm
