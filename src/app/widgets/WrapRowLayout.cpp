#include "app/widgets/WrapRowLayout.h"

#include <algorithm>

namespace vm {

namespace {

// The gap between the parts on one line, and between the two lines.
constexpr int kGap = 8;

} // namespace

WrapRowLayout::WrapRowLayout(QWidget *parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

WrapRowLayout::~WrapRowLayout()
{
    for (QLayoutItem *item : m_items)
        delete item;
}

void WrapRowLayout::setParts(QLayout *left, QLayout *right)
{
    addChildLayout(left);
    addChildLayout(right);
    delete m_items[0];
    delete m_items[1];
    m_items = {left, right};
    invalidate();
}

void WrapRowLayout::addItem(QLayoutItem *item)
{
    // Only the two parts belong here.
    delete item;
}

int WrapRowLayout::count() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](QLayoutItem *item) { return item != nullptr; }));
}

QLayoutItem *WrapRowLayout::itemAt(int index) const
{
    int seen = 0;
    for (QLayoutItem *item : m_items)
        if (item && seen++ == index)
            return item;
    return nullptr;
}

QLayoutItem *WrapRowLayout::takeAt(int index)
{
    int seen = 0;
    for (QLayoutItem *&item : m_items) {
        if (item && seen++ == index) {
            QLayoutItem *taken = item;
            item = nullptr;
            invalidate();
            return taken;
        }
    }
    return nullptr;
}

bool WrapRowLayout::wrapsAt(int width) const
{
    if (!m_items[0] || !m_items[1] || m_items[1]->isEmpty() || m_items[0]->isEmpty())
        return false;
    return width < m_items[0]->sizeHint().width() + kGap + m_items[1]->sizeHint().width();
}

QSize WrapRowLayout::sizeHint() const
{
    // One line: the same width wrapsAt measures, so the row does not wrap at its own hint.
    QSize size(0, 0);
    int parts = 0;
    for (QLayoutItem *item : m_items) {
        if (!item || item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        size.setWidth(size.width() + (parts++ > 0 ? kGap : 0) + hint.width());
        size.setHeight(std::max(size.height(), hint.height()));
    }
    return size;
}

QSize WrapRowLayout::minimumSize() const
{
    // The least of each side over every width: wrapped, as narrow as the wider part allows; on
    // one line, as low as the taller part. The height at a given width is heightForWidth's; a
    // minimum of two lines would be summed by the layouts above for rows that never wrap, and
    // leave that much blank under them.
    QSize size(0, 0);
    for (QLayoutItem *item : m_items) {
        if (!item || item->isEmpty())
            continue;
        size.setWidth(std::max(size.width(), item->minimumSize().width()));
        size.setHeight(std::max(size.height(), item->sizeHint().height()));
    }
    return size;
}

int WrapRowLayout::heightForWidth(int width) const
{
    if (!wrapsAt(width))
        return sizeHint().height();
    return m_items[0]->sizeHint().height() + kGap + m_items[1]->sizeHint().height();
}

void WrapRowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    m_wrapped = wrapsAt(rect.width());
    QLayoutItem *left = m_items[0];
    QLayoutItem *right = m_items[1];
    const int rightWidth = right ? std::min(right->sizeHint().width(), rect.width()) : 0;
    if (!m_wrapped) {
        const int height = rect.height();
        if (right && !right->isEmpty())
            right->setGeometry(QRect(rect.right() + 1 - rightWidth, rect.top(), rightWidth, height));
        if (left && !left->isEmpty()) {
            const int room = (right && !right->isEmpty()) ? rect.width() - rightWidth - kGap : rect.width();
            left->setGeometry(QRect(rect.left(), rect.top(), std::max(room, 0), height));
        }
        return;
    }
    const int leftHeight = left->sizeHint().height();
    left->setGeometry(QRect(rect.left(), rect.top(), rect.width(), leftHeight));
    right->setGeometry(QRect(rect.right() + 1 - rightWidth, rect.top() + leftHeight + kGap, rightWidth,
                             right->sizeHint().height()));
}

} // namespace vm
