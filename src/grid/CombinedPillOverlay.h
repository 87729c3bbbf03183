#pragma once
// The title pill, the logo and the SMPTE strip drawn over a picture, each at its home place
// moved by an offset given as fractions of the overlay's frame, and the hit test that finds
// the element a pointer grabs. The frame is W × H painter units with its top-left at the
// origin; sizes meant in view points (the pill's least height, fonts, margins, line widths,
// hit boxes) take the scale s, the view points per unit, as in ScreenGrid.h.

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QPainter;

namespace vm {

enum class OverlayKind { pill, logo, smpte };

// What the overlay shows. Its owner keeps the offset fractions and hands in new ones.
struct OverlayContent
{
    QString firstName; // the pill's title
    QString resText;   // the pill's second line
    // Decoded once by the owner (LogoImage.h); not owned, must outlive the painting.
    const QImage *logoImage = nullptr;
    bool showTitles = false;
    bool showLogo = false;
    double logoScale = 1.0;
    bool showSmpte = false;
    // Offsets from the home places as fractions of the frame's width (x) and height (y).
    QPointF pillOffset;
    QPointF logoOffset;
    QPointF smpteOffset;
    // Labels of the picture under the pill, in the frame's units: the pill is moved up or down
    // the least way off them, within the frame and `pillMovesWithin` when set, where there is
    // room (boxClearOf).
    std::vector<QRectF> pillClearOf;
    QRectF pillMovesWithin;

    QPointF offset(OverlayKind kind) const;
    bool hasLogo() const { return showLogo && logoImage && !logoImage->isNull(); }
};

// The content an owner's switches give (any options with the overlay's switch, scale, logo and
// offset fields), with its title and second line. The logo is handed on only when shown.
template <class Options>
OverlayContent overlayContentFrom(const Options &o, const QString &title, const QString &resolution)
{
    OverlayContent content;
    content.firstName = title;
    content.resText = resolution;
    content.logoImage = o.showLogo ? o.logoImage : nullptr;
    content.showTitles = o.showTitles;
    content.showLogo = o.showLogo;
    content.logoScale = o.logoScale;
    content.showSmpte = o.showSmpte;
    content.pillOffset = o.pillOffset;
    content.logoOffset = o.logoOffset;
    content.smpteOffset = o.smpteOffset;
    return content;
}

// The live translation, in units, of elements being dragged.
struct OverlayDeltas
{
    QPointF pill;
    QPointF logo;
    QPointF smpte;

    QPointF &operator[](OverlayKind kind);
    QPointF operator[](OverlayKind kind) const;
    friend bool operator==(const OverlayDeltas &, const OverlayDeltas &) = default;
};

// Receives an element's new offset fraction. An element without one is drawn but not moved.
using OverlayOffsetChange = std::function<void(QPointF)>;

struct OverlayCallbacks
{
    OverlayOffsetChange onPill;
    OverlayOffsetChange onLogo;
    OverlayOffsetChange onSmpte;

    const OverlayOffsetChange &operator[](OverlayKind kind) const;
    bool any() const { return onPill || onLogo || onSmpte; }
};

// One element a pointer can take: its grab box, the size its offset fractions refer to,
// its fraction now, and whom to tell where it is dropped.
struct DragHandle
{
    OverlayKind kind = OverlayKind::pill;
    QRectF box;
    QSizeF frame;
    QPointF fraction;
    OverlayOffsetChange onChange;
};
// In hit order: the first whose box holds the point takes it.
using DragHandles = std::vector<DragHandle>;

// The handle whose box holds the point (edges included), if any.
const DragHandle *handleAt(const DragHandles &handles, QPointF point);
// The same handles with their boxes moved by `by`: a nested picture's handles in its host's units.
DragHandles translatedHandles(DragHandles handles, QPointF by);

struct OverlaySpec
{
    OverlayContent content;
    QSizeF frame;
    double scale = 1.0;
    OverlayDeltas deltas;
};

// Sizes every element derives from, in units.
struct OverlayMetrics
{
    double unit = 0;       // e: the pill's height, at least 16 view points
    double freeHeight = 0; // m: above (and below) the pill at its home place
    double titleSize = 0;  // at least 8 view points
    double resolutionSize = 0; // at least 6 view points
    double textWidth = 0;  // T: the wider line's estimate, by user-perceived characters
};
OverlayMetrics overlayMetrics(const OverlayContent &content, QSizeF frame, double scale);

// Where each element is drawn, its drag delta included; the pill off the labels it keeps clear of.
QRectF overlayPillRect(const OverlaySpec &spec);
// None without a logo image; whether it is shown is the painter's business.
std::optional<QRectF> overlayLogoRect(const OverlaySpec &spec);
// Bars and ramp together: the bars fill the top b of its 1.25 × b height.
QRectF overlaySmpteRect(const OverlaySpec &spec);

// The box that grabs an element: placed by the offset fractions only, deltas left out.
QRectF overlayHitBox(const OverlaySpec &spec, OverlayKind kind);
// The elements a pointer can take: pill, then logo, then SMPTE strip, each only when shown
// and given a callback. An empty frame has nothing to grab.
DragHandles overlayDragHandles(const OverlaySpec &spec, const OverlayCallbacks &callbacks);
// The element a point grabs, by those handles. Edges belong to the box.
std::optional<OverlayKind> overlayHitTest(const OverlaySpec &spec, const OverlayCallbacks &callbacks, QPointF point);

// The dark capsule `pill` with the title over the resolution text, both centred on centreX
// around the capsule's middle; sizes in units, `scale` view points per unit. Text is not
// clipped to the capsule.
void drawTitlePill(QPainter &painter, const QRectF &pill, double centreX, const QString &title, double titleSize,
                   const QString &resolution, double resolutionSize, double scale);

// Paints the shown elements in the order pill, logo, SMPTE strip. Nothing is clipped: an
// element moved past the frame is drawn there.
void paintOverlay(QPainter &painter, const OverlaySpec &spec);

} // namespace vm
