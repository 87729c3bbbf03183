#pragma once
// The application object's controller: it creates the application-wide stores in their
// start-up order, the main window with the welcome screen over it and the secondary windows
// by identifier; it keeps the window title, runs the expert-mode switch, and routes every way
// of closing or replacing a project with unsaved changes through one question.

#include "app/Dialogs.h"
#include "app/StartTourAction.h"
#include "app/ExpertModeSetting.h"
#include "app/WiringModeSetting.h"
#include "app/WindowRegistry.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QMenuBar;
class QWidget;

namespace vm {

class InventoryStore;
class MainWindow;
class ProjectStore;
class TourManager;

// Posted (as AppController::showWelcomeViewRequested) to bring the welcome screen back.
inline constexpr const char *kShowWelcomeViewNotification = "VelmarindShowWelcomeView";
inline constexpr const char *kHasCompletedOnboardingKey = "hasCompletedOnboarding";

class AppController : public QObject
{
    Q_OBJECT

public:
    // Builds the menu bar for the main window (called once, from start()).
    using MenuBarBuilder = std::function<QMenuBar *(AppController &)>;
    // Builds the welcome screen shown over the main window; it calls dismissWelcome() when
    // the user leaves it.
    using WelcomeViewFactory = std::function<QWidget *(AppController &)>;
    // Looks for a newer version and calls the completion once with it, or with none.
    using UpdateCheck = std::function<void(std::function<void(std::optional<QString>)>)>;
    // Builds the banner for a newer version; onDismiss hides it for the rest of the run.
    using UpdateBannerFactory = std::function<QWidget *(const QString &version, std::function<void()> onDismiss)>;

    // With the real dialogs.
    explicit AppController(QObject *parent = nullptr);
    // With the given dialogs (not owned), e.g. a test's scripted answers.
    explicit AppController(Dialogs &dialogs, QObject *parent = nullptr);
    ~AppController() override;

    // ---- Parts attached from outside; set them before start() --------------------------------
    void setMenuBarBuilder(MenuBarBuilder builder) { m_menuBarBuilder = std::move(builder); }
    void setWelcomeViewFactory(WelcomeViewFactory factory) { m_welcomeFactory = std::move(factory); }
    void setUpdateCheck(UpdateCheck check, UpdateBannerFactory bannerFactory);
    // Delay between start() and the update check (4 s).
    void setUpdateCheckDelay(std::chrono::milliseconds delay) { m_updateCheckDelay = delay; }
    // The guided tour: start runs the tour (first launch, after the welcome screen),
    // end stops a running one at termination. Without them no tour starts or ends.
    void setTourHooks(std::function<void()> start, std::function<void()> end);
    // What ends the process once a quit is decided; QCoreApplication::exit(0) by default.
    void setQuitFunction(std::function<void()> quit) { m_quit = std::move(quit); }

    // Builds the main window with the welcome screen (when there is one) over its content,
    // registers and sizes it, shows it and schedules the update check. Call once.
    void start();

    // ---- What the windows, menus and the welcome screen use ------------------------------------
    ProjectStore &store() { return *m_store; }
    InventoryStore &inventoryStore() { return *m_inventory; }
    ExpertModeSetting &expertMode() { return m_expertMode; }
    // The wiring tab's mode; it outlives the tab, and the tour switches the tab through it.
    WiringModeSetting &wiringMode() { return m_wiringMode; }
    // The guided tour, created third at start-up; it lives as long as the controller.
    TourManager &tourManager() { return *m_tour; }
    // What "Start App Tour…" needs of it.
    TourControl tourControl();
    WindowRegistry &windows() { return m_windows; }
    Dialogs &dialogs() { return *m_dialogs; }
    // The main window's one undo stack, handed to its views; emptied whenever the project is
    // replaced, so no step writes one project's screens into another.
    QUndoStack &undoStack() { return m_undoStack; }
    MainWindow *mainWindow() const;

    // "Velmarind", or "Velmarind — Expert Mode Enabled".
    static QString mainWindowTitle(bool expertMode);
    // The confirmation's message.
    static const QString &expertModeWarning();

    // The Expert Mode switch: turning it on asks "Enable Expert Mode?" first, turning it off
    // takes effect at once. Returns the setting's value afterwards.
    bool requestExpertMode(bool on);

    bool isWelcomeShown() const { return m_welcomeShown; }
    // The welcome screen's dismiss action: the window becomes resizable and fills the
    // screen's available area, comes to the front, and the welcome layer goes away.
    void dismissWelcome();
    // The "VelmarindShowWelcomeView" receiver: a new project (no question) and the welcome
    // screen again.
    void showWelcomeAgain();

