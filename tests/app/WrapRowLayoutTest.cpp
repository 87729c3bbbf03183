#include "app/widgets/WrapRowLayout.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QWidget>

namespace vm {
namespace {

// A part holding one widget of a fixed size.
QHBoxLayout *fixedPart(QWidget &owner, int width, int height)
{
    auto *part = new QHBoxLayout;
    part->setContentsMargins(0, 0, 0, 0);
    auto *widget = new QWidget(&owner);
    widget->setFixedSize(width, height);
    part->addWidget(widget);
    return part;
}

TEST(WrapRowLayoutTest, TheRowsPreferredWidthHoldsBothPartsOnOneLine)
{
    QWidget row;
    auto *layout = new WrapRowLayout(&row);
    layout->setParts(fixedPart(row, 100, 20), fixedPart(row, 60, 30));

    // Both parts and the gap between them: at that width the row keeps one line.
    EXPECT_EQ(layout->sizeHint(), QSize(100 + 8 + 60, 30));
    EXPECT_EQ(layout->heightForWidth(layout->sizeHint().width()), 30);
    layout->setGeometry(QRect(QPoint(0, 0), layout->sizeHint()));
    EXPECT_FALSE(layout->isWrapped());
    // A point less and the right part goes below.
    EXPECT_EQ(layout->heightForWidth(167), 20 + 8 + 30);
}

TEST(WrapRowLayoutTest, WithoutPartsTheRowWantsNoRoom)
{
    QWidget row;
    auto *layout = new WrapRowLayout(&row);
    EXPECT_EQ(layout->sizeHint(), QSize(0, 0));
    layout->setParts(fixedPart(row, 100, 20), new QHBoxLayout);
    EXPECT_EQ(layout->sizeHint(), QSize(100, 20));
}

} // namespace
} // namespace vm
