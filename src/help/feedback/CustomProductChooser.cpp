/*
 * Shows either a notice or a titled box of product rows, depending on whether the list it is given
 * is empty. Data enters through showProducts, which matches the number of rows to the products,
 * fills each row and then tells the box which row to tint. A click travels the other way: the
 * row's clicked signal becomes productClicked with that row's product id, and nothing here changes
 * the choice until showProducts is called again. The tint is painted by the box rather than by the
 * row, so that it can follow the box's rounded corners.
 */
#include "help/feedback/CustomProductChooser.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/OneLineLabel.h"
#include "help/feedback/FeedbackStyle.h"
#include "help/feedback/FeedbackTexts.h"
#include "help/feedback/ProductRequestText.h"
#include "help/feedback/RoundedPanel.h"
#include "app/widgets/KeyboardFocus.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr qreal kRadius = 8;
// Used for the row's side margins and for the divider's inset, so a divider starts level with the
// row's check mark.
constexpr int kRowInsetX = 12;
constexpr int kRowInsetY = 8;
// The chosen row's tint of the accent.
constexpr double kChosenTint = 0.08;

} // namespace

// The rows' box: its background, the chosen row's tint and its border, all in one rounded shape.
class CustomProductListBox : public QWidget
{
public:
    using QWidget::QWidget;

    // The pointer is borrowed, not owned. showProducts calls this after every change to the rows,
    // passing one of the current rows or null for no tint.
    void setHighlighted(const QWidget *row)
    {
        if (m_highlighted == row)
            return;
        m_highlighted = row;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Moving each edge in by half a pixel centres the 1-wide border on a pixel row and keeps
        // it inside the widget: a box 100 wide gets a shape from 0.5 to 99.5.
        const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath outline;
        outline.addRoundedRect(shape, kRadius, kRadius);
        p.fillPath(outline, controlBackgroundColor(this));
        if (m_highlighted) {
            p.save();
            // Without the clip, the square corners of a first or last row's tint would stick out
            // past the rounded outline.
            p.setClipPath(outline);
            // The row is a child of this box, so its geometry is already in the coordinates
            // painted here.
            p.fillRect(m_highlighted->geometry(), controlAccentColor(kChosenTint));
            p.restore();
        }
        // Drawn last so that neither the background nor the tint covers the border.
        p.strokePath(outline, QPen(separatorColor(this), 1));
    }

private:
    const QWidget *m_highlighted = nullptr;
};

// m_list has to be initialised before m_box, which takes it as its parent. Until the first
// showProducts call the notice is showing and the list is hidden, the same picture as for an empty
// list.
CustomProductChooser::CustomProductChooser(QWidget *parent)
    : QWidget(parent), m_notice(new RoundedPanel(kRadius, &controlBackgroundColor, false, this)), m_list(new QWidget(this)),
      m_box(new CustomProductListBox(m_list))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // No products: a notice, and nothing to choose.
    m_notice->setObjectName(QStringLiteral("noCustomProductsNotice"));
    auto *notice = new QHBoxLayout(m_notice);
    notice->setContentsMargins(10, 10, 10, 10);
    notice->setSpacing(8);
    notice->addWidget(feedback::symbolLabel(QStringLiteral("exclamationmark.circle"), secondaryTextColor(this),
                                            feedback::kBodySymbolSize, m_notice),
                      0, Qt::AlignVCenter);
    auto *noticeText = new QVBoxLayout;
    noticeText->setSpacing(2);
    noticeText->addWidget(feedback::textLabel(QStringLiteral("No custom products found."),
                                              feedback::calloutFont(QFont::Medium), primaryTextColor(this), m_notice));
    QLabel *hint = feedback::textLabel(QStringLiteral("Add a product via Products → Manage Products, or switch to "
                                                      "\"Enter product specs\" to submit specs manually."),
                                       feedback::captionFont(), secondaryTextColor(this), m_notice);
    hint->setWordWrap(true);
    noticeText->addWidget(hint);
    notice->addLayout(noticeText, 1);
    layout->addWidget(m_notice);

    auto *list = new QVBoxLayout(m_list);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(6);
    list->addWidget(feedback::textLabel(QStringLiteral("Select a product to request"),
                                        feedback::calloutFont(QFont::Medium), primaryTextColor(this), m_list));
    auto *rows = new QVBoxLayout(m_box);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    list->addWidget(m_box);
    layout->addWidget(m_list);
    m_list->hide();
}

CustomProductChooser::~CustomProductChooser() = default;

// Adds or removes rows at the end, leaving the others in place with their contents. The dividers
// stay one fewer than the rows: three rows have two dividers, while one row or none has no
// divider. New rows are blank until showProducts fills them.
void CustomProductChooser::setRowCount(size_t count)
{
    // The cast relies on the constructor having given the box a QVBoxLayout.
    auto *rows = static_cast<QVBoxLayout *>(m_box->layout());
    while (m_rows.size() < count) {
        // A divider, inset from the leading edge, between a row and the next.
        if (!m_rows.empty()) {
            auto *divider = new Divider(kRowInsetX, m_box);
            rows->addWidget(divider);
            m_dividers.push_back(divider);
        }
        auto *row = new CustomProductRow(m_box);
        // The id is read at the time of the click, not when the row is made, because a row can
        // later be given another product.
        connect(row, &QAbstractButton::clicked, this, [this, row] { emit productClicked(row->productID()); });
        rows->addWidget(row);
        m_rows.push_back(row);
    }
    while (m_rows.size() > count) {
        // Deleting a widget also takes it out of its layout and its parent, so only the vector
        // entry is left to drop.
        delete m_rows.back();
        m_rows.pop_back();
        // The first row has no divider above it, so going from two rows to none deletes one
        // divider with the second row and none with the first.
        if (!m_dividers.empty()) {
            delete m_dividers.back();
            m_dividers.pop_back();
        }
    }
}

