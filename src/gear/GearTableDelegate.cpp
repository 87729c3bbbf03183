/*
 * Draws the gear table's cells and answers clicks and tooltips on the row buttons, which are
 * painted icons and not widgets. The same helpers serve measuring and painting: the notes are
 * wrapped by one function for both the row height and the drawing, and the icon places come from
 * one function for painting, clicking and tooltips. A change to a font, a padding or a place
 * therefore belongs in the shared helper or constant, or the measured size and the drawn result
 * drift apart.
 */
#include "gear/GearTableDelegate.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "gear/GearTableModel.h"
#include "grid/AnchoredText.h"
#include "grid/RenderColors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>

namespace vm {

namespace {

// Taken off at the left and the right, so text in a cell 100 wide has 88.
constexpr int kCellPadding = 6;
constexpr int kSymbolSize = 12;

QFont figureFont(QFont::Weight weight)
{
    QFont font = monospacedFont(weight);
    font.setPixelSize(12);
    return font;
}

// How an In Stock cell looks; an empty symbol means the number stands alone.
struct StockLook
{
    QString symbol;
    QColor symbolColor;
    QColor numberColor;
};

StockLook stockLook(const StockCell &stock, const QWidget *widget)
{
    switch (stock.kind) {
    case StockCell::Kind::inventoryStock:
        return {QStringLiteral("archivebox"), secondaryTextColor(widget), secondaryTextColor(widget)};
    case StockCell::Kind::status:
        switch (stock.status) {
        case StockStatus::enough:
            return {QStringLiteral("checkmark.circle.fill"), kGreenColor, primaryTextColor(widget)};
        case StockStatus::partial:
            return {QStringLiteral("exclamationmark.circle.fill"), kYellowColor, kRedColor};
        case StockStatus::none:
            return {QStringLiteral("xmark.circle.fill"), kRedColor, kRedColor};
        }
        break;
    case StockCell::Kind::dash:
        break;
    }
    // Reached by a dash, which gets no symbol and the faintest text colour.
    return {{}, {}, tertiaryTextColor(widget)};
}

// Cuts text too wide for the rectangle with an ellipsis at its right end, and centres it
// vertically whatever the alignment passed in. It leaves its font and pen set on the painter.
void drawText(QPainter *p, const QRect &rect, const QFont &font, const QColor &color, const QString &text,
              Qt::Alignment alignment)
{
    p->setFont(font);
    p->setPen(color);
    p->drawText(rect, int(alignment | Qt::AlignVCenter),
                QFontMetrics(font).elidedText(text, Qt::ElideRight, rect.width()));
}

QFont nameFont()
{
    return uiFont(13, QFont::Medium);
}

QFont notesFont()
{
    return uiFont(10);
}

QFont casesFont()
{
    QFont font = figureFont(QFont::Normal);
    font.setPixelSize(10);
    return font;
}

// Around the number in the Cases capsule.
constexpr int kCapsulePadding = 12;
// Between the stock symbol and its number.
constexpr int kSymbolGap = 4;

// The width a text takes, rounded up: a cell that wide shows it whole.
int advance(const QFont &font, const QString &text)
{
    return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

// Room above and below the item cell's two texts.
constexpr int kRowPadding = 8;
// Between a row's height as its texts need it and the height the table gives it.
constexpr int kRowMargin = 6;

} // namespace

// Takes the full cell width and subtracts the padding itself, so callers must not pass a width
// already reduced. Empty notes give an empty list, whatever the width.
QStringList GearTableDelegate::notesLines(const QString &notes, int cellWidth)
{
    QStringList lines;
    const QString text = oneLineText(notes);
    if (text.isEmpty())
        return lines;
    QTextLayout layout(text, notesFont());
    QTextOption option;
    // Breaks at words where it can, and inside a word too long for the line, so no text runs out
    // of the cell.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Setting the width is what makes the layout decide how much text the line takes, so it
        // must come before the start and length are read. The lower bound of 1 keeps the width
        // positive in a cell narrower than its padding.
        line.setLineWidth(std::max(cellWidth - 2 * kCellPadding, 1));
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

// Counts at least one notes line, so rows without notes are as tall as rows with a single line.
// With a name height of 16 and a line height of 12, two lines give 16 + 24 + 8 + 6 = 54.
int GearTableDelegate::rowHeight(const QString &notes, int cellWidth)
{
    const int lineHeight = QFontMetrics(notesFont()).height();
    const int lines = std::max<int>(1, int(notesLines(notes, cellWidth).size()));
    return QFontMetrics(uiFont(13)).height() + lines * lineHeight + kRowPadding + kRowMargin;
}

// The width at which the cell shows its figure whole, measured with the fonts that paint uses. A
// stock number 30 wide with a symbol needs 30 + 4 + 12, plus 12 of padding: 58. Zero means the
// cell asks for no width, as in the text and button columns.
int GearTableDelegate::figureCellWidth(const GearTableRow &row, GearTableColumn column)
{
    const QString text = gearTableCellText(row.item, column, row.stock);
    int content = 0;
    switch (column) {
    case GearTableColumn::qty:
    case GearTableColumn::spare:
        content = advance(figureFont(QFont::Normal), text);
        break;
    case GearTableColumn::total:
        content = advance(figureFont(QFont::DemiBold), text);
        break;
    case GearTableColumn::inStock:
        content = advance(figureFont(QFont::Normal), text);
        if (row.stock.kind != StockCell::Kind::dash)
            content += kSymbolGap + kSymbolSize;
        break;
    case GearTableColumn::cases:
        // Without text no capsule is drawn, so its padding must not count either.
        if (text.isEmpty())
            return 0;
        content = advance(casesFont(), text) + kCapsulePadding;
        break;
    case GearTableColumn::item:
    case GearTableColumn::category:
    case GearTableColumn::actions:
        return 0;
    }
    return content + 2 * kCellPadding;
}

// Lays the icons out in a centred group, reset before remove. A single icon takes the centre
// itself; it does not keep a gap for the absent one.
std::vector<GearTableDelegate::ActionPlace> GearTableDelegate::actionPlaces(const QRect &cell, bool reset, bool remove)
{
    std::vector<RowAction> actions;
    if (reset)
        actions.push_back(RowAction::resetOverride);
    if (remove)
        actions.push_back(RowAction::removeAddition);
    const int count = static_cast<int>(actions.size());
    // The lower bound matters with no actions, where count - 1 would be -1 and subtract a gap.
    const int width = count * kActionIconSize + std::max(0, count - 1) * kActionSpacing;
    // QRect's centre rounds down: a cell from 0 with width 100 has its centre at 49, and the added
    // 1 gives the true middle, 50.
    int x = cell.center().x() + 1 - width / 2;
    const int y = cell.center().y() + 1 - kActionIconSize / 2;
    std::vector<ActionPlace> places;
    for (const RowAction action : actions) {
        places.push_back({action, QRect(x, y, kActionIconSize, kActionIconSize)});
        x += kActionIconSize + kActionSpacing;
    }
    return places;
}

void GearTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The row's background and selection as the style draws them, without the text.
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    // With a model of another type only the background is drawn. The index row is used directly,
    // so the view must hold this model without a proxy between.
    const auto *model = qobject_cast<const GearTableModel *>(index.model());
    if (!model)
        return;
    const GearTableRow &row = model->row(index.row());
    const GearItem &item = row.item;
    const bool inventoryRow = isInventoryRow(item);
    const auto column = static_cast<GearTableColumn>(index.column());
    const QString text = index.data().toString();
    const QRect cell = option.rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    const QColor primary = primaryTextColor(widget);
    const QColor secondary = secondaryTextColor(widget);

    // Paired with the restore at the end; each case leaves the switch with break, not return, so
    // that the restore always runs.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    switch (column) {
    case GearTableColumn::item: {
        const int nameHeight = QFontMetrics(nameFont()).height();
        const int lineHeight = QFontMetrics(notesFont()).height();
        // The full cell width, as the row height is measured with; the padded width would lose the
        // padding twice and could wrap into more lines than the row has room for.
        const QStringList notes = notesLines(item.notes, option.rect.width());
        const int notesHeight = notes.isEmpty() ? 0 : int(notes.size()) * lineHeight + 2;
        // Centres name and notes as one block. In a cell from 0 with height 60, a name of 16 and
        // two lines of 12 make 16 + 26 = 42, so the top is 29 + 1 - 21 = 9.
        const int top = cell.center().y() + 1 - (nameHeight + notesHeight) / 2;
        drawText(painter, QRect(cell.left(), top, cell.width(), nameHeight), nameFont(),
                 inventoryRow ? secondary : primary, oneLineText(item.name), Qt::AlignLeft);
        for (int i = 0; i < notes.size(); ++i)
            drawText(painter, QRect(cell.left(), top + nameHeight + 2 + i * lineHeight, cell.width(), lineHeight),
                     notesFont(), secondary, notes[i], Qt::AlignLeft);
        break;
    }
    case GearTableColumn::category: {
        const QColor color = item.category == GearCategory::additions
                                 ? readableTextColor(accentColor(0.85), option.palette.color(QPalette::Base))
                                 : secondary;
        drawText(painter, cell, uiFont(10), color, text, Qt::AlignLeft);
        break;
    }
    case GearTableColumn::qty:
    case GearTableColumn::spare: {
        const bool overridden = column == GearTableColumn::qty ? row.qtyOverridden : row.spareOverridden;
        // An inventory row stays secondary even if it is marked as overridden.
        const QColor color = inventoryRow ? secondary : overridden ? systemOrange() : primary;
        drawText(painter, cell, figureFont(QFont::Normal), color, text, Qt::AlignRight);
        break;
    }
    case GearTableColumn::total:
        drawText(painter, cell, figureFont(QFont::DemiBold), inventoryRow ? secondary : primary, text, Qt::AlignRight);
        break;
    case GearTableColumn::inStock: {
        const StockLook look = stockLook(row.stock, widget);
        const QFont font = figureFont(QFont::Normal);
        const int numberWidth = advance(font, text);
        drawText(painter, cell, font, look.numberColor, text, Qt::AlignRight);
        if (!look.symbol.isEmpty()) {
            // Placed from the number's measured width, so the symbol keeps beside a right-aligned
            // number of any length.
            const QRect symbol(cell.right() - numberWidth - kSymbolGap - kSymbolSize, cell.center().y() + 1 - kSymbolSize / 2,
                               kSymbolSize, kSymbolSize);
            painter->drawPixmap(symbol,
                                symbolPixmap(look.symbol, look.symbolColor, kSymbolSize, painter->device()->devicePixelRatioF()));
        }
        break;
    }
    case GearTableColumn::cases: {
        if (text.isEmpty())
            break;
        const QFont small = casesFont();
        const QFontMetrics metrics(small);
        const int width = advance(small, text) + kCapsulePadding;
        const int height = metrics.height() + 4;
        // The added 1 puts the capsule's last pixel on the padded cell's right edge.
        const QRect capsule(cell.right() + 1 - width, cell.center().y() + 1 - height / 2, width, height);
        painter->setPen(Qt::NoPen);
        QColor fill = primary;
        fill.setAlphaF(0.1f);
        painter->setBrush(fill);
        // A radius of half the height makes the ends full half circles.
        painter->drawRoundedRect(capsule, height / 2.0, height / 2.0);
        drawText(painter, capsule, small, primary, text, Qt::AlignHCenter);
        break;
    }
    case GearTableColumn::actions:
        // Uses the unpadded cell rectangle, as the click and tooltip handlers do, so the icons
        // respond exactly where they are drawn.
        for (const ActionPlace &place : actionPlaces(option.rect, row.hasOverride, item.manualAdditionID.has_value())) {
            const bool reset = place.action == RowAction::resetOverride;
            const QColor color = reset ? systemOrange(0.75) : withOpacity(kRedColor, 0.7);
            const QString symbol = reset ? QStringLiteral("arrow.counterclockwise.circle.fill")
                                         : QStringLiteral("minus.circle.fill");
            painter->drawPixmap(place.rect, symbolPixmap(symbol, color, kActionIconSize,
                                                         painter->device()->devicePixelRatioF()));
        }
        break;
    }
    painter->restore();
}

QSize GearTableDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // The least height for any cell: one notes line, without the margin. The width of 0 has no
    // effect, since empty notes return before it is used. Longer notes do not count here.
    size.setHeight(std::max(size.height(), rowHeight(QString(), 0) - kRowMargin));
    return size;
}

