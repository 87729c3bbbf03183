/*
 * Lays out the scrolling page that a product pane fills, and makes the labels that go on it.
 */
#include "inventory/ui/ProductPage.h"

#include "app/UiText.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vm {

QVBoxLayout *setUpProductPage(QScrollArea *area)
{
    // Lets the content follow the width of the area instead of keeping its own size hint.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *content = new QWidget(area);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(20);
    column->setContentsMargins(20, 20, 20, 20);
    // The layout is in place before this call, as QScrollArea requires; the area then owns the
    // content.
    area->setWidget(content);
    return column;
}

QLabel *productPageTitle(const QString &text, QWidget *parent)
{
    QLabel *title = plainLabel(text, parent);
    title->setFont(uiFont(17, QFont::DemiBold));
    return title;
}

QLabel *tintedLabel(const QString &text, const QColor &color, QWidget *parent, bool caption)
{
    QLabel *label = plainLabel(text, parent);
    if (caption)
        label->setFont(uiFont(10));
    setTextColour(label, color);
    return label;
}

} // namespace vm
