/*
 * Renders the shadow of a rounded rectangle as a blurred, tinted image and keeps it in a widget
 * beneath the panel. Events filtered from the panel lead to follow(), which reparents, places,
 * shows or hides the shadow. Painting makes the picture again when the size, the panel's place in
 * it or the display scale differs from what was kept; setLook() drops the picture itself, as the
 * look is not among the values compared.
 */
#include "app/widgets/PanelShadow.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vm {

namespace {

// One line of the blur: an exponential fall-off run forth and back, so that a pixel `radius`
// away from a full one keeps about 2/255 of it, as a drop shadow effect's blur does.
void blurLine(float *first, int count, ptrdiff_t step, float keep)
{
    if (count < 2)
        return;
    const float take = 1 - keep;
    float z = 0;
    for (int i = 0; i < count; ++i) {
        float &v = first[i * step];
        z += take * (v - z);
        v = z;
    }
    for (int i = count - 2; i >= 0; --i) {
        float &v = first[i * step];
        z += take * (v - z);
        v = z;
    }
}

} // namespace

QImage roundedRectShadow(QSize size, QRectF panel, qreal cornerRadius, const ShadowLook &look, qreal ratio)
{
    const QSize pixels(qCeil(size.width() * ratio), qCeil(size.height() * ratio));
    // An image without pixels is null and cannot be painted on, so each side is at least 1.
    QImage coverage(pixels.expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
    // With the ratio set, the painter below works in points while the buffer holds device pixels:
    // 100 points at ratio 2 are 200 pixels.
    coverage.setDevicePixelRatio(ratio);
    coverage.fill(0);
    {
        // The painter lives in a block of its own so that it has finished before the pixels are
        // read.
        QPainter p(&coverage);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(panel.translated(look.offset), cornerRadius, cornerRadius);
        p.fillPath(shape, QColor(0, 0, 0, qRound(255 * std::clamp(look.opacity, 0.0, 1.0))));
    }

    const int w = coverage.width();
    const int h = coverage.height();
    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uchar *line = coverage.constScanLine(y);
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * w + x] = line[x] / 255.0f;
    }
    if (look.blurRadius > 0) {
        // The share kept per pixel, chosen so that blurRadius steps multiply to 2/255: a radius of
        // 10 gives about 0.616.
        const float keep = float(std::pow(2.0 / 255.0, 1.0 / look.blurRadius));
        for (int y = 0; y < h; ++y)
            blurLine(alpha.data() + size_t(y) * w, w, 1, keep);
        for (int x = 0; x < w; ++x)
            blurLine(alpha.data() + x, h, w, keep);
    }

    QImage shadow(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(ratio);
    const QColor c = look.colour;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int a = qRound(255 * c.alphaF() * std::clamp(alpha[size_t(y) * w + x], 0.0f, 1.0f));
            line[x] = qPremultiply(qRgba(c.red(), c.green(), c.blue(), a));
        }
    }
    return shadow;
}

// The panel must have its parent already for the shadow to start as its sibling. The first
// follow() is made by hand, since the panel's present state sends no event; the shadow goes when
// the panel is destroyed, as m_panel would dangle.
PanelShadow::PanelShadow(QWidget *panel, qreal cornerRadius)
    : QWidget(panel->parentWidget())
    , m_panel(panel)
    , m_cornerRadius(cornerRadius)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    panel->installEventFilter(this);
    connect(panel, &QObject::destroyed, this, &QObject::deleteLater);
    follow();
}

void PanelShadow::setLook(const ShadowLook &look)
{
    if (look == m_look)
        return;
    m_look = look;
    m_picture = QPixmap();
    follow();
    update();
}

bool PanelShadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_panel) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
        case QEvent::ParentChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PanelShadow::follow()
{
    QWidget *parent = m_panel->parentWidget();
    // setParent() hides the widget, so a shadow moved to a new parent relies on the show() at the
    // end.
    if (parentWidget() != parent)
        setParent(parent);
    if (!parent || m_panel->isHidden()) {
        hide();
        return;
    }
    const qreal reach = m_look.blurRadius;
    // The panel's rectangle, shifted and grown by the blur on each side, then rounded outwards. A
    // panel at (100, 100) sized 50 by 50, with offset (0, 4) and radius 10, gives (90, 94) sized
    // 70 by 70.
    setGeometry(QRectF(m_panel->geometry()).translated(m_look.offset).adjusted(-reach, -reach, reach, reach).toAlignedRect());
    stackUnder(m_panel);
    show();
}

void PanelShadow::paintEvent(QPaintEvent *)
{
    const qreal ratio = devicePixelRatioF();
    // The panel in this widget's coordinates, without the offset, which roundedRectShadow() adds
    // itself.
    const QRect panel(m_panel->pos() - pos(), m_panel->size());
    if (m_picture.isNull() || m_pictureRatio != ratio || m_pictureSize != size() || m_picturePanel != panel) {
        m_picture = QPixmap::fromImage(roundedRectShadow(size(), panel, m_cornerRadius, m_look, ratio));
        m_pictureRatio = ratio;
        m_pictureSize = size();
        m_picturePanel = panel;
        ++m_picturesMade;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
}

} // namespace vm
