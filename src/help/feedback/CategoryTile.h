#pragma once
// One category's button in the feedback window: its symbol over its two-line title on a
// rounded tile, tinted while it is the chosen category.

#include "help/feedback/FeedbackForm.h"

#include <QAbstractButton>

namespace vm {

class CategoryTile : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CategoryTile(FeedbackCategory category, QWidget *parent = nullptr);

    FeedbackCategory category() const { return m_category; }
    bool isChosen() const { return m_chosen; }
    void setChosen(bool chosen);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    FeedbackCategory m_category;
    bool m_chosen = false;
};

} // namespace vm
