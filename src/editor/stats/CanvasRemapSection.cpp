/*
 * Shows a remapped canvas as a line of text, a limit line and a pass or fail symbol. setCanvas()
 * stores the canvas, takes both texts from the model's helpers and leaves the verdict to
 * applyColours(). That method works the verdict out again from the stored canvas, so a palette
 * change can redraw the card without the caller.
 */
#include "editor/stats/CanvasRemapSection.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "editor/stats/StatsStyle.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vm {

CanvasRemapSection::CanvasRemapSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("canvasRemapCard"));
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(10, 10, 10, 10);
    stack->setSpacing(8);
    m_title = plainLabel(QStringLiteral("Canvas Remap").toUpper(), this);
    m_title->setFont(uiFont(9));
    stack->addWidget(m_title);

    auto *canvasRow = new QHBoxLayout;
    canvasRow->setSpacing(6);
    m_canvasLine = plainLabel(QString(), this);
    m_canvasLine->setFont(uiFont(12, QFont::DemiBold));
    m_symbol = new QLabel(this);
    canvasRow->addWidget(m_canvasLine);
    canvasRow->addStretch(1);
    canvasRow->addWidget(m_symbol);
    stack->addLayout(canvasRow);

    m_limitLine = plainLabel(QString(), this);
    m_limitLine->setFont(uiFont(10));
    m_limitLine->setWordWrap(true);
    stack->addWidget(m_limitLine);
    applyColours();
}

void CanvasRemapSection::setCanvas(const RemappedCanvas &canvas)
{
    // Stored before applyColours() runs, which judges this member and not the argument.
    m_canvas = canvas;
    m_canvasLine->setText(remappedCanvasLine(canvas));
    m_limitLine->setText(canvasLimitLine(canvas));
    applyColours();
}

void CanvasRemapSection::paintEvent(QPaintEvent *)
{
    // The faintest fill of the text colour, at 0.4.
    QColor fill = primaryTextColor(this);
    fill.setAlphaF(0.1f * 0.4f);
    paintRoundedWash(this, fill, 8);
}

void CanvasRemapSection::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        applyColours();
}

void CanvasRemapSection::applyColours()
{
    // One verdict drives the symbol, its colour and the limit line's colour, so they cannot
    // disagree. The constructor also gets here, with a default canvas, before setCanvas() has been
    // called.
    const bool fits = remappedCanvasFits(m_canvas);
    setTextColour(m_title, tertiaryTextColor(this));
    setTextColour(m_canvasLine, primaryTextColor(this));
    setTextColour(m_limitLine, fits ? secondaryTextColor(this) : warningRed());
    m_symbol->setPixmap(symbolPixmap(fits ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("xmark.circle.fill"),
                                     fits ? systemGreen() : warningRed(), 14, devicePixelRatioF()));
}

} // namespace vm
