/*
 * Paints a template row as a name, a detail line and optional notes, with edit and remove buttons
 * at the right, and turns clicks on those buttons into a signal. The buttons are not widgets:
 * buttonRect computes their places, and painting, clicks and tooltips all rely on it, so they
 * agree. The template comes from the GearTemplateListModel behind the index; with another model,
 * or a row that is out of step with the store, just the background is painted.
 */
#include "gear/GearTemplateRowDelegate.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "gear/GearTemplateListModel.h"
#include "grid/RenderColors.h"
#include "model/GearTemplate.h"
#include "model/GearTemplateTexts.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace vm {

namespace {

constexpr int kPaddingX = 12;
constexpr int kPaddingY = 4 + 4;
constexpr int kLineSpacing = 2;
constexpr int kDetailSpacing = 6;
constexpr int kButtonSpacing = 10;

QFont nameFont() { return uiFont(13, QFont::Medium); }
QFont captionFont() { return uiFont(10); }

const QString kRemoveTemplateHelp = QStringLiteral("Remove template");

// One run of the detail line: its text and colour.
struct Run
{
    QString text;
    QColor color;
};

} // namespace

// Places the buttons from the right edge inwards, centred vertically. QRect's right() is one less
// than left plus width, hence the + 1: in a row 300 wide starting at 0, right() is 299, the remove
// button ends at 300 - 12 = 288, and the edit button ends 10 to the left of the remove button's
// left edge.
QRect GearTemplateRowDelegate::buttonRect(const QRect &row, RowAction action)
{
    const int y = row.center().y() + 1 - kButtonSize / 2;
    const int removeX = row.right() + 1 - kPaddingX - kButtonSize;
    const int x = action == RowAction::remove ? removeX : removeX - kButtonSpacing - kButtonSize;
    return {x, y, kButtonSize, kButtonSize};
}

QSize GearTemplateRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const GearTemplateListModel *>(index.model());
    const GearTemplate *t = model ? model->templateAt(index.row()) : nullptr;
    const int caption = QFontMetrics(captionFont()).height();
    // Must match the steps paint takes down the row: padding, name, gap, detail line, and for
    // notes another gap and line. A line added in one place needs adding in the other, or the text
    // runs out of the row.
    int height = 2 * kPaddingY + QFontMetrics(nameFont()).height() + kLineSpacing + caption;
    if (t && !t->notes.isEmpty())
        height += kLineSpacing + caption;
    return {option.rect.width(), height};
}

void GearTemplateRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const auto *model = qobject_cast<const GearTemplateListModel *>(index.model());
    const GearTemplate *t = model ? model->templateAt(index.row()) : nullptr;
    // The style draws the background and selection from a copy of the option. Its text is cleared,
    // since the model's display text would otherwise appear beneath the lines painted here.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    if (!t)
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // On a selected row all text takes the highlight's text colour, because the usual greys may
    // not stand out against it.
    const bool selected = option.state & QStyle::State_Selected;
    const QColor primary = selected ? option.palette.color(QPalette::HighlightedText) : primaryTextColor(widget);
    const QColor secondary = selected ? primary : secondaryTextColor(widget);
    const QColor tertiary = selected ? primary : tertiaryTextColor(widget);

    const QRect edit = buttonRect(option.rect, RowAction::edit);
    // Text ends before the edit button, the leftmost of the two, so long names and notes are
    // elided instead of running under the buttons.
    const int textRight = edit.left() - kButtonSpacing;
    int x = option.rect.left() + kPaddingX;
    int y = option.rect.top() + kPaddingY;
    const int width = textRight - x;

    const QFontMetrics nameMetrics(nameFont());
    painter->setFont(nameFont());
    painter->setPen(t->name.isEmpty() ? secondary : primary);
    painter->drawText(QRect(x, y, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      nameMetrics.elidedText(oneLineText(gearTemplateRowName(t->name)), Qt::ElideRight, width));
    y += nameMetrics.height() + kLineSpacing;

    const QFontMetrics captionMetrics(captionFont());
    painter->setFont(captionFont());
    // The vm:: is needed: QStyledItemDelegate has a displayText member of its own, which would
    // hide the free function here.
    std::vector<Run> runs{{vm::displayText(t->category), secondary},
                          {QStringLiteral("·"), tertiary},
                          {quantityRuleDescription(*t), secondary}};
    if (const std::optional<QString> spare = gearTemplateSpareText(t->spare)) {
        runs.push_back({QStringLiteral("·"), tertiary});
        runs.push_back({*spare, secondary});
    }
    int runX = x;
    for (const Run &run : runs) {
        // Each run gets what the earlier ones left. With textRight at 200 and runX at 12, a run 50
        // wide moves runX to 12 + 50 + 6 = 68 and leaves 132 for the next; once nothing is left,
        // the remaining runs are dropped.
        const int room = textRight - runX;
        if (room <= 0)
            break;
        const QString shown = captionMetrics.elidedText(run.text, Qt::ElideRight, room);
        painter->setPen(run.color);
        painter->drawText(QRect(runX, y, room, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
        runX += captionMetrics.horizontalAdvance(shown) + kDetailSpacing;
    }
    y += captionMetrics.height() + kLineSpacing;

    if (!t->notes.isEmpty()) {
        painter->setPen(tertiary);
        painter->drawText(QRect(x, y, width, captionMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                          captionMetrics.elidedText(oneLineText(t->notes), Qt::ElideRight, width));
    }

    // The icons are requested at the device's pixel ratio so that they stay sharp on high-density
    // screens.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(edit, symbolPixmap(QStringLiteral("pencil"), secondary, kButtonSize, ratio));
    painter->drawPixmap(buttonRect(option.rect, RowAction::remove),
                        symbolPixmap(QStringLiteral("minus.circle.fill"), withOpacity(kRedColor, 0.7), kButtonSize,
                                     ratio));
    painter->restore();
}

bool GearTemplateRowDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The cast to QMouseEvent below is valid only for these event types.
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonPress
        || event->type() == QEvent::MouseButtonDblClick) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        for (const RowAction action : {RowAction::edit, RowAction::remove}) {
            if (mouse->button() != Qt::LeftButton || !buttonRect(option.rect, action).contains(mouse->position().toPoint()))
                continue;
            // The press is taken too, so a button neither selects the row nor starts a drag.
            if (event->type() == QEvent::MouseButtonRelease)
                emit actionClicked(index.row(), action);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GearTemplateRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option, const QModelIndex &index)
{
    // The remove button is the one with a help text of its own; elsewhere, the edit button
    // included, an old tooltip is hidden and the base class decides, using the model's data.
    if (buttonRect(option.rect, RowAction::remove).contains(event->pos())) {
        QToolTip::showText(event->globalPos(), kRemoveTemplateHelp, view);
        return true;
    }
    QToolTip::hideText();
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace vm
