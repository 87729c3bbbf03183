/*
 * Shows the tour over the host: a dimming layer with a hole round the step's anchors, and a card
 * with the step's text and buttons. The manager's signals drive it: activation fades both in or
 * out, a step change refills the card and then moves it, and new anchor frames queue a fresh
 * placement. The buttons call the manager, and the card changes when its signals come back. Both
 * widgets are children of the host, so their geometry is in host coordinates, while highlights and
 * card origins are worked out relative to m_area.
 */
#include "help/tour/TourOverlay.h"

#include "app/AppColors.h"
#include "app/AppController.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"
#include "app/widgets/Divider.h"
#include "help/tour/TourFrameStore.h"
#include "help/tour/TourManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vm {

namespace {

constexpr double kCardRadius = 14;
constexpr double kShadowOpacity = 0.28;
constexpr double kShadowBlur = 24;
constexpr double kShadowOffsetY = 10;
constexpr double kCardInsertScale = 0.97;

// Dims everything but the cut-out and lays the card's shadow; every click goes through it.
class DimmingLayer : public QWidget
{
public:
    DimmingLayer(QWidget *parent, double radius) : QWidget(parent), m_radius(radius)
    {
        setObjectName(QStringLiteral("tourDimming"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

    // In the layer's own coordinates. Without a value no dim is painted, only the card's shadow.
    std::optional<QRectF> highlight;
    QPointer<QWidget> card;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (highlight) {
            QPainterPath dim;
            // Points inside both shapes are crossed twice and stay unfilled, which makes the
            // rounded hole.
            dim.setFillRule(Qt::OddEvenFill);
            dim.addRect(rect());
            dim.addRoundedRect(*highlight, m_radius, m_radius);
            painter.fillPath(dim, QColor(0, 0, 0, qRound(255 * tourDimmingOpacity(isLightAppearance(this)))));
        }
        // Both geometries are in the host's coordinates, so the layer's position is taken off: a
        // card at (300, 200) over a layer at (0, 40) is shadowed at (300, 160).
        if (card && card->isVisible())
            paintShadow(painter, QRectF(card->geometry()).translated(-QPointF(pos())));
    }

private:
    // A soft shadow below the card: rings of falling opacity out to the blur radius.
    static void paintShadow(QPainter &painter, const QRectF &card)
    {
        constexpr int rings = 8;
        const QRectF base = card.translated(0, kShadowOffsetY);
        painter.setPen(Qt::NoPen);
        // The largest ring comes first, growing 24 * 8 / 8 / 2 = 12 pixels, and the smallest grows
        // 1.5. Each has the same alpha of 9 out of 255; the falloff comes from the rings
        // overlapping more towards the card.
        for (int i = rings; i >= 1; --i) {
            const double grow = kShadowBlur * i / rings / 2;
            painter.setBrush(QColor(0, 0, 0, qRound(255 * kShadowOpacity / rings)));
            painter.drawRoundedRect(base.adjusted(-grow, -grow, grow, grow), kCardRadius + grow, kCardRadius + grow);
        }
    }

    double m_radius;
};

// The card's rounded face on the window's background colour.
class CardFace : public QWidget
{
public:
    explicit CardFace(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("tourCard"));
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(windowBackgroundColor(this));
        painter.drawRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
    }
};

QFont fontOf(const QWidget *widget, double pointSize, QFont::Weight weight)
{
    QFont font = widget->font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QLabel *plainLabel(QWidget *parent, const QFont &font)
{
    auto *label = new QLabel(parent);
    // Plain text keeps characters that look like markup in a step's text from being read as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setFocusPolicy(Qt::NoFocus);
    return label;
}

QPropertyAnimation *fadeOf(QWidget *widget)
{
    auto *effect = new QGraphicsOpacityEffect(widget);
    // Starts transparent, so the first fade-in begins from nothing. The widget takes ownership of
    // the effect, and the animation is its child, so both go with it.
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity", widget);
    fade->setEasingCurve(QEasingCurve::InOutQuad);
    return fade;
}

// Fades from the opacity the widget has now, so a fade reversed halfway carries on without a jump.
void runFade(QPropertyAnimation *fade, double to)
{
    fade->stop();
    auto *effect = static_cast<QGraphicsOpacityEffect *>(fade->targetObject());
    fade->setDuration(TourOverlay::timing().fadeMs);
    fade->setStartValue(effect->opacity());
    fade->setEndValue(to);
    // Without a duration the end value is set directly, and finished is emitted by hand so that
    // the handler which hides the widgets still runs.
    if (TourOverlay::timing().fadeMs <= 0) {
        effect->setOpacity(to);
        emit fade->finished();
        return;
    }
    fade->start();
}

} // namespace

// One set of durations shared by all overlays and open to change through the reference; a value of
// 0 or less makes fades or moves immediate.
TourOverlay::Timing &TourOverlay::timing()
{
    static Timing value;
    return value;
}

TourOverlay::TourOverlay(TourManager &tour, TourFrameStore &frames, QWidget *host, TourOverlayMetrics metrics)
    : QObject(host), m_tour(tour), m_frames(frames), m_metrics(metrics)
{
    auto *dimming = new DimmingLayer(host, metrics.radius);
    m_dimming = dimming;
    m_card = new CardFace(host);
    dimming->card = m_card;
    // Child widgets that are not hidden explicitly would appear together with the host when it is
    // first shown.
    m_dimming->hide();
    m_card->hide();

    auto *column = new QVBoxLayout(m_card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(18, 18, 18, 12);
    header->setSpacing(8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(3);
    m_counter = plainLabel(m_card, fontOf(m_card, 10, QFont::Medium));
    m_title = plainLabel(m_card, fontOf(m_card, 13, QFont::DemiBold));
    m_title->setWordWrap(true);
    titles->addWidget(m_counter);
    titles->addWidget(m_title);
    header->addLayout(titles, 1);
    m_close = new QToolButton(m_card);
    m_close->setAutoRaise(true);
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setToolTip(QStringLiteral("End tour  (Esc)"));
    m_close->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    header->addWidget(m_close, 0, Qt::AlignTop);
    column->addLayout(header);
    column->addWidget(new Divider(0, m_card));

    m_text = new QVBoxLayout;
    m_text->setContentsMargins(18, 14, 18, 14);
    m_text->setSpacing(8);
    column->addLayout(m_text);
    column->addWidget(new Divider(0, m_card));

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(18, 12, 18, 18);
    footer->setSpacing(10);
    m_left = new QPushButton(m_card);
    m_right = new QPushButton(m_card);
    for (QPushButton *button : {m_left, m_right}) {
        // Clicking a button leaves the keyboard focus in the editor the user is working in, and
        // Return in a dialog does not trigger it.
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoDefault(false);
    }
    footer->addWidget(m_left);
    footer->addStretch(1);
    footer->addWidget(m_right);
    column->addLayout(footer);

    connect(m_close, &QToolButton::clicked, this, &TourOverlay::finishTour);
    connect(m_left, &QPushButton::clicked, this, [this] {
        // On step 0 back would do nothing, so the same button ends the tour there.
        if (m_tour.currentStep() == 0)
            finishTour();
        else
            m_tour.back();
    });
    connect(m_right, &QPushButton::clicked, this, [this] {
        // On the last step next would do nothing, so the button ends the tour instead.
        if (m_tour.currentStep() + 1 == int(m_tour.steps().size()))
            finishTour();
        else
            m_tour.next();
    });

    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), host->window(), nullptr, nullptr, Qt::WindowShortcut);
    // Enabled only while the tour is active, so Escape keeps its other uses in the window the rest
    // of the time.
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &TourOverlay::finishTour);

