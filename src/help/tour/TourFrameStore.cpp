/*
 * Keeps frames by anchor name and emits frameSet after the insert, so a slot that reads the store
 * already finds the new frame.
 */
#include "help/tour/TourFrameStore.h"

namespace vm {

TourFrameStore &TourFrameStore::shared()
{
    static TourFrameStore store;
    return store;
}

std::optional<QRectF> TourFrameStore::frame(const QString &anchorID) const
{
    const auto it = m_frames.constFind(anchorID);
    if (it == m_frames.constEnd())
        return std::nullopt;
    return *it;
}

void TourFrameStore::setFrame(const QRectF &frame, const QString &anchorID)
{
    m_frames.insert(anchorID, frame);
    emit frameSet(anchorID, frame);
}

} // namespace vm
