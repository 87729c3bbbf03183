/*
 * Lets the user pick the screen's colour from two rows of swatches and manage the custom ones. A
 * click writes a colour index to the processor group; refresh() takes the stored index and
 * applyRings() moves the ring. Built-in swatches are numbered from 0 and custom ones from 8, so a
 * custom index is 8 plus its position in CustomPaletteStore. A change in that store rebuilds the
 * custom row. The popup reports each picked colour into the view state's pendingCustomColor, and
 * saving adds that colour to the store.
 */
#include "editor/form/DisplayColorSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/widgets/KeyboardFocus.h"
#include "editor/EditorContext.h"
#include "model/CustomPaletteStore.h"
#include "store/ProjectStore.h"

#include <QColorDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace vm {

namespace {

// The circle's diameter; with kMargin on both sides a swatch widget measures 24 + 2 * 4 = 32.
constexpr int kSwatch = 24;
// The shadow's width around the circle.
constexpr int kShadow = 2;
// Room around the circle for its shadow and, outside the chosen colour's ring, the focus ring.
constexpr int kMargin = 4;

// Two neighbouring widgets each bring a margin of 4, so a spacing of 12 - 8 = 4 puts the circles 4
// + 4 + 4 = 12 apart.
QHBoxLayout *swatchRow()
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    // Circles 12 apart, as before the focus ring needed room.
    row->setSpacing(12 - 2 * kMargin);
    return row;
}

// A soft black shadow under a circle: a few rings fading out over the radius.
void paintShadow(QPainter &painter, const QRectF &circle)
{
    // Each ellipse has alpha int(255 * 0.3 / 3) = 25. The one grown by 2 is drawn first and the
    // one grown by 1 over it, so the shadow is denser next to the circle. The painter keeps NoPen
    // afterwards.
    painter.setPen(Qt::NoPen);
    for (int step = kShadow; step >= 1; --step) {
        painter.setBrush(QColor(0, 0, 0, int(255 * 0.3 / (kShadow + 1))));
        painter.drawEllipse(circle.adjusted(-step, -step, step, step));
    }
}

// "+" in a faint circle, in the text colour (white in the dark look).
class AddColorButton : public QAbstractButton
{
public:
    explicit AddColorButton(QWidget *parent) : QAbstractButton(parent)
    {
        setObjectName(QStringLiteral("addColorButton"));
        setCursor(Qt::PointingHandCursor);
        // The same size as a swatch, so "+" lines up with the circles in its row.
        setFixedSize(kSwatch + 2 * kMargin, kSwatch + 2 * kMargin);
        activateOnReturn(this);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor ink = primaryTextColor(this);
        const QRectF circle(kMargin, kMargin, kSwatch, kSwatch);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(ink.red(), ink.green(), ink.blue(), int(255 * 0.08)));
        painter.drawEllipse(circle);
        // The outline lies inside the edge.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(QColor(ink.red(), ink.green(), ink.blue(), int(255 * 0.3)), 1));
        // A pen 1 wide is centred on its path; moved in by 0.5 it covers just the outermost unit
        // of the circle.
        painter.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        const int size = 10;
        const QPixmap plus = symbolPixmap(QStringLiteral("plus"), QColor(ink.red(), ink.green(), ink.blue(), int(255 * 0.7)),
                                          size, devicePixelRatioF());
        // The circle's centre is at 4 + 12 = 16, so a plus 10 wide starts at 11.
        painter.drawPixmap(QPointF(circle.center().x() - size / 2.0, circle.center().y() - size / 2.0), plus);
        drawFocusRingEllipse(painter, this, focusRingRect(this));
    }
};

} // namespace

ColorSwatch::ColorSwatch(const QColor &color, int64_t index, QWidget *parent)
    : QAbstractButton(parent), m_color(color), m_index(index)
{
    setObjectName(QStringLiteral("colorSwatch"));
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
    activateOnReturn(this);
}

// applyRings() calls this on all swatches, so only those whose state changes are repainted.
void ColorSwatch::setRinged(bool ringed)
{
    if (m_ringed == ringed)
        return;
    m_ringed = ringed;
    update();
}

