#include "app/AppController.h"

#include "app/FirstFrameExit.h"
#include "app/FontConfigWarmUp.h"
#include "app/MainWindow.h"
#include "app/widgets/BusyCursor.h"
#include "help/tour/TourFrameStore.h"
#include "help/tour/TourManager.h"
#include "inventory/InventoryStore.h"
#include "store/ProjectStore.h"
#include "wiring/router/WiringAutoRouter.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QFileInfo>
#include <QScreen>
#include <QSessionManager>
#include <QSettings>
#include <QTimer>

#include <utility>

namespace vm {

AppController::AppController(QObject *parent) : QObject(parent)
{
    m_ownDialogs = std::make_unique<WidgetDialogs>();
    m_dialogs = m_ownDialogs.get();
    init();
}

AppController::AppController(Dialogs &dialogs, QObject *parent) : QObject(parent), m_dialogs(&dialogs)
{
    init();
}

AppController::~AppController()
{
    // The dialogs may outlive the store they ask for the project's folder.
    m_dialogs->setProjectFolderSource({});
    // The window refers to the store; it goes first.
    delete m_mainWindow.data();
    if (m_store)
        m_store->setFilePanels(nullptr);
}

void AppController::init()
{
    // The application-wide stores, in their start-up order.
    m_store = std::make_unique<ProjectStore>();
    m_store->setSignalRouter(&WiringAutoRouter::autoRouteSignal);
    m_store->setPowerRouter(&WiringAutoRouter::autoRoutePowerSized);
    m_store->setFilePanels(m_dialogs);
    // File panels start beside the project's file.
    m_dialogs->setProjectFolderSource([store = m_store.get()] {
        const std::optional<QString> &file = store->currentProjectURL();
        return file ? QFileInfo(*file).absolutePath() : QString();
    });
    connect(m_store.get(), &ProjectStore::alertRequested, this,
            [this](const QString &title, const QString &text, const QString &details) {
                m_dialogs->warn(title, text, details);
            });
    // An answer given at the session's end covers the project as it was then, no later edit.
    connect(m_store.get(), &ProjectStore::changed, this, [this] { m_discardAnswered = false; });
    connect(m_store.get(), &ProjectStore::projectDidLoad, this, &AppController::onProjectDidLoad);
    connect(m_store.get(), &ProjectStore::projectReplaced, &m_undoStack, &QUndoStack::clear);
    // GENERIC.csv written afresh and the inventories read on a worker thread once the window has
    // shown (start()), or at their first use if that comes sooner.
    m_inventory = std::make_unique<InventoryStore>(InventoryStore::defaultInventoriesFolder(),
                                                   InventoryStore::StartUp::deferred);
    m_tour = std::make_unique<TourManager>(m_wiringMode);
    setTourHooks([this] { m_tour->start(); }, [this] { m_tour->end(); });
    connect(&m_expertMode, &ExpertModeSetting::changed, this, &AppController::applyWindowTitle);
    connect(this, &AppController::showWelcomeViewRequested, this, &AppController::showWelcomeAgain);

    // Once decided, the process ends: exit() leaves every event loop without first asking the
    // windows to close (quit() would, and a window that refuses would keep the program running).
    m_quit = [] { QCoreApplication::exit(0); };
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // The main window never closes by itself, so the last-window rule is ours (requestQuit).
        app->setQuitOnLastWindowClosed(false);
        connect(app, &QCoreApplication::aboutToQuit, this, &AppController::finishTourOnTerminate);
        // Logging out asks the same question as quitting. The session manager ends the process
        // afterwards (its quit closes the main window, which then asks nothing more).
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            m_store->endOpenEntries();
            m_store->finishSaveInFlight();
            const bool mayAsk = m_store->isDirty() && manager.allowsInteraction();
            const bool proceed = answerSessionEnd(mayAsk);
            if (mayAsk)
                manager.release();
            if (!proceed)
                manager.cancel();
        });
    }
}

