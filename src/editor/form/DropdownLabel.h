#pragma once
// The closed face of the form's dropdowns: the text on one line and the up-down chevron, in a
// rounded box on the control background with a hairline outline. Clicking it opens its menu.
// A text cut to the box shows whole in its tooltip unless it has one of its own.

#include <QAbstractButton>

namespace vm {

class DropdownLabel : public QAbstractButton
{
    Q_OBJECT

public:
    // spacing: between the text and the chevron.
    explicit DropdownLabel(int spacing = 6, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The text ends in "…" at the box's present width.
    bool isCut() const;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    QString shownText() const;

    int m_spacing;
};

} // namespace vm