QSize ColorSwatch::sizeHint() const
{
    return {kSwatch + 2 * kMargin, kSwatch + 2 * kMargin};
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(kMargin, kMargin, kSwatch, kSwatch);
    paintShadow(painter, circle);
    // No pen is set here: paintShadow() left NoPen, so the circle gets no outline. The shadow has
    // to come first, since the circle covers its middle.
    painter.setBrush(m_color);
    painter.drawEllipse(circle);
    if (m_ringed) {
        // The ring is centred on the circle's edge.
        painter.setBrush(Qt::NoBrush);
        // Half of the 2.5 lies outside the circle, 1.25, well within the margin of 4.
        painter.setPen(QPen(Qt::white, 2.5));
        painter.drawEllipse(circle);
    }
    // Around the circle and its shadow, clear of the chosen colour's white ring.
    drawFocusRingEllipse(painter, this, focusRingRect(this));
}

ColorPickerPopup::ColorPickerPopup(const QColor &color, QWidget *parent) : QFrame(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("colorPickerPopup"));
    setFrameShape(QFrame::StyledPanel);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);
    m_picker = new QColorDialog(this);
    // A dialog is a window of its own by default; as a plain widget it sits inside the popup's
    // layout. That also needs Qt's own dialog instead of the platform's.
    m_picker->setWindowFlags(Qt::Widget);
    m_picker->setOptions(QColorDialog::NoButtons | QColorDialog::DontUseNativeDialog);
    // Set before the connection below, so the starting colour is not reported as a pick.
    m_picker->setCurrentColor(color);
    m_picker->setAccessibleName(QStringLiteral("Pick a color"));
    stack->addWidget(m_picker, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setStyleSheet(prominentButtonStyle(this));
    m_save->setDefault(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_save);
    buttons->addStretch(1);
    stack->addLayout(buttons);

    connect(m_picker, &QColorDialog::currentColorChanged, this, &ColorPickerPopup::colorPicked);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::hide);
    connect(m_save, &QPushButton::clicked, this, &ColorPickerPopup::saveRequested);
}

// Cancel, saving and a click outside all end in hiding the popup, so closed() is the one place for
// clean-up.
void ColorPickerPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    emit closed();
}

DisplayColorSection::DisplayColorSection(EditorContext &context, QWidget *parent)
    : FormSection(QStringLiteral("Display Color"), parent), m_context(context)
{
    setObjectName(QStringLiteral("tour-color"));
    contentLayout()->setSpacing(8);
    QHBoxLayout *builtInRow = swatchRow();
    const std::vector<ScreenPalette> &builtIn = ScreenPalette::builtInPalettes();
    for (size_t k = 0; k < builtIn.size(); ++k) {
        auto *swatch = new ColorSwatch(builtIn[k].light, int64_t(k), this);
        swatch->setToolTip(builtIn[k].label);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatch] { selectColor(swatch->index()); });
        builtInRow->addWidget(swatch);
        m_builtIn.push_back(swatch);
    }
    builtInRow->addStretch(1);
    contentLayout()->addLayout(builtInRow);
    m_customRow = swatchRow();
    contentLayout()->addLayout(m_customRow);
    // Needs m_customRow in its place. The ring is set again below, once the screen's index is
    // known.
    rebuildCustomRow();
    if (const ScreenWall *wall = m_context.wall())
        m_colorIndex = wall->colorIndex;
    applyRings();
    // With this section as the receiver, the connection to the shared store ends when the section
    // is destroyed.
    connect(&CustomPaletteStore::shared(), &CustomPaletteStore::palettesChanged, this,
            &DisplayColorSection::rebuildCustomRow);
}

void DisplayColorSection::refresh(const ScreenWall &wall)
{
    m_colorIndex = wall.colorIndex;
    applyRings();
}

// m_colorIndex is left alone here; the ring follows when refresh() brings the stored index.
void DisplayColorSection::selectColor(int64_t index)
{
    m_context.commitGroupWide([index](ScreenWall &w) { w.colorIndex = index; });
}

// Later palettes move up when one goes: without position 1 (index 9), the palette at index 10
// becomes 9. The stored indexes must follow, or screens would show a neighbour's colour.
void DisplayColorSection::removeCustomColor(int64_t index, int64_t position)
{
    CustomPaletteStore::shared().removePalette(position);
    ProjectStore &store = m_context.store;
    const size_t count = store.walls().size();
    // The list is read anew on every turn and checked against its present size, so an update that
    // shortens it cannot lead past its end.
    for (size_t i = 0; i < count && i < store.walls().size(); ++i) {
        if (const auto renumbered = colorIndexAfterRemoval(store.walls()[i].colorIndex, index))
            store.updateWallAt(i, [value = *renumbered](ScreenWall &w) { w.colorIndex = value; });
    }
}

