#pragma once
// Keeps the tour's frame store up to date: every shown widget under the content whose object
// name is a tour anchor ("tour-…") reports its rectangle in the content's coordinates when it
// first shows and whenever it or an ancestor moves or resizes. A frame is written only when it
// changed since the last report.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTimer>

class QWidget;

namespace vm {

class TourFrameStore;

// Marks the widget as the tour anchor with the given identifier.
QWidget *tourAnchor(QWidget *widget, const QString &anchorID);

// Whether an object name is a tour anchor's.
bool isTourAnchorName(const QString &objectName);

class TourAnchorTracker : public QObject
{
    Q_OBJECT

public:
    // Watches the content (not owned) and reports to the store (not owned); lives as long as
    // the content at most.
    TourAnchorTracker(QWidget *content, TourFrameStore &store);
    ~TourAnchorTracker() override;

    // Measures every shown anchor now and reports the changed frames.
    void measure();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_content;
    TourFrameStore &m_store;
    // What each anchor last reported.
    QHash<QString, QRectF> m_reported;
    // Geometry changes come in bursts during layout: measure once per event-loop turn.
    QTimer m_measureSoon;
};

} // namespace vm
