#include "app/MainWindow.h"

#include "app/MainWindowView.h"
#include "help/tour/TourAnchorTracker.h"
#include "help/tour/TourManager.h"
#include "help/tour/TourOverlay.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace vm {

namespace {

// A window manager may frame a window anew after its size rules changed (a resizable window
// gets a resize handle) without telling it; the check runs again a little later.
void lookAgainLater(QObject *owner, const std::function<void()> &check)
{
    for (const int delay : {250, 1000})
        QTimer::singleShot(delay, owner, check);
}

int bannerRowHeight(const QWidget &banner)
{
    return std::max(banner.sizeHint().height(), banner.minimumHeight());
}

} // namespace

// The content, the welcome layer over all of it and the banner in a row of its own above the
// content.
class MainWindow::Layers : public QWidget
{
public:
    explicit Layers(MainWindow &window) : QWidget(&window), m_window(window) {}

    void arrange()
    {
        const QRect area = rect();
        // The banner takes its own row above the content, so the tab bar stays in reach.
        const int bannerHeight = m_window.m_banner ? bannerRowHeight(*m_window.m_banner) : 0;
        setMinimumSize(MainWindow::kMinimumContentSize + QSize(0, bannerHeight));
        m_window.m_view->setGeometry(area.adjusted(0, bannerHeight, 0, 0));
        if (m_window.m_welcome)
            m_window.m_welcome->setGeometry(area);
        if (QWidget *banner = m_window.m_banner) {
            banner->setGeometry(0, 0, area.width(), bannerHeight);
            banner->raise();
        }
        if (TourOverlay *overlay = m_window.m_tourOverlay) {
            overlay->setArea(area);
            overlay->raise();
        }
        if (m_window.m_welcome)
            m_window.m_welcome->raise();
    }

