#pragma once
// Where the tour overlay's cut-out and card go, and what the card says: pure functions in the
// overlay's coordinates (the main window's content, y down), drawn by the overlay's widgets.

#include "help/tour/TourStep.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace vm {

struct TourOverlayMetrics
{
    double pad = 14;       // around the anchors' union
    double radius = 12;    // the cut-out's corners
    double cardMaxW = 430;
    double cardGap = 18;   // between the cut-out and the card
};

// The step's anchors' union, moved into the overlay (whose frame starts at origin), grown by
// pad and cut 4 points above the bottom; anchors missing or without area are skipped. None
// when nothing is left.
std::optional<QRectF> tourHighlightRect(const QStringList &anchorIDs, const QHash<QString, QRectF> &frames,
                                        QPointF origin, QSizeF overlay, const TourOverlayMetrics &metrics = {});

// The side the card takes: centred without a highlight or for centre steps; "automatic" is
// below while the cut-out's middle is in the upper 55 % of the overlay.
CalloutPosition tourCardSide(CalloutPosition requested, const std::optional<QRectF> &highlight, QSizeF overlay);

// The widest the card may be on that side; beside a cut-out without room on its right, the
// room on its left.
double tourCardWidth(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay,
                     const TourOverlayMetrics &metrics = {});

// The card's top-left corner for a card of that size on that side, wholly inside the overlay:
// a side without room gives way to the opposite one, and when neither has room the card is
// moved inside the overlay (over the cut-out's edge if it must).
QPointF tourCardOrigin(CalloutPosition side, const std::optional<QRectF> &highlight, QSizeF overlay, QSizeF card,
                       const TourOverlayMetrics &metrics = {});

// The body's paragraphs: one per line, lines of only spaces and tabs dropped, the rest kept
// as they are.
QStringList tourCardParagraphs(const QString &body);

// "Step n of 13"; none on the invitation (step 0).
std::optional<QString> tourStepCounterText(int step, int stepCount);

// The dimming's black opacity.
double tourDimmingOpacity(bool lightAppearance);

} // namespace vm