    m_move = new QPropertyAnimation(m_card, "geometry", this);
    // This curve runs a little past the target and settles back.
    m_move->setEasingCurve(QEasingCurve(QEasingCurve::OutBack));
    // The card's shadow is painted by the dimming layer, which therefore has to repaint at each
    // step of the card's move.
    connect(m_move, &QPropertyAnimation::valueChanged, m_dimming, [this] { m_dimming->update(); });
    m_fadeDimming = fadeOf(m_dimming);
    m_fadeCard = fadeOf(m_card);
    connect(m_fadeCard, &QPropertyAnimation::finished, this, [this] {
        // Fading in ends here too; the widgets are hidden only if the tour is inactive by then, so
        // a restart during the fade-out keeps them shown.
        if (!m_tour.isActive()) {
            m_dimming->hide();
            m_card->hide();
        }
    });

    connect(&m_tour, &TourManager::isActiveChanged, this, &TourOverlay::onActiveChanged);
    connect(&m_tour, &TourManager::currentStepChanged, this, [this] {
        fillCard();
        place(true);
    });
    connect(&m_tour, &TourManager::canAdvanceChanged, this, &TourOverlay::fillCard);
    connect(&m_frames, &TourFrameStore::frameSet, this, &TourOverlay::placeSoon);
    // A Qt popup (step 9's quantity editor) eats the press that closes it: a press on the
    // card's buttons is handed on to them.
    qApp->installEventFilter(this);
    // A tour that was started before the overlay existed has already sent its signal.
    if (m_tour.isActive())
        onActiveChanged(true);
}

TourOverlay::~TourOverlay()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool TourOverlay::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::MouseButtonPress || !isShown() || !watched->isWidgetType())
        return false;
    QWidget *popup = QApplication::activePopupWidget();
    // While a popup is open it receives the mouse presses, even those outside it, so only events
    // delivered to the popup itself matter.
    if (!popup || watched != popup)
        return false;
    const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    // A press within the popup's own rectangle is the popup's to handle.
    if (popup->rect().contains(popup->mapFromGlobal(global)))
        return false;
    // Gives null for a press off the card or on one of its labels, which then closes the popup in
    // the usual way.
    auto *button = qobject_cast<QAbstractButton *>(m_card->childAt(m_card->mapFromGlobal(global)));
    if (!button || !button->isEnabled())
        return false;
    // The press is swallowed by returning true, so the popup has to be closed here, before the
    // button's action runs.
    popup->close();
    button->click();
    return true;
}

