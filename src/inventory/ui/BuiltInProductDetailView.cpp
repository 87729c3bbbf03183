/*
 * Builds a read-only page for one built-in product: a header with its name and a badge, then two
 * boxes of label and value rows. The constructor lays everything out once from the strings of
 * ProductSheetText; the view has no way to update them, so another product or unit needs a new
 * view.
 */
#include "inventory/ui/BuiltInProductDetailView.h"

#include "app/AppColors.h"
#include "app/UiText.h"
#include "inventory/ProductSheetText.h"
#include "inventory/ui/ProductPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vm {
namespace {

// "Built-In" on a capsule of the secondary colour at 15 %.
class Badge : public QLabel
{
public:
    explicit Badge(QWidget *parent) : QLabel(parent)
    {
        setTextFormat(Qt::PlainText);
        setText(QStringLiteral("Built-In"));
        setFont(uiFont(10));
        setContentsMargins(7, 3, 7, 3);
        QPalette palette = this->palette();
        // The text colour is kept in the label's palette, where paintEvent reads it back for the
        // capsule.
        palette.setColor(QPalette::WindowText, secondaryTextColor(parent));
        setPalette(palette);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before QLabel::paintEvent paints on the same
            // widget; drawing the capsule first keeps the text on top of it.
            QPainter p(this);
            p.setRenderHint(QPainter::Antialiasing);
            QColor fill = palette().color(QPalette::WindowText);
            fill.setAlphaF(0.15);
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            p.fillPath(capsule, fill);
        }
        QLabel::paintEvent(event);
    }
};

QGroupBox *specGroup(const QString &title, const std::vector<SpecRow> &rows, QWidget *parent)
{
    auto *box = new QGroupBox(title, parent);
    auto *column = new QVBoxLayout(box);
    column->setSpacing(10);
    column->setContentsMargins(12, 12, 12, 12);
    for (const SpecRow &row : rows) {
        auto *line = new QHBoxLayout;
        QLabel *label = tintedLabel(row.label, secondaryTextColor(parent), box);
        label->setFixedWidth(160);
        line->addWidget(label);
        QLabel *value = tintedLabel(row.value, primaryTextColor(parent), box);
        // Named after its row, so that a value can be looked up by its label.
        value->setObjectName(row.label);
        line->addWidget(value, 1);
        column->addLayout(line);
    }
    return box;
}

} // namespace

BuiltInProductDetailView::BuiltInProductDetailView(ProductType product, bool useMetric, QWidget *parent)
    : QScrollArea(parent), m_product(product)
{
    QVBoxLayout *column = setUpProductPage(this);
    // Asked for only after setUpProductPage, which has to have put the content widget in place.
    QWidget *content = widget();

    auto *header = new QHBoxLayout;
    QLabel *name = productPageTitle(storedText(product), content);
    header->addWidget(name, 0, Qt::AlignBaseline);
    header->addStretch(1);
    header->addWidget(new Badge(content), 0, Qt::AlignVCenter);
    column->addLayout(header);
    // A single & in a group box title marks a shortcut key; && shows one.
    column->addWidget(specGroup(QStringLiteral("Resolution && Size"), builtInResolutionRows(product, useMetric), content));
    column->addWidget(specGroup(QStringLiteral("Performance"), builtInPerformanceRows(product, useMetric), content));
    column->addStretch(1);
}

} // namespace vm
