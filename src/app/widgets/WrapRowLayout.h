#pragma once
// A row of two parts: the first at the left, the second at the right. When the row is narrower
// than both parts want, the second part moves onto a line of its own below the first, still at
// the right, so neither is cut short while there is room for each alone.

#include <QLayout>

#include <array>

namespace vm {

class WrapRowLayout : public QLayout
{
public:
    explicit WrapRowLayout(QWidget *parent = nullptr);
    ~WrapRowLayout() override;

    // The two parts, each taken over by the layout.
    void setParts(QLayout *left, QLayout *right);

    // Whether the last geometry put the right part below the left one.
    bool isWrapped() const { return m_wrapped; }

    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect &rect) override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }

private:
    bool wrapsAt(int width) const;

    std::array<QLayoutItem *, 2> m_items{};
    bool m_wrapped = false;
};

} // namespace vm