    QSize sizeHint() const override { return minimumSize(); }
    QSize minimumSizeHint() const override { return minimumSize(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        arrange();
    }

private:
    MainWindow &m_window;
};

MainWindow::MainWindow(ProjectStore &store, InventoryStore &inventory, ExpertModeSetting &expertMode,
                       Dialogs &dialogs, QUndoStack &undoStack, QWidget *parent)
    : QMainWindow(parent)
{
    // Scroll bars show only while the window is smaller than the content's minimum.
    m_scroller = new QScrollArea(this);
    m_scroller->setFrameShape(QFrame::NoFrame);
    m_scroller->setWidgetResizable(true);
    m_scroller->setFocusPolicy(Qt::NoFocus);
    m_layers = new Layers(*this);
    m_view = new MainWindowView(store, inventory, expertMode, dialogs, undoStack, m_layers);
    m_scroller->setWidget(m_layers);
    setCentralWidget(m_scroller);
    m_layers->arrange();
}

MainWindow::~MainWindow() = default;

QSize MainWindow::windowSizeForContent(QSize content) const
{
    if (QWidget *bar = menuWidget(); bar && !bar->isHidden())
        content.rheight() += bar->sizeHint().height();
    return content;
}

QRect MainWindow::availableArea() const
{
    QScreen *screen = this->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins MainWindow::frameMargins() const
{
    // Zero until the window manager has framed the window.
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

QSize MainWindow::largestSize() const
{
    const QRect area = availableArea();
    if (area.isEmpty())
        return {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
    return area.size().shrunkBy(frameMargins()).expandedTo(QSize(1, 1));
}

void MainWindow::applySizeLimits()
{
    const QSize largest = largestSize();
    if (m_welcomeSizing) {
        QSize wanted = windowSizeForContent(kWelcomeContentSize);
        // Too low for the screen: the content scrolls up and down, and the window takes the
        // scroll bar's width on top, so that it need not scroll sideways as well.
        if (wanted.height() > largest.height())
            wanted.rwidth() += m_scroller->verticalScrollBar()->sizeHint().width();
        setFixedSize(wanted.boundedTo(largest));
        return;
    }
    setMinimumSize(windowSizeForContent(kMinimumContentSize).boundedTo(largest));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void MainWindow::useWelcomeSize()
{
    m_welcomeSizing = true;
    followScreen();
    applySizeLimits();
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    // The position is the frame's.
    QRect frame(QPoint(), size().grownBy(frameMargins()));
    frame.moveCenter(area.center());
    move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
    lookAgainLater(this, [this] {
        if (isVisible() && frameMargins() != m_knownMargins)
            keepOnScreen();
    });
}

void MainWindow::fillScreen()
{
    m_welcomeSizing = false;
    followScreen();
    applySizeLimits();
    const QRect area = availableArea();
    if (!area.isEmpty())
        setGeometry(area.marginsRemoved(frameMargins()));
    lookAgainLater(this, [this] {
        if (isVisible() && frameMargins() != m_knownMargins)
            keepOnScreen();
    });
}


void MainWindow::keepOnScreen()
{
    m_keepQueued = false;
    const bool framedAnew = frameMargins() != m_knownMargins;
    m_knownMargins = frameMargins();
    applySizeLimits();
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    // Only a window that was fitted to the area without its frame is fitted again once framed;
    // one a program made larger than the screen itself is left so.
    if (framedAnew && !area.contains(geometry()))
        return;
    if (const QSize largest = largestSize(); width() > largest.width() || height() > largest.height())
        resize(size().boundedTo(largest));
    const QRect frame = frameGeometry();
    if (area.contains(frame))
        return;
    const int x = std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() + 1 - frame.width()));
    const int y = std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() + 1 - frame.height()));
    move(x, y);
}

void MainWindow::followScreen()
{
    // The screen's available area can change under the window (a panel added, the resolution
    // or the scale changed); the window keeps fitting it.
    QScreen *screen = this->screen();
    disconnect(m_screenArea);
    if (screen)
        m_screenArea = connect(screen, &QScreen::availableGeometryChanged, this, &MainWindow::keepOnScreen);
}

bool MainWindow::event(QEvent *event)
{
    const bool handled = QMainWindow::event(event);
    switch (event->type()) {
    case QEvent::ScreenChangeInternal:
        followScreen();
        keepOnScreen();
        break;
    case QEvent::Show:
        lookAgainLater(this, [this] {
            if (isVisible() && frameMargins() != m_knownMargins)
                keepOnScreen();
        });
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
        // Once the window manager frames the window its frame is known, and may not fit.
        if (isVisible() && frameMargins() != m_knownMargins && !m_keepQueued) {
            m_keepQueued = true;
            QTimer::singleShot(0, this, &MainWindow::keepOnScreen);
        }
        break;
    default:
        break;
    }
    return handled;
}

void MainWindow::setWelcomeView(QWidget *welcome)
{
    if (m_welcome == welcome)
        return;
    if (m_welcome)
        m_welcome->deleteLater();
    m_welcome = welcome;
    if (welcome) {
        welcome->setParent(m_layers);
        welcome->setVisible(m_welcomeShown);
    }
    m_layers->arrange();
}

void MainWindow::setWelcomeShown(bool shown)
{
    m_welcomeShown = shown && m_welcome;
    // Keys go where the focus is: a button of the welcome screen keeping it while hidden would
    // take the next Return or Space and act again (a second New Project, dropping the screen
    // just chosen). The view takes over the focus of a welcome screen that goes.
    const bool welcomeHadFocus = m_welcome && m_welcome->isAncestorOf(QApplication::focusWidget());
    if (m_welcome)
        m_welcome->setVisible(m_welcomeShown);
    m_view->setVisible(!m_welcomeShown);
    if (m_welcomeShown && m_welcome)
        m_welcome->setFocus();
    else if (welcomeHadFocus || (m_welcome && m_welcome->hasFocus()))
        m_view->setFocus(Qt::OtherFocusReason);
    m_layers->arrange();
}

void MainWindow::setBanner(QWidget *banner)
{
    if (m_banner == banner)
        return;
    // The old banner may be the sender of the click that removes it.
    if (m_banner)
        m_banner->deleteLater();
    m_banner = banner;
    if (banner) {
        banner->setParent(m_layers);
        banner->show();
    }
    m_layers->arrange();
}

void MainWindow::attachTour(TourManager &tour, TourFrameStore &frames)
{
    if (m_tourOverlay)
        return;
    new TourAnchorTracker(m_view, frames);
    m_tourOverlay = new TourOverlay(tour, frames, m_layers);
    MainWindowView *view = m_view;
    connect(&tour, &TourManager::isActiveChanged, view, &MainWindowView::setTourActive);
    connect(&tour, &TourManager::requestedTabChanged, view, &MainWindowView::tourRequestedTab);
    connect(&tour, &TourManager::startSignalChanged, view, &MainWindowView::tourStarted);
    connect(&tour, &TourManager::shouldSelectFirstWallChanged, view, [view, &tour](bool select) {
        // With no screen the request stays, unanswered.
        if (select && view->tourAsksForFirstScreen())
            tour.setShouldSelectFirstWall(false);
    });
    view->setTourActive(tour.isActive());
    m_layers->arrange();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_closeHandler) {
        QMainWindow::closeEvent(event);
        return;
    }
    // Closing means quitting; the handler decides (and may be cancelled).
    event->setAccepted(m_closeHandler());
}

} // namespace vm
