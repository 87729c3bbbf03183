/*
 * Builds a coloured strip with a message and two buttons, and passes both outcomes to callbacks
 * given at construction. Opening the page runs m_opener and then dismisses; dismissing only calls
 * the host's callback, which has to hide or delete the widget. The first show also starts an
 * entrance animation, which later shows do not repeat.
 */
#include "app/UpdateAvailableBanner.h"

#include "app/AppColors.h"
#include "app/SymbolIcons.h"
#include "app/UiText.h"

#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>

namespace vm {

namespace {



} // namespace

UpdateAvailableBanner::UpdateAvailableBanner(const QString &version, std::optional<QUrl> appStorePage,
                                             std::function<void()> onDismiss, UrlOpener opener, QWidget *parent)
    : QWidget(parent), m_version(version), m_appStorePage(std::move(appStorePage)), m_onDismiss(std::move(onDismiss)),
      m_opener(std::move(opener))
{
    if (!m_opener)
        m_opener = [](const QUrl &url) { return QDesktopServices::openUrl(url); };
    setObjectName(QStringLiteral("updateAvailableBanner"));
    // Tells Qt not to clear the background first, so paintEvent must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(14, 6, 10, 6);
    row->setSpacing(10);

    auto *icon = new QLabel(this);
    icon->setPixmap(symbolPixmap(QStringLiteral("arrow.down.circle.fill"), whiteColor(0.92), 13, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto *text = plainLabel(message(version), this);
    text->setObjectName(QStringLiteral("updateAvailableMessage"));
    text->setFont(uiFont(12, QFont::Medium));
    text->setStyleSheet(QStringLiteral("color: white;"));
    row->addWidget(text, 0, Qt::AlignVCenter);

    auto *open = new QPushButton(QStringLiteral("Open Download Page"), this);
    open->setObjectName(QStringLiteral("openAppStoreButton"));
    open->setFont(uiFont(11, QFont::DemiBold));
    open->setCursor(Qt::PointingHandCursor);
    open->setFlat(true);
    open->setStyleSheet(QStringLiteral("QPushButton { color: white; background: %1; border: 0.5px solid %2;"
                                       " border-radius: 9px; padding: 2px 9px; }"
                                       "QPushButton:pressed { background: %3; }")
                            .arg(cssRgba(whiteColor(0.18)), cssRgba(whiteColor(0.3)), cssRgba(whiteColor(0.28))));
    connect(open, &QPushButton::clicked, this, &UpdateAvailableBanner::openAppStore);
    row->addWidget(open, 0, Qt::AlignVCenter);

    // Takes the spare width, keeping the message and its button at the left and the close button
    // at the right.
    row->addStretch(1);

    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("dismissUpdateBannerButton"));
    close->setToolTip(QStringLiteral("Dismiss"));
    close->setAutoRaise(true);
    close->setFixedSize(20, 20);
    close->setIcon(symbolIcon(QStringLiteral("xmark"), whiteColor(0.7), 9));
    close->setIconSize(QSize(9, 9));
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(close, &QToolButton::clicked, this, &UpdateAvailableBanner::dismiss);
    row->addWidget(close, 0, Qt::AlignVCenter);
}

QString UpdateAvailableBanner::message(const QString &version)
{
    return QStringLiteral("Velmarind ") + version + QStringLiteral(" is available.");
}

void UpdateAvailableBanner::openAppStore()
{
    // Without a page the button only dismisses. The opener's result is ignored, so the banner goes
    // away even if no browser opened.
    if (m_appStorePage)
        m_opener(*m_appStorePage);
    // Must come last, since the banner may no longer exist when this returns.
    dismiss();
}

// Runs a local copy of the callback: deleting the banner destroys m_onDismiss, which must not
// happen to a function still running. An empty callback is skipped.
void UpdateAvailableBanner::dismiss()
{
    // The host may delete this banner from inside the call.
    if (auto onDismiss = m_onDismiss)
        onDismiss();
}

void UpdateAvailableBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), accentColor());
}

void UpdateAvailableBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Show events come again when a hidden banner or a minimised window returns.
    if (m_entered)
        return;
    m_entered = true;
    // Slides in from the top edge while it fades in.
    auto *effect = new QGraphicsOpacityEffect(this);
    // Starts transparent so that the first paint does not flash the full banner before the fade
    // begins.
    effect->setOpacity(0.0);
    // The widget takes ownership of the effect.
    setGraphicsEffect(effect);
    auto *fade = new QPropertyAnimation(effect, "opacity");
    fade->setDuration(380);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    auto *slide = new QPropertyAnimation(this, "pos");
    slide->setDuration(380);
    // Starts one banner height above its place: at (0, 0) and 32 high, it slides from (0, -32) to
    // (0, 0). Both ends are read once, here.
    slide->setStartValue(QPoint(x(), y() - height()));
    slide->setEndValue(pos());
    slide->setEasingCurve(QEasingCurve::OutCubic);
    auto *group = new QParallelAnimationGroup(this);
    // The group takes ownership of both animations, so its own deletion on stopping frees them as
    // well.
    group->addAnimation(fade);
    group->addAnimation(slide);
    // Clearing the effect deletes it and lets the banner paint directly again, without the
    // effect's offscreen step.
    connect(group, &QParallelAnimationGroup::finished, this, [this] { setGraphicsEffect(nullptr); });
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace vm
