#pragma once
// The Canvas Remap card of a rearranged group: the remapped canvas's size and whether it fits
// the processor limit, framed on a faint wash.

#include "model/CanvasRemap.h"

#include <QWidget>

class QLabel;

namespace vm {

class CanvasRemapSection : public QWidget
{
    Q_OBJECT

public:
    explicit CanvasRemapSection(QWidget *parent = nullptr);

    // The card for the canvas; the caller shows it only while the group is remapped.
    void setCanvas(const RemappedCanvas &canvas);

    QLabel *canvasLine() const { return m_canvasLine; }
    QLabel *verdictSymbol() const { return m_symbol; }
    QLabel *limitLine() const { return m_limitLine; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyColours();

    RemappedCanvas m_canvas;
    QLabel *m_title = nullptr;
    QLabel *m_canvasLine = nullptr;
    QLabel *m_symbol = nullptr;
    QLabel *m_limitLine = nullptr;
};

} // namespace vm