void AppController::setUpdateCheck(UpdateCheck check, UpdateBannerFactory bannerFactory)
{
    m_updateCheck = std::move(check);
    m_bannerFactory = std::move(bannerFactory);
}

void AppController::setTourHooks(std::function<void()> start, std::function<void()> end)
{
    m_tourStart = std::move(start);
    m_tourEnd = std::move(end);
}

TourControl AppController::tourControl()
{
    return {[this] { return m_tour->isActive(); }, [this] { m_tour->end(); }, [this] { m_tour->start(); }};
}

MainWindow *AppController::mainWindow() const
{
    return m_mainWindow.data();
}

QString AppController::mainWindowTitle(bool expertMode)
{
    return expertMode ? QString::fromUtf8("Velmarind \u2014 Expert Mode Enabled") : QStringLiteral("Velmarind");
}

const QString &AppController::expertModeWarning()
{
    static const QString text = QString::fromUtf8(
        "Expert Mode removes safety limits enforced by Velmarind and should only be used by experienced "
        "operators who understand the risks.\n\nWhen enabled:\n"
        "\u2022 Panel pixel budgets per port are no longer enforced \u2014 exceeding processor limits can cause "
        "signal drops or display artifacts\n"
        "\u2022 Power circuit watt limits are bypassed \u2014 overloading circuits is a fire and equipment hazard\n"
        "\u2022 Canvas resolution overrides become available, allowing non-standard output configurations\n\n"
        "Velmarind is not responsible for equipment damage, signal failure, or safety incidents resulting from "
        "use of Expert Mode.\n\nAre you sure you want to continue?");
    return text;
}

// ---- Start-up and the main window -------------------------------------------------------------

void AppController::start()
{
    if (m_started)
        return;
    m_started = true;

    m_mainWindow = new MainWindow(*m_store, *m_inventory, m_expertMode, *m_dialogs, m_undoStack);
    m_windows.setAnchorWindow(m_mainWindow);
    if (m_ownDialogs)
        static_cast<WidgetDialogs *>(m_ownDialogs.get())->setParentWidget(m_mainWindow);
    if (m_menuBarBuilder) {
        if (QMenuBar *bar = m_menuBarBuilder(*this))
            m_mainWindow->setMenuBar(bar);
    }
    // From here on the window measures text; fontconfig's configuration may still be being read
    // ahead on another thread (see main).
    FontConfigWarmUp::ensureRead();
    QWidget *welcome = m_welcomeFactory ? m_welcomeFactory(*this) : nullptr;
    m_mainWindow->setWelcomeView(welcome);
    m_welcomeShown = welcome != nullptr;
    m_mainWindow->setWelcomeShown(m_welcomeShown);
    m_mainWindow->setCloseRequestHandler([this] { return requestQuit(); });
    m_mainWindow->attachTour(*m_tour, TourFrameStore::shared());

    configureMainWindow();
    afterFirstFrame(m_mainWindow, [this] { m_inventory->startInBackground(); });
    m_mainWindow->show();
    if (!m_welcomeShown)
        bringMainWindowToFront();

    if (m_updateCheck)
        QTimer::singleShot(m_updateCheckDelay, this, &AppController::runUpdateCheck);
}

void AppController::configureMainWindow()
{
    applyWindowTitle();
    if (m_welcomeShown) {
        // Fixed size, centred on the screen's available area, while the welcome screen shows.
        m_mainWindow->useWelcomeSize();
    } else {
        m_mainWindow->fillScreen();
    }
}

void AppController::applyWindowTitle()
{
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(mainWindowTitle(m_expertMode.isOn()));
}

