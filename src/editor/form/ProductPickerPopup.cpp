/*
 * A popup with a search field over a scrolling list of products. The search text and the items
 * given to setItems feed rebuildRows, which replaces every row and then sizes the list and the
 * popup. Key presses in the field and on the rows pass through one event filter, so the arrows,
 * Return, Escape and typing work across both. A pick leaves as the picked signal, and closing the
 * popup after it is left to the receiver.
 */
#include "editor/form/ProductPickerPopup.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "app/widgets/KeyboardFocus.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {
namespace {

// One entry: its name over its pixel size, the check mark and a light accent wash when marked.
class ProductRow : public QAbstractButton
{
public:
    ProductRow(const ProductPickerItem &item, bool selected, QWidget *parent)
        : QAbstractButton(parent), m_item(item), m_selected(selected)
    {
        setObjectName(item.id);
        setText(item.label);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The arrow keys move the focus from row to row; a click picks at once.
        setFocusPolicy(Qt::StrongFocus);
    }

    bool isMarked() const { return m_selected; }

    QSize sizeHint() const override
    {
        const QFontMetrics body(uiFont(13));
        const QFontMetrics caption(uiFont(10));
        // Uses the same fonts and paddings as paintEvent: 7 above, 1 between the lines and 7
        // below. The two have to change together, and rebuildRows sums these heights to size the
        // list.
        return {ProductPickerPopup::kWidth, 7 + body.height() + 1 + caption.height() + 7};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        if (m_selected)
            p.fillRect(rect(), accentColor(0.1));
        // Painted over the light wash of a marked row, so focus shows there too. Hover is drawn
        // only on rows that are neither focused nor marked.
        if (hasFocus())
            p.fillRect(rect(), accentColor(0.22));
        else if (underMouse() && !m_selected)
            p.fillRect(rect(), separatorColor(this, 0.5));
        const QFontMetrics body(uiFont(13));
        const QFontMetrics caption(uiFont(10));
        constexpr int kMark = 11;
        // The text's right edge. In a row 300 wide it is 288, or 267 when marked: the mark then
        // starts at 277, 10 beyond the text.
        const int right = width() - 12 - (m_selected ? kMark + 10 : 0);
        p.setFont(uiFont(13));
        p.setPen(primaryTextColor(this));
        p.drawText(QRect(12, 7, right - 12, body.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   body.elidedText(oneLineText(m_item.label), Qt::ElideRight, right - 12));
        p.setFont(uiFont(10));
        p.setPen(secondaryTextColor(this));
        p.drawText(QRect(12, 7 + body.height() + 1, right - 12, caption.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   caption.elidedText(oneLineText(m_item.subtitle), Qt::ElideRight, right - 12));
        if (m_selected) {
            const QRect mark(width() - 12 - kMark, (height() - kMark) / 2, kMark, kMark);
            p.drawPixmap(mark, symbolPixmap(QStringLiteral("checkmark"), accentColor(), kMark, devicePixelRatioF()));
        }
        drawFocusRing(p, this, focusRingRect(this), 0);
    }
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        // The hover wash depends on underMouse at paint time, so entering and leaving each ask for
        // a repaint.
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        update();
    }

private:
    ProductPickerItem m_item;
    bool m_selected;
};

} // namespace

ProductPickerPopup::ProductPickerPopup(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("ProductPickerPopup"));
    setFixedWidth(kWidth);
    setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(12, 10, 12, 10);
    searchRow->setSpacing(6);
    auto *magnifier = new QLabel(this);
    magnifier->setPixmap(
        symbolPixmap(QStringLiteral("magnifyingglass"), secondaryTextColor(this), 13, devicePixelRatioF()));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("productSearch"));
    m_search->setPlaceholderText(QStringLiteral("Search products…"));
    m_search->setFrame(false);
    m_clear = new QToolButton(this);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(symbolIcon(QStringLiteral("xmark.circle.fill"), secondaryTextColor(this), 13));
    // Clicking it leaves the focus in the search field, so typing can go on.
    m_clear->setFocusPolicy(Qt::NoFocus);
    m_clear->hide();
    searchRow->addWidget(magnifier);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_clear);
    layout->addLayout(searchRow);
    layout->addWidget(new Divider(0, this));

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    m_list = new QWidget;
    m_listLayout = new QVBoxLayout(m_list);
    m_listLayout->setContentsMargins(0, 4, 0, 4);
    m_listLayout->setSpacing(0);
    m_noMatch = plainLabel(QString(), m_list);
    m_noMatch->setFont(uiFont(12));
    m_noMatch->setWordWrap(true);
    m_noMatch->setContentsMargins(16, 16, 16, 16);
    setTextColour(m_noMatch, secondaryTextColor(this));
    m_noMatch->hide();
    m_listLayout->addWidget(m_noMatch);
    m_listLayout->addStretch(1);
    m_scroll->setWidget(m_list);
    layout->addWidget(m_scroll);

    // textChanged also fires when the text is cleared from code, so the clear button and the rows
    // follow that too.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        rebuildRows();
    });
    connect(m_clear, &QToolButton::clicked, m_search, &QLineEdit::clear);
    m_search->installEventFilter(this);
}

