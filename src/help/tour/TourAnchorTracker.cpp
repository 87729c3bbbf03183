/*
 * Turns show, move and resize events from anywhere in the application into frames in the store.
 * The event filter only arms a zero-interval timer; its timeout runs measure, which walks the
 * content's descendants and writes the frames that differ from m_reported. The content is held by
 * a guarded pointer, so both check it before use.
 */
#include "help/tour/TourAnchorTracker.h"

#include "help/tour/TourFrameStore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace vm {

QWidget *tourAnchor(QWidget *widget, const QString &anchorID)
{
    widget->setObjectName(anchorID);
    return widget;
}

bool isTourAnchorName(const QString &objectName)
{
    return objectName.startsWith(QLatin1String("tour-"));
}

TourAnchorTracker::TourAnchorTracker(QWidget *content, TourFrameStore &store)
    : QObject(content)
    , m_content(content)
    , m_store(store)
{
    m_measureSoon.setSingleShot(true);
    m_measureSoon.setInterval(0);
    connect(&m_measureSoon, &QTimer::timeout, this, &TourAnchorTracker::measure);
    // Pages and sections come and go under the content; watching the application sees every
    // widget of it, whenever it was made.
    QCoreApplication::instance()->installEventFilter(this);
    // Content that is already visible has had its Show event, so the first pass is started by
    // hand.
    if (content->isVisible())
        m_measureSoon.start();
}

TourAnchorTracker::~TourAnchorTracker()
{
    if (auto *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool TourAnchorTracker::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Move:
    case QEvent::Resize:
        break;
    default:
        return false;
    }
    // An armed timer already covers this event, since measure walks the whole content.
    if (m_measureSoon.isActive() || !m_content || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget == m_content || m_content->isAncestorOf(widget))
        m_measureSoon.start();
    return false;
}

void TourAnchorTracker::measure()
{
    if (!m_content)
        return;
    const auto widgets = m_content->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        const QString name = widget->objectName();
        if (!isTourAnchorName(name) || !widget->isVisible())
            continue;
        // An anchor at (10, 5) in a page at (200, 40) of the content reports (210, 45).
        const QRectF frame(widget->mapTo(m_content, QPoint(0, 0)), widget->size());
        const auto it = m_reported.constFind(name);
        if (it != m_reported.constEnd() && *it == frame)
            continue;
        m_reported.insert(name, frame);
        m_store.setFrame(frame, name);
    }
}

} // namespace vm
