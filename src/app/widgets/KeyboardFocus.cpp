/*
 * Draws focus rings for self-painted controls and makes Return click buttons. The rectangle and
 * ellipse variants build a path and pass it to the path overload, the one place that checks
 * whether a ring is due and strokes it. Return handling is separate: activateOnReturn() puts one
 * shared event filter on each button it is given.
 */
#include "app/widgets/KeyboardFocus.h"

#include "app/UiText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace vm {

namespace {

// One filter for every button that takes Return; it lives as long as the application object.
class ReturnActivates : public QObject
{
public:
    using QObject::QObject;

    static ReturnActivates *instance()
    {
        // The application object owns and deletes the filter; the QPointer then reads null, so a
        // later application object would get a new one.
        static QPointer<ReturnActivates> filter;
        if (!filter)
            filter = new ReturnActivates(QCoreApplication::instance());
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter on the numeric keypad carries KeypadModifier, which is masked out so that it
        // counts as unmodified.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        auto *button = qobject_cast<QAbstractButton *>(watched);
        // A hidden button is not what the user sees focused; the key is not its.
        if (!isReturn || modifiers != Qt::NoModifier || !button || !button->isEnabled() || !button->isVisible())
            return false;
        // Repeats skip the click but are still consumed, so the button does not handle them
        // either.
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

QColor focusRingColor(const QWidget *widget)
{
    QColor color = widget->palette().color(QPalette::Active, QPalette::Highlight);
    color.setAlphaF(0.85f);
    return color;
}

void drawFocusRing(QPainter &painter, const QWidget *widget, const QPainterPath &outline)
{
    if (!showsKeyboardFocusRing(widget))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(focusRingColor(widget), kFocusRingWidth));
    painter.drawPath(outline);
    painter.restore();
}

void drawFocusRing(QPainter &painter, const QWidget *widget, const QRectF &outline, qreal radius)
{
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(outline, radius, radius);
    else
        path.addRect(outline);
    drawFocusRing(painter, widget, path);
}

void drawFocusRingEllipse(QPainter &painter, const QWidget *widget, const QRectF &outline)
{
    QPainterPath path;
    path.addEllipse(outline);
    drawFocusRing(painter, widget, path);
}

QRectF focusRingRect(const QWidget *widget)
{
    // A 2.5 wide pen reaches 1.25 to each side of its path, so a 100 by 30 widget gives a 97.5 by
    // 27.5 rectangle.
    const qreal half = kFocusRingWidth / 2;
    return QRectF(widget->rect()).adjusted(half, half, -half, -half);
}

void activateOnReturn(QAbstractButton *button)
{
    button->installEventFilter(ReturnActivates::instance());
}

} // namespace vm