void TourOverlay::setArea(const QRect &area)
{
    m_area = area;
    m_dimming->setGeometry(area);
    // A card the tour has not shown is placed when it shows it (onActiveChanged); laying it out
    // behind the welcome screen at start would only hold back the first frame.
    if (!m_card->isHidden())
        place(false);
}

void TourOverlay::raise()
{
    // The order matters: the card is raised last and ends up above the dimming layer.
    m_dimming->raise();
    m_card->raise();
}

bool TourOverlay::isShown() const
{
    // Stays true during the fade-out, until its end hides the layer.
    return m_dimming && m_dimming->isVisible();
}

QRect TourOverlay::cardGeometry() const
{
    return m_card->geometry().translated(-m_area.topLeft());
}

QStringList TourOverlay::paragraphTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_text->count(); ++i) {
        if (auto *label = qobject_cast<QLabel *>(m_text->itemAt(i)->widget()))
            texts.append(label->text());
    }
    return texts;
}

void TourOverlay::onActiveChanged(bool active)
{
    m_escape->setEnabled(active);
    if (active) {
        fillCard();
        m_dimming->show();
        m_card->show();
        raise();
        // With the side reset to center, a first card on any other side counts as newly inserted
        // in place and grows in, although animate is false.
        m_side = CalloutPosition::center;
        place(false);
        runFade(m_fadeDimming, 1);
        runFade(m_fadeCard, 1);
    } else {
        runFade(m_fadeDimming, 0);
        runFade(m_fadeCard, 0);
    }
}

void TourOverlay::fillCard()
{
    const int index = m_tour.currentStep();
    const TourStep &step = m_tour.steps()[size_t(index)];
    const int count = int(m_tour.steps().size());
    const auto counter = tourStepCounterText(index, count);
    m_counter->setVisible(counter.has_value());
    m_counter->setText(counter.value_or(QString()));
    // Colours and the close icon are set again on each fill, so they follow the appearance in use
    // at that moment.
    setTextColour(m_counter, secondaryTextColor(m_card));
    m_title->setText(step.title);
    m_close->setIcon(QIcon(symbolPixmap(QStringLiteral("xmark.circle.fill"), tertiaryTextColor(m_card), 18,
                                        m_card->devicePixelRatioF())));
    m_close->setIconSize(QSize(18, 18));

    const QStringList paragraphs = tourCardParagraphs(step.body);
    // A refill caused by canAdvance alone has the same text and keeps its labels; they are rebuilt
    // only when the paragraphs differ.
    if (paragraphTexts() != paragraphs) {
        // takeAt hands the item over to the caller, so both the label and its layout item are
        // deleted here.
        while (QLayoutItem *item = m_text->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const QString &text : paragraphs) {
            QLabel *label = plainLabel(m_card, fontOf(m_card, 13, QFont::Normal));
            label->setWordWrap(true);
            label->setText(text);
            m_text->addWidget(label);
            // Shown now, not when the layout gets round to it: the card's height counts it.
            label->setVisible(true);
        }
    }

    const bool first = index == 0;
    const bool last = index + 1 == count;
    m_left->setText(first ? QStringLiteral("Skip Tour") : QString::fromUtf8("\u2190 Back"));
    m_right->setText(first  ? QString::fromUtf8("Start Tour \u2192")
                     : last ? QStringLiteral("End Tour")
                            : QString::fromUtf8("Next \u2192"));
    // canAdvance greys out the button on the middle steps only; the first and last keep it
    // enabled.
    m_right->setEnabled(first || last || m_tour.canAdvance());
    m_right->setStyleSheet(prominentButtonStyle(m_card, accentColor()));
}