bool GearTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const auto *table = qobject_cast<const GearTableModel *>(model);
    // Acts on release over an icon; the press is not checked. Everything else goes on to the base
    // class.
    if (table && event->type() == QEvent::MouseButtonRelease
        && static_cast<GearTableColumn>(index.column()) == GearTableColumn::actions) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const GearTableRow &row = table->row(index.row());
        for (const ActionPlace &place : actionPlaces(option.rect, row.hasOverride, row.item.manualAdditionID.has_value())) {
            if (mouse->button() == Qt::LeftButton && place.rect.contains(mouse->position().toPoint())) {
                // Returns straight after the signal, so nothing reads the row again once a
                // receiver may have changed the model.
                emit actionClicked(index.row(), place.action);
                return true;
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool GearTableDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    const auto *table = qobject_cast<const GearTableModel *>(index.model());
    if (table && static_cast<GearTableColumn>(index.column()) == GearTableColumn::actions) {
        const GearTableRow &row = table->row(index.row());
        for (const ActionPlace &place : actionPlaces(option.rect, row.hasOverride, row.item.manualAdditionID.has_value())) {
            if (place.rect.contains(event->pos())) {
                QToolTip::showText(event->globalPos(),
                                   place.action == RowAction::resetOverride ? kResetOverrideHelp : kRemoveAdditionHelp,
                                   view);
                return true;
            }
        }
        // Between the icons an earlier tip is removed, and returning true keeps the base class
        // from showing one of its own.
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace vm
