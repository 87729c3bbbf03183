#pragma once
// A one-point hairline in the separator colour: across (optionally inset from the leading
// edge) or down.

#include <QWidget>

namespace vm {

class Divider : public QWidget
{
    Q_OBJECT

public:
    explicit Divider(int leadingInset = 0, QWidget *parent = nullptr);
    // A vertical line; its height is set by the caller or the layout.
    Divider(Qt::Orientation orientation, QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_leadingInset = 0;
};

} // namespace vm