void DisplayColorSection::showColorPicker()
{
    // The popup is placed by the "+" button, so without the button it does not open.
    if (!m_add)
        return;
    m_context.viewState.showColorPickerPopover = true;
    if (!m_popup) {
        m_popup = new ColorPickerPopup(m_context.viewState.pendingCustomColor, this);
        connect(m_popup, &ColorPickerPopup::colorPicked, this,
                [this](const QColor &color) { m_context.viewState.pendingCustomColor = color; });
        connect(m_popup, &ColorPickerPopup::saveRequested, this, &DisplayColorSection::saveCustomColor);
        connect(m_popup, &ColorPickerPopup::closed, this, [this] {
            m_context.viewState.showColorPickerPopover = false;
            // A fresh picker opens next time, on the colour picked last.
            if (ColorPickerPopup *closing = m_popup) {
                // Cleared at once, so the next opening builds a new popup. The deletion waits for
                // the event loop because the popup is still inside its own hideEvent().
                m_popup = nullptr;
                closing->deleteLater();
            }
        });
    }
    // Sized before the move, which needs the final width to centre it.
    m_popup->adjustSize();
    // Below the button, centred on it.
    const QPoint below = m_add->mapToGlobal(QPoint(m_add->width() / 2, m_add->height()));
    m_popup->move(below.x() - m_popup->width() / 2, below.y() + 4);
    m_popup->show();
}

void DisplayColorSection::saveCustomColor()
{
    CustomPaletteStore::shared().addPalette(m_context.viewState.pendingCustomColor);
    m_context.viewState.showColorPickerPopover = false;
    // Adding the last palette there is room for can make rebuildCustomRow() close the popup first,
    // so the pointer may be null by now.
    if (m_popup)
        m_popup->hide();
}

void DisplayColorSection::rebuildCustomRow()
{
    // Deleted later, as the rebuild may run while a swatch's event is still being handled; until
    // then the loop below hides them.
    for (ColorSwatch *swatch : m_custom)
        swatch->deleteLater();
    m_custom.clear();
    // takeAt() hands over the layout item, and deleting it leaves its widget alive. "+" is taken
    // out and hidden here as well.
    while (QLayoutItem *item = m_customRow->takeAt(0)) {
        if (item->widget())
            item->widget()->hide();
        delete item;
    }
    const std::vector<ScreenPalette> &palettes = CustomPaletteStore::shared().palettes();
    for (size_t i = 0; i < palettes.size(); ++i) {
        // The third custom palette, i = 2, gets index 10; showRemoveMenu() subtracts the same 8.
        auto *swatch = new ColorSwatch(palettes[i].light, int64_t(8 + i), this);
        swatch->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(swatch, &QAbstractButton::clicked, this, [this, swatch] { selectColor(swatch->index()); });
        connect(swatch, &QWidget::customContextMenuRequested, this,
                [this, swatch](const QPoint &at) { showRemoveMenu(swatch, at); });
        m_customRow->addWidget(swatch);
        m_custom.push_back(swatch);
    }
    const bool roomForMore = palettes.size() < CustomPaletteStore::kMaxPalettes;
    if (roomForMore && !m_add) {
        m_add = new AddColorButton(this);
        connect(m_add, &QAbstractButton::clicked, this, &DisplayColorSection::showColorPicker);
    } else if (!roomForMore && m_add) {
        // The popup belongs to "+", so it closes before the button goes.
        if (m_popup)
            m_popup->hide();
        m_add->deleteLater();
        m_add = nullptr;
    }
    if (m_add) {
        m_customRow->addWidget(m_add);
        // Kept across rebuilds, the button was hidden by the loop above.
        m_add->show();
    }
    m_customRow->addStretch(1);
    // New swatches start without a ring.
    applyRings();
}

// An index found in neither row leaves all swatches without a ring.
void DisplayColorSection::applyRings()
{
    for (ColorSwatch *swatch : m_builtIn)
        swatch->setRinged(swatch->index() == m_colorIndex);
    for (ColorSwatch *swatch : m_custom)
        swatch->setRinged(swatch->index() == m_colorIndex);
}

void DisplayColorSection::showRemoveMenu(ColorSwatch *swatch, const QPoint &at)
{
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *remove = menu->addAction(symbolIcon(QStringLiteral("trash"), QColor(0xff, 0x3b, 0x30), 12),
                                      QStringLiteral("Remove Color"));
    // The number is copied, not the swatch, because a rebuild may delete the swatch while the menu
    // is open.
    const int64_t index = swatch->index();
    connect(remove, &QAction::triggered, this, [this, index] { removeCustomColor(index, index - 8); });
    menu->popup(swatch->mapToGlobal(at));
}

} // namespace vm
