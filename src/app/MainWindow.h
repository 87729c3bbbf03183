#pragma once
// The main window: the main window view as its content, the welcome screen laid over it while
// it shows, and an optional banner along the top edge. Closing it never just closes it: the
// close request goes to the controller's quit path, and the window closes only on the way out.
// The window, frame included, never opens or stays larger than its screen's available area;
// on a screen smaller than the content's minimum the content scrolls inside it.

#include <QMainWindow>
#include <QMargins>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include <functional>

class QScrollArea;
class QUndoStack;

namespace vm {

class Dialogs;
class ExpertModeSetting;
class InventoryStore;
class MainWindowView;
class ProjectStore;
class TourFrameStore;
class TourManager;
class TourOverlay;

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The content area's size while the welcome screen shows (and its minimum afterwards).
    static constexpr QSize kWelcomeContentSize{1100, 700};
    static constexpr QSize kMinimumContentSize{1100, 700};

    MainWindow(ProjectStore &store, InventoryStore &inventory, ExpertModeSetting &expertMode, Dialogs &dialogs,
               QUndoStack &undoStack, QWidget *parent = nullptr);
    ~MainWindow() override;

    MainWindowView &view() { return *m_view; }

    // The window size whose content area (below an in-window menu bar) is content.
    QSize windowSizeForContent(QSize content) const;

    // While the welcome screen shows: fixed at the welcome size (or the screen's available
    // area, when that is smaller), centred on the screen.
    void useWelcomeSize();
    // Afterwards: resizable, its frame filling the screen's available area.
    void fillScreen();
    // The screen's available area (the primary screen's while the window has none); empty
    // without any screen.
    QRect availableArea() const;
    // The largest window size whose frame fits the available area.
    QSize largestSize() const;
    // Scrolls the content when the window is smaller than the content's minimum.
    QScrollArea *contentScroller() const { return m_scroller; }

    // The layer over the content while the welcome screen shows; the window owns it.
    void setWelcomeView(QWidget *welcome);
    QWidget *welcomeView() const { return m_welcome; }
    // Shows the welcome layer (the content hidden beneath it) or the content.
    void setWelcomeShown(bool shown);
    bool isWelcomeShown() const { return m_welcomeShown; }

    // A banner in a row of its own above the content (which moves down to make room); nullptr
    // removes it. The window owns it.
    void setBanner(QWidget *banner);
    QWidget *banner() const { return m_banner; }

    // The guided tour: its anchors under the content report to frames, its overlay lies over
    // the content while it runs, and the content follows its requests. Call once.
    void attachTour(TourManager &tour, TourFrameStore &frames);
    TourOverlay *tourOverlay() const { return m_tourOverlay; }

    // Every request to close the window goes here; the window closes only when it answers
    // true (the program is quitting).
    void setCloseRequestHandler(std::function<bool()> handler) { m_closeHandler = std::move(handler); }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    class Layers;

    QMargins frameMargins() const;
    // Size limits from the available area: fixed while welcoming, else a minimum no larger
    // than the area.
    void applySizeLimits();
    // Limits again, and the frame shrunk and moved back inside the area when it sticks out: run
    // when the frame becomes known and when the screen or its area changes.
    void keepOnScreen();
    void followScreen();

    Layers *m_layers = nullptr;
    QScrollArea *m_scroller = nullptr;
    bool m_welcomeSizing = false;
    QMargins m_knownMargins;
    QMetaObject::Connection m_screenArea;
    bool m_keepQueued = false;
    MainWindowView *m_view = nullptr;
    QPointer<QWidget> m_welcome;
    QPointer<QWidget> m_banner;
    TourOverlay *m_tourOverlay = nullptr;
    bool m_welcomeShown = false;
    std::function<bool()> m_closeHandler;
};

} // namespace vm
