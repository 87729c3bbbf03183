#pragma once
// A one-point horizontal hairline in the separator colour, optionally inset from the leading edge.

#include <QWidget>

namespace vm {

class Divider : public QWidget
{
    Q_OBJECT

public:
    explicit Divider(int leadingInset = 0, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_leadingInset;
};

} // namespace vm