// The row count is set before the loop, which indexes m_rows by product position. An id in chosen
// that matches no product leaves every row unchosen and the box without a tint.
void CustomProductChooser::showProducts(const std::vector<CustomProduct> &products, const std::optional<QUuid> &chosen,
                                        bool useMetric)
{
    m_notice->setVisible(products.empty());
    m_list->setVisible(!products.empty());
    setRowCount(products.size());
    const QWidget *highlighted = nullptr;
    for (size_t i = 0; i < products.size(); ++i) {
        const bool isChosen = chosen && products[i].id == *chosen;
        m_rows[i]->showProduct(products[i], isChosen, useMetric);
        // The box tints one row, so the first match is kept should two products carry the same id.
        if (isChosen && !highlighted)
            highlighted = m_rows[i];
    }
    m_box->setHighlighted(highlighted);
}

// Builds the fixed skeleton once; showProduct later changes only texts, pixmaps, colours and
// visibility. The loop at the end must stay after the creation of the last child, since it reaches
// just the children that exist by then. It lets mouse events through the labels, which would
// otherwise lie between the pointer and the button.
CustomProductRow::CustomProductRow(QWidget *parent)
    : QAbstractButton(parent), m_mark(plainLabel(QString(), this)), m_title(new OneLineLabel(this)),
      m_badge(plainLabel(QString(), this))
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    activateOnReturn(this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kRowInsetX, kRowInsetY, kRowInsetX, kRowInsetY);
    layout->setSpacing(10);
    m_mark->setFixedSize(feedback::kBodySymbolSize, feedback::kBodySymbolSize);
    layout->addWidget(m_mark, 0, Qt::AlignVCenter);

    auto *column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(m_title);
    auto *detailRow = new QHBoxLayout;
    detailRow->setSpacing(4);
    // Resolution, "·", size, and "·" with the manufacturer when there is one.
    for (int i = 0; i < 5; ++i) {
        // The fifth part is the manufacturer, a text of open length. It gets a OneLineLabel and
        // the stretch, so it takes the width the other parts leave.
        QLabel *part = i == 4 ? new OneLineLabel(this) : plainLabel(QString(), this);
        part->setFont(feedback::captionFont());
        feedback::setTextColor(part, secondaryTextColor(this));
        detailRow->addWidget(part, i == 4 ? 1 : 0);
        m_details.push_back(part);
    }
    detailRow->addStretch(0);
    column->addLayout(detailRow);
    layout->addLayout(column, 1);

    m_badge->setFont(feedback::caption2Font());
    feedback::setTextColor(m_badge, tertiaryTextColor(this));
    layout->addWidget(m_badge, 0, Qt::AlignVCenter);

    // The whole row answers clicks.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CustomProductRow::showProduct(const CustomProduct &product, bool chosen, bool useMetric)
{
    // m_product starts without a value and so equals no product, which means the first call always
    // fills the row.
    if (m_product == product && m_chosen == chosen && m_useMetric == useMetric)
        return;
    m_product = product;
    m_chosen = chosen;
    m_useMetric = useMetric;
    const QColor accent = controlAccentColor();
    m_mark->setPixmap(chosen ? symbolPixmap(QStringLiteral("checkmark.circle.fill"), accent, feedback::kBodySymbolSize,
                                            devicePixelRatioF())
                             : symbolPixmap(QStringLiteral("circle"), secondaryTextColor(this),
                                            feedback::kBodySymbolSize, devicePixelRatioF()));
    m_title->setText(customProductTitle(product));
    m_title->setFont(feedback::bodyFont(chosen ? QFont::DemiBold : QFont::Normal));
    // A chosen title stands on the tint over the box's background, so those two colours are
    // combined first and the accent is made readable against the result.
    feedback::setTextColor(m_title, chosen ? readableTextColor(accent, composited(controlAccentColor(kChosenTint),
                                                                                   controlBackgroundColor(this)))
                                           : primaryTextColor(this));

    const QStringList parts = customProductDetails(product, useMetric);
    for (size_t i = 0; i < m_details.size(); ++i) {
        // There are three parts without a manufacturer and five with one. In the first case labels
        // 3 and 4 are emptied and hidden, which also clears what an earlier product left there.
        const bool shown = i < static_cast<size_t>(parts.size());
        m_details[i]->setText(shown ? parts.at(static_cast<qsizetype>(i)) : QString());
        m_details[i]->setVisible(shown);
    }
    const std::optional<QString> badge = wattsBadgeText(product);
    m_badge->setText(badge.value_or(QString()));
    m_badge->setVisible(badge.has_value());
    // The button's own text is not set, so assistive tools are given the product's title as its
    // name.
    setAccessibleName(m_title->text());
    update();
}

QString CustomProductRow::title() const
{
    return m_title->text();
}

QStringList CustomProductRow::details() const
{
    QStringList shown;
    for (const QLabel *part : m_details) {
        // isHidden tells whether the label itself was hidden, so the answer is right even before
        // the window is on screen; isVisible would be false then for each part.
        if (!part->isHidden())
            shown << part->text();
    }
    return shown;
}

QString CustomProductRow::badge() const
{
    return m_badge->isHidden() ? QString() : m_badge->text();
}

void CustomProductRow::paintEvent(QPaintEvent *)
{
    // The box behind paints the row's tint; the row adds only the keyboard focus ring.
    if (!showsKeyboardFocusRing(this))
        return;
    QPainter p(this);
    drawFocusRing(p, this, focusRingRect(this), 0);
}

} // namespace vm