    // The one unsaved-changes check. Clean project: true. Otherwise asks "Save", "Don't Save",
    // "Cancel", naming what would drop the changes: "Save" writes (to the project's file, or
    // through the save panel) and answers whether the file was written; "Don't Save" answers
    // true; "Cancel" false. Call it before anything that drops the open project. No autosave
    // runs while it asks; after "Don't Save" none runs until the project is replaced, or kept
    // after all (a cancelled or failed open), when it resumes.
    bool confirmDiscardOrSave(UnsavedChangesAction action = UnsavedChangesAction::close);
    // Every quit: the close button, the Quit command, the session ending. Asks through
    // confirmDiscardOrSave once; on yes stops the autosave and ends the process, and the main
    // window then closes without asking again. Returns false when the quit was cancelled;
    // everything then stays as it was, and a later quit asks again.
    bool requestQuit();
    bool isQuitting() const { return m_quitting; }
    // The session is ending (logging out): the same question, asked before the session
    // manager ends the process. mayAsk is false when the session allows no question. Returns
    // false to ask the session manager to cancel the logout. An answer other than "Cancel"
    // holds until the project changes again, so the closing that follows asks nothing.
    bool answerSessionEnd(bool mayAsk);

    // Menu and welcome-screen actions, each asking confirmDiscardOrSave first where a project
    // would be dropped. They answer false when the user cancelled (Open Recent also when the file
    // failed). Over the welcome screen they end it as its own cards do: New always, the opens when
    // a project was opened.
    bool newProjectAction();
    bool openProjectAction();
    bool openRecentAction(const QString &path);
    // A project file named on the command line (a file manager's "Open With"): opened as Open…
    // opens it, with the same checks and alerts. It ends the welcome screen when it opens; a
    // file that fails leaves the welcome screen up behind the alert that says why.
    bool openFileAction(const QString &path);
    // "Save": to the project's file, else Save As, waiting for the write. True when written.
    bool saveAction();
    // The "Save" and "Save As…" commands: the file is written on a worker thread while the
    // window goes on; a failure shows the store's alert when the write is done.
    void startSaveAction();
    void startSaveAsAction();
    void addScreenAction();

    // Opens a secondary window by identifier; nullptr when none is registered under it.
    QWidget *openWindow(const QString &identifier);
    // Raises and activates the main window.
    void bringMainWindowToFront();


    // Runs on every termination once the main window exists.
    void finishTourOnTerminate();

signals:
    void welcomeShownChanged(bool shown);
    // "VelmarindShowWelcomeView"; nothing posts it yet, showWelcomeAgain receives it.
    void showWelcomeViewRequested();
    // Emitted just before the process is asked to end.
    void quitting();

private:
    void init();
    void configureMainWindow();
    void applyWindowTitle();
    void onProjectDidLoad();
    // The welcome screen stands over the started main window.
    bool isWelcomeUp() const;
    void runUpdateCheck();
    void updateBanner();
    void stopAutoSave();
    // After "Don't Save", when the open that was to replace the project did not happen.
    void keepProjectAfterAll();

    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs *m_dialogs = nullptr;
    // Created in start-up order: the project store first.
    std::unique_ptr<ProjectStore> m_store;
    std::unique_ptr<InventoryStore> m_inventory;
    std::unique_ptr<TourManager> m_tour;
    QUndoStack m_undoStack;
    ExpertModeSetting m_expertMode;
    WiringModeSetting m_wiringMode;
    WindowRegistry m_windows;
    QPointer<MainWindow> m_mainWindow;
    bool m_welcomeShown = true;
    bool m_started = false;
    bool m_quitting = false;
    // The user already answered the question for the project as it stands (session end).
    bool m_discardAnswered = false;
    // "Don't Save" stopped an autosave that was due; it resumes if the project stays.
    bool m_autoSaveHeld = false;

    MenuBarBuilder m_menuBarBuilder;
    WelcomeViewFactory m_welcomeFactory;
    UpdateCheck m_updateCheck;
    UpdateBannerFactory m_bannerFactory;
    std::chrono::milliseconds m_updateCheckDelay{4000};
    std::optional<QString> m_availableVersion;
    bool m_updateBannerDismissed = false;
    std::function<void()> m_quit;
    std::function<void()> m_tourStart;
    std::function<void()> m_tourEnd;
};

} // namespace vm
