#pragma once
// The last known frame of every tour anchor, in the main window's content coordinates (y down).
// Entries are added and replaced, never removed: an anchor that left the window keeps its last
// frame until it reports again.

#include <QHash>
#include <QObject>
#include <QRectF>
#include <QString>

#include <optional>

namespace vm {

class TourFrameStore : public QObject
{
    Q_OBJECT

public:
    explicit TourFrameStore(QObject *parent = nullptr) : QObject(parent) {}

    // The one store the main window's anchors report to, created on first use.
    static TourFrameStore &shared();

    const QHash<QString, QRectF> &frames() const { return m_frames; }
    std::optional<QRectF> frame(const QString &anchorID) const;

    // Stores the frame under the anchor, replacing an earlier one; notifies on every call.
    void setFrame(const QRectF &frame, const QString &anchorID);

signals:
    void frameSet(const QString &anchorID, const QRectF &frame);

private:
    QHash<QString, QRectF> m_frames;
};

} // namespace vm
