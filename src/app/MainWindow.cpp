#include "app/MainWindow.h"

#include "app/MainWindowView.h"
#include "help/tour/TourAnchorTracker.h"
#include "help/tour/TourManager.h"
#include "help/tour/TourOverlay.h"

#include <QCloseEvent>
#include <QResizeEvent>

namespace vm {

// The content, the welcome layer over all of it and the banner along its top edge.
class MainWindow::Layers : public QWidget
{
public:
    explicit Layers(MainWindow &window) : QWidget(&window), m_window(window) {}

    void arrange()
    {
        const QRect area = rect();
        m_window.m_view->setGeometry(area);
        if (m_window.m_welcome)
            m_window.m_welcome->setGeometry(area);
        if (QWidget *banner = m_window.m_banner) {
            const int height = std::max(banner->sizeHint().height(), banner->minimumHeight());
            banner->setGeometry(0, 0, area.width(), height);
            banner->raise();
        }
        if (TourOverlay *overlay = m_window.m_tourOverlay) {
            overlay->setArea(area);
            overlay->raise();
        }
        if (m_window.m_welcome)
            m_window.m_welcome->raise();
    }

    QSize sizeHint() const override { return MainWindow::kMinimumContentSize; }
    QSize minimumSizeHint() const override { return MainWindow::kMinimumContentSize; }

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
    m_layers = new Layers(*this);
    m_layers->setMinimumSize(kMinimumContentSize);
    m_view = new MainWindowView(store, inventory, expertMode, dialogs, undoStack, m_layers);
    setCentralWidget(m_layers);
    m_layers->arrange();
}

MainWindow::~MainWindow() = default;

QSize MainWindow::windowSizeForContent(QSize content) const
{
    if (QWidget *bar = menuWidget(); bar && !bar->isHidden())
        content.rheight() += bar->sizeHint().height();
    return content;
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
    if (m_welcome)
        m_welcome->setVisible(m_welcomeShown);
    m_view->setVisible(!m_welcomeShown);
    if (m_welcomeShown && m_welcome)
        m_welcome->setFocus();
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