void TourOverlay::placeSoon()
{
    // One measuring pass can set many frames; the flag folds their signals into a single placement
    // on the next event-loop turn.
    if (m_placeQueued || !isShown())
        return;
    m_placeQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before placing, so a frame set during the placement can queue another.
        m_placeQueued = false;
        place(true);
    });
}

// Works in a fixed order, each result feeding the next: highlight, side, width, height, origin.
// The height comes after the width because the labels wrap, and the origin needs the finished
// size.
void TourOverlay::place(bool animate)
{
    if (!m_dimming || !m_card)
        return;
    const QSizeF overlay = m_area.size();
    const TourStep &step = m_tour.steps()[size_t(m_tour.currentStep())];
    // The overlay lies over the content exactly, so the content's coordinates are its own.
    m_highlight = tourHighlightRect(step.anchorIDs, m_frames.frames(), QPointF(0, 0), overlay, m_metrics);
    const CalloutPosition side = tourCardSide(step.calloutPosition, m_highlight, overlay);
    const double width = tourCardWidth(side, m_highlight, overlay, m_metrics);
    QWidget *face = m_card;
    // Brings the layout up to date with text that fillCard has just replaced, before its height is
    // asked for.
    face->layout()->activate();
    const int height = face->heightForWidth(qRound(width));
    // heightForWidth gives -1 when the layout has no width-dependent height; the size hint stands
    // in then.
    const QSizeF card(width, height > 0 ? height : face->sizeHint().height());
    const QPointF origin = tourCardOrigin(side, m_highlight, overlay, card, m_metrics);
    const QRect target = QRectF(origin + QPointF(m_area.topLeft()), card).toRect();

    // The cast relies on the constructor having put a DimmingLayer into m_dimming.
    static_cast<DimmingLayer *>(m_dimming.data())->highlight = m_highlight;
    m_dimming->update();

    const bool inserted = side != m_side;
    m_side = side;
    // The card jumps straight to its target when hidden, when moves are immediate, when it is
    // already there, or when the caller wants no animation and the side is unchanged, as on a
    // window resize. Stopping the move first keeps a running animation from overwriting the
    // geometry.
    if (!isShown() || timing().moveMs <= 0 || (!animate && !inserted) || m_card->geometry() == target) {
        m_move->stop();
        m_card->setGeometry(target);
        return;
    }
    // Read while a move may still be running, so an interrupted card continues from where it is.
    QRect from = m_card->geometry();
    if (inserted || from.isEmpty()) {
        // A card in a new place grows in from just under its size.
        const QSizeF small = QSizeF(target.size()) * kCardInsertScale;
        QRectF start(QPointF(), small);
        // Keeps the centre fixed while growing: a 400 by 200 target starts at 388 by 194, inset by
        // 6 and 3 on each side.
        start.moveCenter(QRectF(target).center());
        from = start.toRect();
    }
    m_move->stop();
    m_move->setDuration(timing().moveMs);
    m_move->setStartValue(from);
    m_move->setEndValue(target);
    m_move->start();
}

// Skip Tour, End Tour, the close button and Escape all come through here, so leaving early also
// marks the onboarding as completed. Ending the tour emits isActiveChanged, which starts the
// fade-out.
void TourOverlay::finishTour()
{
    m_tour.end();
    QSettings().setValue(QLatin1String(kHasCompletedOnboardingKey), true);
}

} // namespace vm
