#pragma once
// The painted blocks of the summary page: the overview cards with their grid and the weight
// warning, and the product-mix cards. Each is rebuilt from the figures whenever the page is.

#include "summary/SummaryFigures.h"

#include <QWidget>

class QGridLayout;
class QHBoxLayout;

namespace vm {

class ProjectStore;

// One overview card: a figure, the combined processors-and-projectors card or the amperage
// card with a bar per phase.
class OverviewCardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewCardWidget(OverviewCardContent content, QWidget *parent = nullptr);

    const OverviewCardContent &content() const { return m_content; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Where the weight warning icon sits (empty without one), for its tooltip.
    QRectF warningIconRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The figure, its label and its unit line down a column.
    void paintFigureColumn(QPainter &painter, const QRectF &column, const QString &value, const QString &label,
                           const QString &unit);
    void paintFigure(QPainter &painter, const QRectF &content);
    void paintCombined(QPainter &painter, const QRectF &content);
    void paintAmperage(QPainter &painter, const QRectF &content);

    OverviewCardContent m_content;
};

// The cards in three columns, then the red estimate-only banner.
class WarningBanner;

class OverviewSection : public QWidget
{
    Q_OBJECT

public:
    explicit OverviewSection(QWidget *parent = nullptr);

    void rebuild(const ProjectStore &store);
    std::vector<OverviewCardWidget *> cards() const;
    // The power warnings shown under the cards, one a line; empty while none is shown.
    QString powerWarningText() const;
    // The same of the processor units the cards count.
    QString unitWarningText() const;
    // The same of the signal ports they count.
    QString portWarningText() const;

private:
    QGridLayout *m_grid;
    WarningBanner *m_unitWarnings = nullptr;
    WarningBanner *m_portWarnings = nullptr;
    WarningBanner *m_powerWarnings = nullptr;
};

// One product-mix card: the name, its screens and its panels or projectors.
class ProductMixCardWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProductMixCardWidget(ProductMixCount count, QWidget *parent = nullptr);

    const ProductMixCount &count() const { return m_count; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ProductMixCount m_count;
};

// "Product Mix" over a row of cards that share the width.
class ProductMixSection : public QWidget
{
    Q_OBJECT

public:
    explicit ProductMixSection(QWidget *parent = nullptr);

    void rebuild(const std::vector<ProductMixCount> &counts);
    std::vector<ProductMixCardWidget *> cards() const;

private:
    QHBoxLayout *m_row;
};

} // namespace vm
