#pragma once
// The guided tour's overlay over the main window's content: a dimming layer with a rounded
// cut-out around the step's anchors, and the step's card beside it. The dimming lets every
// click through, so the card is a sibling above it rather than its child. It takes no focus.

#include "help/tour/TourOverlayGeometry.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <optional>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QShortcut;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace vm {

class TourFrameStore;
class TourManager;

class TourOverlay : public QObject
{
    Q_OBJECT

public:
    // The fade in and out, and the card's move between places; tests set both to 0.
    struct Timing
    {
        int fadeMs = 200;
        int moveMs = 300;
    };
    static Timing &timing();

    // Both layers are made children of host (hidden until the tour runs). Escape ends the
    // tour from anywhere in host's window while the tour runs.
    TourOverlay(TourManager &tour, TourFrameStore &frames, QWidget *host, TourOverlayMetrics metrics = {});
    ~TourOverlay() override;

    // The content's area in host's coordinates; the overlay covers it.
    void setArea(const QRect &area);
    // On top of host's other children.
    void raise();

    bool isShown() const;
    // As of the last placement, in the overlay's coordinates.
    const std::optional<QRectF> &highlight() const { return m_highlight; }
    QRect cardGeometry() const;
    QWidget *dimmingLayer() const { return m_dimming; }
    QWidget *card() const { return m_card; }
    QPushButton *leftButton() const { return m_left; }
    QPushButton *rightButton() const { return m_right; }
    QToolButton *closeButton() const { return m_close; }
    QLabel *counterLabel() const { return m_counter; }
    QLabel *titleLabel() const { return m_title; }
    QStringList paragraphTexts() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onActiveChanged(bool active);
    // The step's texts and buttons.
    void fillCard();
    // The cut-out and the card's place, from the frames as they are now.
    void place(bool animate);
    void placeSoon();
    // "Skip Tour", "End Tour", the close button and Escape.
    void finishTour();

    TourManager &m_tour;
    TourFrameStore &m_frames;
    const TourOverlayMetrics m_metrics;
    QRect m_area;
    std::optional<QRectF> m_highlight;
    CalloutPosition m_side = CalloutPosition::center;
    bool m_placeQueued = false;

    QPointer<QWidget> m_dimming;
    QPointer<QWidget> m_card;
    QLabel *m_counter = nullptr;
    QLabel *m_title = nullptr;
    QToolButton *m_close = nullptr;
    QVBoxLayout *m_text = nullptr;
    QPushButton *m_left = nullptr;
    QPushButton *m_right = nullptr;
    QShortcut *m_escape = nullptr;
    QPropertyAnimation *m_move = nullptr;
    QPropertyAnimation *m_fadeDimming = nullptr;
    QPropertyAnimation *m_fadeCard = nullptr;
};

} // namespace vm
