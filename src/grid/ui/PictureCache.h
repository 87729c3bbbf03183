#pragma once
// A widget's picture drawn once into an image of the widget's size and kept: a repaint (the
// page scrolled, the window uncovered) copies it instead of drawing the picture again. The
// owner drops it whenever what the picture shows changes.

#include <QImage>

#include <functional>

class QPainter;
class QWidget;

namespace vm {

class PictureCache
{
public:
    // Copies the kept picture onto the widget's painter; draws it first with `draw` (given a
    // painter on a clear image of the widget's size) when there is none or the size changed.
    void paint(QPainter &painter, const QWidget &widget, const std::function<void(QPainter &)> &draw);
    void invalidate() { m_valid = false; }
    bool isValid() const { return m_valid; }
    // How many times the picture was drawn.
    int draws() const { return m_draws; }

private:
    QImage m_image;
    bool m_valid = false;
    int m_draws = 0;
};

} // namespace vm
