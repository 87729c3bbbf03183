#include "app/widgets/WrapRowLayout.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QVBoxLayout>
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

TEST(WrapRowLayoutTest, InAColumnTheRowTakesTwoLinesOnlyWhenItWraps)
{
    // The row under a fixed block, as a card stacks them; the column's height at a width is
    // what a scroll area gives its page.
    QWidget card;
    auto *column = new QVBoxLayout(&card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *block = new QWidget(&card);
    block->setFixedHeight(50);
    column->addWidget(block);
    auto *row = new WrapRowLayout;
    column->addLayout(row);
    row->setParts(fixedPart(card, 100, 20), fixedPart(card, 60, 30));

    struct Case
    {
        int width;
        int height;
    };
    for (const Case c : {Case{400, 50 + 30}, Case{168, 50 + 30}, Case{120, 50 + 20 + 8 + 30}}) {
        SCOPED_TRACE(c.width);
        const int forWidth = column->totalHeightForWidth(c.width);
        EXPECT_EQ(forWidth, c.height);
        // Nothing asks for more than the width needs.
        EXPECT_LE(column->totalMinimumSize().height(), forWidth);
        column->setGeometry(QRect(0, 0, c.width, forWidth));
        EXPECT_EQ(row->isWrapped(), c.width < 168);
    }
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
