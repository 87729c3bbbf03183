#pragma once
// The main window: the main window view as its content, the welcome screen laid over it while
// it shows, and an optional banner along the top edge. Closing it never just closes it: the
// close request goes to the controller's quit path, and the window closes only on the way out.

#include <QMainWindow>
#include <QPointer>
#include <QSize>

#include <functional>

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

    // The layer over the content while the welcome screen shows; the window owns it.
    void setWelcomeView(QWidget *welcome);
    QWidget *welcomeView() const { return m_welcome; }
    // Shows the welcome layer (the content hidden beneath it) or the content.
    void setWelcomeShown(bool shown);
    bool isWelcomeShown() const { return m_welcomeShown; }

    // A banner along the top edge over the content; nullptr removes it. The window owns it.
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

private:
    class Layers;

    Layers *m_layers = nullptr;
    MainWindowView *m_view = nullptr;
    QPointer<QWidget> m_welcome;
    QPointer<QWidget> m_banner;
    TourOverlay *m_tourOverlay = nullptr;
    bool m_welcomeShown = false;
    std::function<bool()> m_closeHandler;
};

} // namespace vm