void AppController::bringMainWindowToFront()
{
    if (!m_mainWindow)
        return;
    if (m_mainWindow->isMinimized())
        m_mainWindow->showNormal();
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

void AppController::dismissWelcome()
{
    if (m_mainWindow) {
        m_mainWindow->fillScreen();
        bringMainWindowToFront();
    }
    const bool wasShown = m_welcomeShown;
    m_welcomeShown = false;
    if (m_mainWindow)
        m_mainWindow->setWelcomeShown(false);
    if (wasShown)
        emit welcomeShownChanged(false);
    updateBanner();

    // The first time someone leaves the welcome screen without a document, the tour starts.
    const bool onboarded = QSettings().value(QLatin1String(kHasCompletedOnboardingKey), false).toBool();
    if (wasShown && m_tourStart && !onboarded && !m_store->currentProjectURL())
        QTimer::singleShot(500, this, [this] { m_tourStart(); });
}

void AppController::showWelcomeAgain()
{
    // It drops the open project, so unsaved changes are asked about first.
    if (!confirmDiscardOrSave(UnsavedChangesAction::newProject))
        return;
    m_store->newProject();
    if (!m_mainWindow || !m_mainWindow->welcomeView())
        return;
    m_welcomeShown = true;
    m_mainWindow->setWelcomeShown(true);
    emit welcomeShownChanged(true);
    updateBanner();
}

bool AppController::isWelcomeUp() const
{
    return m_mainWindow && m_welcomeShown;
}

void AppController::onProjectDidLoad()
{
    bringMainWindowToFront();
}

// ---- Expert mode --------------------------------------------------------------------------------

bool AppController::requestExpertMode(bool on)
{
    if (!on) {
        m_expertMode.setOn(false);
        return false;
    }
    if (m_expertMode.isOn())
        return true;
    if (m_dialogs->confirm(QStringLiteral("Enable Expert Mode?"), expertModeWarning(),
                           QStringLiteral("Enable Expert Mode")))
        m_expertMode.setOn(true);
    return m_expertMode.isOn();
}

// ---- Unsaved changes, quitting --------------------------------------------------------------------

bool AppController::confirmDiscardOrSave(UnsavedChangesAction action)
{
    // A field's open entry ends first, as Return ends it: what is unsaved, and what "Save"
    // writes, is what the fields hold then.
    m_store->endOpenEntries();
    // A save in flight decides whether anything is unsaved (and a failed one shows its alert).
    m_store->finishSaveInFlight();
    m_autoSaveHeld = false;
    if (!m_store->isDirty() || m_discardAnswered)
        return true;
    // The autosave waits while the question, and after "Don't Save" the panel and the read that
    // replace the project, are up: it would write the very changes the answer drops.
    const bool autoSaveDue = m_store->isAutoSaveScheduled();
    m_store->stopAutoSave();
    bool proceed = false;
    switch (m_dialogs->askSaveChanges(m_store->projectName(), action)) {
    case SaveChangesAnswer::save:
        // A cancelled panel or a failed write (the store shows its alert) keeps the project.
        proceed = saveAction();
        break;
    case SaveChangesAnswer::dontSave:
        m_autoSaveHeld = autoSaveDue;
        return true;
    case SaveChangesAnswer::cancel:
        break;
    }
    if (!proceed && autoSaveDue && m_store->isDirty())
        m_store->scheduleAutoSave();
    return proceed;
}

void AppController::keepProjectAfterAll()
{
    // "Don't Save" answered what replacing the project would drop; nothing replaced it, so the
    // project goes on as it was, dirty, and is autosaved again.
    if (std::exchange(m_autoSaveHeld, false) && m_store->isDirty())
        m_store->scheduleAutoSave();
}

bool AppController::requestQuit()
{
    // A quit already decided (the windows closing on the way out) asks nothing more.
    if (m_quitting)
        return true;
    if (!confirmDiscardOrSave())
        return false;
    m_quitting = true;
    stopAutoSave();
    emit quitting();
    if (m_quit)
        m_quit();
    return true;
}

bool AppController::answerSessionEnd(bool mayAsk)
{
    m_store->endOpenEntries();
    m_store->finishSaveInFlight();
    if (m_quitting || !m_store->isDirty())
        return true;
    // Without a question the session ends as the user asked it to; the project's last
    // autosave is what remains.
    if (!mayAsk)
        return true;
    if (!confirmDiscardOrSave())
        return false;
    // "Save" left the project clean; "Don't Save" must not be asked again, nor autosaved.
    if (m_store->isDirty()) {
        m_discardAnswered = true;
        stopAutoSave();
    }
    return true;
}

void AppController::stopAutoSave()
{
    m_store->stopAutoSave();
}

void AppController::finishTourOnTerminate()
{
    if (!m_mainWindow || !m_tourEnd)
        return;
    m_tourEnd();
    QSettings().setValue(QLatin1String(kHasCompletedOnboardingKey), true);
}

// ---- Actions ------------------------------------------------------------------------------------

bool AppController::newProjectAction()
{
    if (!confirmDiscardOrSave(UnsavedChangesAction::newProject))
        return false;
    m_store->newProject();
    if (isWelcomeUp())
        dismissWelcome();
    else
        bringMainWindowToFront();
    return true;
}

bool AppController::openProjectAction()
{
    if (!confirmDiscardOrSave(UnsavedChangesAction::openProject))
        return false;
    bool opened = false;
    {
        const BusyCursor busy;
        opened = m_store->openProjectPanel();
    }
    if (!opened)
        keepProjectAfterAll();
    // A project opened from the menu over the welcome screen is shown, as the screen's own card
    // shows it; a cancelled panel or a file that fails leaves the welcome screen up.
    if (opened && isWelcomeUp())
        dismissWelcome();
    return true;
}

bool AppController::openRecentAction(const QString &path)
{
    if (!confirmDiscardOrSave(UnsavedChangesAction::openProject))
        return false;
    bool opened = false;
    {
        const BusyCursor busy;
        opened = m_store->openProject(path);
    }
    if (!opened)
        keepProjectAfterAll();
    if (opened && isWelcomeUp())
        dismissWelcome();
    return opened;
}

bool AppController::openFileAction(const QString &path)
{
    return openRecentAction(path);
}

bool AppController::saveAction()
{
    // A Save As still being written decides the project's file: without it the panel would ask again.
    m_store->finishSaveInFlight();
    if (const auto &url = m_store->currentProjectURL())
        return m_store->saveProject(*url);
    return m_store->saveProjectAs();
}

void AppController::startSaveAction()
{
    // A Save As still being written decides the project's file: without it the panel would ask again.
    m_store->finishSaveInFlight();
    if (const auto &url = m_store->currentProjectURL())
        m_store->startSaveProject(*url);
    else
        m_store->startSaveProjectAs();
}

void AppController::startSaveAsAction()
{
    m_store->startSaveProjectAs();
}

void AppController::addScreenAction()
{
    m_store->addWall();
}

QWidget *AppController::openWindow(const QString &identifier)
{
    return m_windows.open(identifier);
}

// ---- Update check -----------------------------------------------------------------------------------

void AppController::runUpdateCheck()
{
    if (!m_updateCheck)
        return;
    QPointer<AppController> self(this);
    m_updateCheck([self](std::optional<QString> version) {
        if (!self)
            return;
        self->m_availableVersion = std::move(version);
        self->updateBanner();
    });
}

void AppController::updateBanner()
{
    if (!m_mainWindow)
        return;
    const bool show = m_availableVersion && !m_availableVersion->isEmpty() && !m_updateBannerDismissed
        && !m_welcomeShown && m_bannerFactory;
    if (!show) {
        m_mainWindow->setBanner(nullptr);
        return;
    }
    if (m_mainWindow->banner())
        return;
    m_mainWindow->setBanner(m_bannerFactory(*m_availableVersion, [this] {
        m_updateBannerDismissed = true;
        updateBanner();
    }));
}

} // namespace vm