void ProductPickerPopup::setItems(std::vector<ProductPickerItem> items,
                                  std::function<bool(const ProductPickerItem &)> isSelected)
{
    m_items = std::move(items);
    m_isSelected = std::move(isSelected);
    rebuildRows();
}

void ProductPickerPopup::openBelow(QWidget *anchor)
{
    m_search->clear();
    // Clearing an already empty field emits nothing, so the rows are rebuilt here in any case.
    // That also asks m_isSelected again, which brings the marks up to date.
    rebuildRows();
    move(anchor->mapToGlobal(QPoint(0, anchor->height() + 4)));
    show();
    raise();
    activateWindow();
    m_search->setFocus(Qt::PopupFocusReason);
}

std::vector<QWidget *> ProductPickerPopup::rows() const
{
    return m_rows;
}

void ProductPickerPopup::rebuildRows()
{
    for (QWidget *row : m_rows) {
        // Hidden at once but deleted later, since this can run from within a row's own clicked
        // signal, when a receiver of picked calls setItems.
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const std::vector<ProductPickerItem> shown = filterProductPickerItems(m_items, m_search->text());
    int index = 0;
    for (const ProductPickerItem &item : shown) {
        // Without a selection function no row is marked.
        auto *row = new ProductRow(item, m_isSelected && m_isSelected(item), m_list);
        // The slot keeps its own copy of the item, because shown ends with this function.
        connect(row, &QAbstractButton::clicked, this, [this, item] { emit picked(item); });
        row->installEventFilter(this);
        // Counting from 0 puts the rows in order ahead of the no-match label and the stretch,
        // which stay last.
        m_listLayout->insertWidget(index++, row);
        // Shown now: a layout shows a new child of a visible widget only later, and the
        // height below counts the rows.
        row->setVisible(true);
        m_rows.push_back(row);
    }
    m_noMatch->setText(noProductsMatchText(m_search->text()));
    m_noMatch->setVisible(shown.empty());
    // The list grows with its rows up to its cap, then scrolls. The height is summed from the
    // rows themselves: the list's own size hint lags behind until Qt lays it out again.
    const QMargins margins = m_listLayout->contentsMargins();
    int height = margins.top() + margins.bottom();
    for (const QWidget *row : m_rows)
        height += row->sizeHint().height();
    // The message wraps, so its height depends on the popup's fixed width.
    if (m_rows.empty())
        height += m_noMatch->heightForWidth(kWidth);
    m_scroll->setFixedHeight(std::min(kMaxListHeight, height));
    // Lays the list out now, so adjustSize does not work from the old arrangement.
    m_listLayout->activate();
    adjustSize();
}

int ProductPickerPopup::focusedRow() const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i]->hasFocus())
            return int(i);
    }
    // No row has the focus, as while the user types in the search field.
    return -1;
}

void ProductPickerPopup::focusRow(int index)
{
    // Also covers an empty list, where index 0 is already out of range.
    if (index < 0 || index >= int(m_rows.size()))
        return;
    QWidget *row = m_rows[size_t(index)];
    row->setFocus(Qt::TabFocusReason);
    m_scroll->ensureWidgetVisible(row, 0, 0);
}

bool ProductPickerPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const int row = focusedRow();
    switch (key->key()) {
    case Qt::Key_Escape:
        close();
        return true;
    case Qt::Key_Down:
        // From the field Down enters the list at its first row. On the last of three rows min(3,
        // 2) gives 2, so the focus stays there.
        if (watched == m_search)
            focusRow(0);
        else if (row >= 0)
            focusRow(std::min(row + 1, int(m_rows.size()) - 1));
        return true;
    case Qt::Key_Up:
        // Up from the first row returns to the search field; in the field itself it does nothing.
        if (row > 0)
            focusRow(row - 1);
        else if (row == 0)
            m_search->setFocus(Qt::BacktabFocusReason);
        // Consumed even when nothing moved, since a QAbstractButton would otherwise act on the
        // arrow keys itself.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The focused row, or from the search field the first one the search left.
        if (row >= 0)
            static_cast<QAbstractButton *>(m_rows[size_t(row)])->click();
        else if (watched == m_search && !m_rows.empty())
            static_cast<QAbstractButton *>(m_rows.front())->click();
        // Consumed also when the search left no rows, so Return then picks nothing.
        return true;
    default:
        break;
    }
    // Typing on a row goes on in the search field.
    if (watched != m_search && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        // OtherFocusReason leaves the field's text unselected; a tab reason would select it and
        // the typed character would replace it. The sent event passes this filter again with the
        // field as watched, so it skips this branch and reaches the field. A space counts as
        // printable and goes to the search instead of pressing the row.
        m_search->setFocus(Qt::OtherFocusReason);
        QCoreApplication::sendEvent(m_search, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace vm
