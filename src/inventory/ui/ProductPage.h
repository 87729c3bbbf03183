#pragma once
// The page shape both product panes share: a scroll view with scroll indicators shown, one
// column with 20 points between items and 20 points of padding, under a semibold title.

#include <QColor>
#include <QString>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;

namespace vm {

// Fills the area with the page and returns its column.
QVBoxLayout *setUpProductPage(QScrollArea *area);
// The title-2, semibold title.
QLabel *productPageTitle(const QString &text, QWidget *parent);
// Plain text in one colour; in the caption size when caption is set.
QLabel *tintedLabel(const QString &text, const QColor &color, QWidget *parent, bool caption = false);

} // namespace vm
