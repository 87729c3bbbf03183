#pragma once
// Keyboard focus as a person moves it (Tab presses) and the focus ring it shows: the pixels of a
// widget's picture that turn to the ring's colour when it takes focus.

#include "app/widgets/KeyboardFocus.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cmath>

namespace vm::test {

// Presses Tab in the window, as a person would, until the widget has the keyboard focus.
inline bool tabTo(QWidget *target, int limit = 400)
{
    // A closed pop-up may leave the window inactive on the offscreen platform.
    if (QWidget *window = target->window(); QApplication::activeWindow() != window) {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, 500))
            QApplication::setActiveWindow(window);
    }
    for (int i = 0; i < limit && !target->hasFocus(); ++i) {
        QWidget *at = QApplication::focusWidget();
        QTest::keyClick(at ? at : target->window(), Qt::Key_Tab);
    }
    return target->hasFocus();
}

// Pixels that changed from `before` to `after` into the ring's colour laid over what was there.
inline int ringPixels(const QImage &before, const QImage &after, const QColor &ring)
{
    if (before.size() != after.size())
        return -1;
    int count = 0;
    for (int y = 0; y < after.height(); ++y) {
        for (int x = 0; x < after.width(); ++x) {
            const QColor was = before.pixelColor(x, y);
            const QColor now = after.pixelColor(x, y);
            if (was == now)
                continue;
            const double a = ring.alphaF();
            const double dr = now.redF() - (ring.redF() * a + was.redF() * (1 - a));
            const double dg = now.greenF() - (ring.greenF() * a + was.greenF() * (1 - a));
            const double db = now.blueF() - (ring.blueF() * a + was.blueF() * (1 - a));
            count += std::sqrt(dr * dr + dg * dg + db * db) < 0.12;
        }
    }
    return count;
}

inline QImage picture(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace vm::test
