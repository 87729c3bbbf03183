#include "app/MenuBar.h"

#include "app/AboutWindow.h"
#include "app/AppController.h"
#include "app/ExpertModeSetting.h"
#include "app/MainWindow.h"
#include "app/UiText.h"
#include "exports/ui/ExportCommands.h"
#include "help/feedback/FeedbackView.h"
#include "help/legal/LegalDocumentView.h"
#include "help/manual/UserManualView.h"
#include "inventory/InventoryStore.h"
#include "inventory/ui/InventoryCommands.h"
#include "inventory/ui/ProductsWindowView.h"
#include "model/PowerStandard.h"
#include "store/ProjectStore.h"
#include "store/RecentProjects.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QUndoStack>

#include <array>
#include <utility>

namespace vm {

namespace {

// The Command key of the original shortcuts is Ctrl here.
constexpr auto kCtrl = Qt::CTRL;
constexpr auto kCtrlShift = Qt::CTRL | Qt::SHIFT;

void setCommandShortcut(QAction *action, const QKeySequence &shortcut)
{
    action->setShortcut(shortcut);
    // The commands belong to the application, not to the window in front.
    action->setShortcutContext(Qt::ApplicationShortcut);
}

QAction *addCommand(QMenu *menu, const QString &text, const QKeySequence &shortcut = {})
{
    QAction *action = menu->addAction(text);
    if (!shortcut.isEmpty())
        setCommandShortcut(action, shortcut);
    return action;
}

// Separates two groups; never leads a menu or doubles up.
void addDivider(QMenu *menu)
{
    const QList<QAction *> actions = menu->actions();
    if (!actions.isEmpty() && !actions.last()->isSeparator())
        menu->addSeparator();
}

// The name of an inline picker: shown above its choices, not a command.
void addPickerLabel(QMenu *menu, const QString &text)
{
    menu->addAction(text)->setEnabled(false);
}

QAction *addChoice(QMenu *menu, QActionGroup *group, const QString &text)
{
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    group->addAction(action);
    return action;
}

} // namespace

QString powerStandardMenuLabel(PowerStandard standard)
{
    switch (standard) {
    case PowerStandard::usa:
        return QStringLiteral("USA / Canada — 120V · 20A · 208V 3φ");
    case PowerStandard::euroLight:
        return QStringLiteral("Europe 16A — 230V · 16A · 400V 3φ");
    case PowerStandard::euroHeavy:
        return QStringLiteral("Europe 32A — 230V · 32A · 400V 3φ");
    case PowerStandard::usa1P:
        return QStringLiteral("USA / Canada — 120V · 20A · 1φ");
    case PowerStandard::euroLight1P:
        return QStringLiteral("Europe 16A — 230V · 16A · 1φ");
    case PowerStandard::euroHeavy1P:
        return QStringLiteral("Europe 32A — 230V · 32A · 1φ");
    }
    return {};
}

MenuBar::MenuBar(AppController &controller, Services services, QWidget *parent)
    : QMenuBar(parent), m_controller(controller), m_services(std::move(services))
{
    registerAboutWindow(m_controller.windows());
    registerFeedbackWindow(m_controller.windows(), m_controller.store());
    registerManualWindow(m_controller.windows());
    registerLegalWindows(m_controller.windows());
    registerProductsWindow(m_controller.windows(), m_controller.store(), m_controller.inventoryStore(),
                           m_controller.dialogs());

    // The bar's order: File, Edit, View, the program's own menus (Units, Products, Export),
    // Help. A menu appears once it has a command. Each title has its own Alt+letter; Export
    // takes its x, as its E is Edit's.
    addMenuIfNotEmpty(buildFileMenu());
    addMenuIfNotEmpty(buildEditMenu());
    addMenuIfNotEmpty(buildViewMenu());
    addMenuIfNotEmpty(buildUnitsMenu());
    addMenuIfNotEmpty(buildProductsMenu());
    addMenuIfNotEmpty(buildExportMenu());
    addMenuIfNotEmpty(buildHelpMenu());
}

void MenuBar::addMenuIfNotEmpty(QMenu *menu)
{
    // A divider left at the end by a group that has no commands yet goes too.
    while (!menu->actions().isEmpty() && menu->actions().last()->isSeparator()) {
        QAction *divider = menu->actions().last();
        menu->removeAction(divider);
        delete divider;
    }
    if (menu->actions().isEmpty()) {
        delete menu;
        return;
    }
    addMenu(menu);
}

QMenu *MenuBar::buildFileMenu()
{
    auto *menu = new QMenu(QStringLiteral("&File"), this);

    QAction *newProject = addCommand(menu, QStringLiteral("New Project"), QKeySequence(kCtrl | Qt::Key_N));
    connect(newProject, &QAction::triggered, this, [this] { m_controller.newProjectAction(); });
    QAction *addScreen = addCommand(menu, QStringLiteral("Add Screen"), QKeySequence(kCtrlShift | Qt::Key_N));
    connect(addScreen, &QAction::triggered, this, [this] { m_controller.addScreenAction(); });

    addDivider(menu);
    QAction *save = addCommand(menu, QStringLiteral("Save"), QKeySequence(kCtrl | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { m_controller.startSaveAction(); });
    QAction *saveAs = addCommand(menu, QStringLiteral("Save As…"), QKeySequence(kCtrlShift | Qt::Key_S));
    connect(saveAs, &QAction::triggered, this, [this] { m_controller.startSaveAsAction(); });
    QAction *open = addCommand(menu, QStringLiteral("Open…"), QKeySequence(kCtrl | Qt::Key_O));
    connect(open, &QAction::triggered, this, [this] { m_controller.openProjectAction(); });

    addDivider(menu);
    QMenu *recent = menu->addMenu(QStringLiteral("Open Recent"));
    follow(&m_controller.store(), &ProjectStore::recentProjectsChanged, [this, recent] { rebuildRecentMenu(recent); });

    // Linux has no application menu: its Quit command ends the File menu.
    addDivider(menu);
    QAction *quit = addCommand(menu, QStringLiteral("Quit Velmarind"), QKeySequence(kCtrl | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [this] { m_controller.requestQuit(); });
    return menu;
}

QMenu *MenuBar::buildEditMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Edit"), this);
    // The stack keeps their texts ("Undo" and the step's name) and enabled states current.
    QUndoStack &stack = m_controller.undoStack();
    for (const auto &[action, shortcut] :
         {std::pair{stack.createUndoAction(menu, QStringLiteral("Undo")), QKeySequence(kCtrl | Qt::Key_Z)},
          std::pair{stack.createRedoAction(menu, QStringLiteral("Redo")), QKeySequence(kCtrlShift | Qt::Key_Z)}}) {
        setCommandShortcut(action, shortcut);
        menu->addAction(action);
    }

    // The inventory commands follow; they change with the inventories and the active one.
    InventoryStore &inventory = m_controller.inventoryStore();
    const qsizetype first = menu->actions().size();
    const auto rebuild = [this, menu, first] { rebuildInventoryCommands(menu, first); };
    connect(&inventory, &InventoryStore::inventoriesChanged, this, rebuild);
    connect(&inventory, &InventoryStore::activeClientIDChanged, this, rebuild);
    // A store that has not read its folder yet (it waits for the window's first frame)
    // announces its inventories when it does.
    if (inventory.hasStarted())
        rebuild();
    return menu;
}

void MenuBar::rebuildInventoryCommands(QMenu *menu, qsizetype first)
{
    // The action being triggered may be among these (a choice of the picker), so they and
    // their group go later, not now.
    const QList<QAction *> old = menu->actions().mid(first);
    for (QAction *action : old) {
        menu->removeAction(action);
        if (action->parent() == menu)
            action->deleteLater();
    }
    for (QActionGroup *group : menu->findChildren<QActionGroup *>(QString(), Qt::FindDirectChildrenOnly))
        group->deleteLater();

    InventoryStore &store = m_controller.inventoryStore();
    const QString active = store.activeClientID();
    addDivider(menu);
    addPickerLabel(menu, QStringLiteral("Inventory"));
    auto *choices = new QActionGroup(menu);
    const auto addInventoryChoice = [&](const QString &text, const QString &id) {
        QAction *choice = addChoice(menu, choices, text);
        choice->setChecked(id == active);
        connect(choice, &QAction::triggered, this, [this, id] { m_controller.inventoryStore().setActiveClientID(id); });
    };
    addInventoryChoice(QStringLiteral("None"), QString());
    for (const ClientInventory &inventory : store.inventories())
        addInventoryChoice(menuSafeText(inventoryListText(inventory)), inventory.id);

    addDivider(menu);
    QAction *import = addCommand(menu, QStringLiteral("Import Inventory CSV…"));
    connect(import, &QAction::triggered, this,
            [this] { presentImportPanel(m_controller.inventoryStore(), m_controller.dialogs()); });
    if (!active.isEmpty()) {
        QAction *edit = addCommand(menu, QString::fromUtf8("Edit “") + menuSafeText(active)
                                             + QString::fromUtf8("” Inventory…"));
        connect(edit, &QAction::triggered, this,
                [this, active] { openInventoryFile(m_controller.inventoryStore(), active); });
        QAction *reveal = addCommand(menu, QStringLiteral("Show in File Manager"));
        connect(reveal, &QAction::triggered, this,
                [this, active] { revealInventoryFile(m_controller.inventoryStore(), m_controller.dialogs(), active); });
    }
    QAction *reload = addCommand(menu, QStringLiteral("Reload Inventories"));
    connect(reload, &QAction::triggered, this, [this] { m_controller.inventoryStore().reloadInBackground(); });
}

void MenuBar::rebuildRecentMenu(QMenu *menu)
{
    // The action being triggered may be among these (Clear Recents, an opened file moving to
    // the front), so they go later, not now.
    for (QAction *action : menu->actions()) {
        menu->removeAction(action);
        if (action->parent() == menu)
            action->deleteLater();
    }

    RecentProjects &recents = m_controller.store().recentProjects();
    const QStringList paths = recents.urls();
    if (paths.isEmpty()) {
        menu->addAction(QStringLiteral("No Recent Projects"))->setEnabled(false);
        return;
    }
    for (const QString &path : paths) {
        QAction *entry = menu->addAction(menuSafeText(RecentProjects::menuTitle(path)));
        connect(entry, &QAction::triggered, this, [this, path] { m_controller.openRecentAction(path); });
    }
    menu->addSeparator();
    QAction *clear = menu->addAction(QStringLiteral("Clear Recents"));
    connect(clear, &QAction::triggered, this, [this] { m_controller.store().recentProjects().clear(); });
}

QMenu *MenuBar::buildViewMenu()
{
    auto *menu = new QMenu(QStringLiteral("&View"), this);

    addDivider(menu);
    QAction *expert = addCommand(menu, QStringLiteral("Expert Mode"), QKeySequence(kCtrlShift | Qt::Key_E));
    expert->setCheckable(true);
    ExpertModeSetting &setting = m_controller.expertMode();
    // Turning it on only asks; the check mark shows the setting, also after "Cancel".
    connect(expert, &QAction::triggered, this,
            [this, expert](bool checked) { expert->setChecked(m_controller.requestExpertMode(checked)); });
    follow(&setting, &ExpertModeSetting::changed, [expert, &setting] { expert->setChecked(setting.isOn()); });
    return menu;
}

QMenu *MenuBar::buildUnitsMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Units"), this);
    ProjectStore &store = m_controller.store();

    addPickerLabel(menu, QStringLiteral("Measurement Units"));
    auto *units = new QActionGroup(menu);
    QAction *imperial = addChoice(menu, units, QStringLiteral("Imperial (ft, lbs, in)"));
    QAction *metric = addChoice(menu, units, QStringLiteral("Metric (m, kg, mm)"));
    const auto showUnits = [imperial, metric, &store] {
        imperial->setChecked(!store.useMetric());
        metric->setChecked(store.useMetric());
    };
    // The store writes "useMetric" itself.
    for (const auto &[action, value] : {std::pair{imperial, false}, std::pair{metric, true}})
        connect(action, &QAction::triggered, this, [&store, value, showUnits] {
            store.setUseMetric(value);
            showUnits();
        });
    follow(&store, &ProjectStore::useMetricChanged, showUnits);

    addDivider(menu);
    addPickerLabel(menu, QStringLiteral("Power Standard"));
    auto *standards = new QActionGroup(menu);
    std::array<std::pair<QAction *, PowerStandard>, EnumCases<PowerStandard>::values.size()> choices{};
    std::size_t index = 0;
    const auto addStandards = [&](bool threePhase) {
        for (PowerStandard standard : EnumCases<PowerStandard>::values) {
            if (isThreePhase(standard) == threePhase)
                choices[index++] = {addChoice(menu, standards, powerStandardMenuLabel(standard)), standard};
        }
    };
    // The two group headers are labels: choosing one cannot change the standard.
    addPickerLabel(menu, QStringLiteral("— 3-Phase —"));
    addStandards(true);
    addDivider(menu);
    addPickerLabel(menu, QStringLiteral("— Single-Phase —"));
    addStandards(false);

    const auto showStandard = [choices, &store] {
        for (const auto &[action, standard] : choices)
            action->setChecked(store.powerStandard() == standard);
    };
    for (const auto &[action, standard] : choices)
        connect(action, &QAction::triggered, this, [&store, standard = standard, showStandard] {
            store.setPowerStandard(standard);
            showStandard();
        });
    follow(&store, &ProjectStore::powerStandardChanged, showStandard);
    return menu;
}

QMenu *MenuBar::buildExportMenu()
{
    auto *menu = new QMenu(QStringLiteral("E&xport"), this);
    ProjectStore &store = m_controller.store();

    // The gear list leads, on while the list has lines; the design exports follow below a
    // divider, each on while a screen has panels.
    QAction *csv = addCommand(menu, QStringLiteral("Export Gear List CSV…"));
    connect(csv, &QAction::triggered, this, [this] {
        exportGearListCSV({m_controller.store(), m_controller.dialogs()}, m_controller.inventoryStore());
    });
    // Whether the list has lines takes the whole gear list: it is worked out as the menu opens,
    // not on every change of the project (seconds each on the largest screens).
    const auto showGearList = [csv, &store] { csv->setEnabled(!store.gearListItems().empty()); };
    showGearList();
    connect(menu, &QMenu::aboutToShow, csv, showGearList);
    addDivider(menu);
    QAction *svg = addCommand(menu, QStringLiteral("Export SVG for Illustrator…"));
    connect(svg, &QAction::triggered, this, [this] { exportSVGFiles({m_controller.store(), m_controller.dialogs()}); });
    QAction *jsx = addCommand(menu, QStringLiteral("Export JSX for After Effects…"));
    connect(jsx, &QAction::triggered, this,
            [this] { exportAfterEffectsJSX({m_controller.store(), m_controller.dialogs()}); });
    QAction *arena = addCommand(menu, QStringLiteral("Export Resolume Arena Output…"));
    connect(arena, &QAction::triggered, this,
            [this] { exportArenaOutput({m_controller.store(), m_controller.dialogs()}); });
    follow(&store, &ProjectStore::wallsChanged, [svg, jsx, arena, &store] {
        for (QAction *action : {svg, jsx, arena})
            action->setEnabled(!store.activeWalls().empty());
    });
    return menu;
}

QMenu *MenuBar::buildProductsMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Products"), this);
    QAction *manage = addCommand(menu, QStringLiteral("Manage Products…"));
    connect(manage, &QAction::triggered, this,
            [this] { m_controller.openWindow(QString::fromLatin1(kProductsWindowID)); });
    return menu;
}

QMenu *MenuBar::buildHelpMenu()
{
    auto *menu = new QMenu(QStringLiteral("&Help"), this);
    const auto addWindowCommand = [this, menu](const QString &text, const char *windowID, const QKeySequence &shortcut) {
        QAction *action = addCommand(menu, text, shortcut);
        connect(action, &QAction::triggered, this,
                [this, windowID] { m_controller.openWindow(QString::fromLatin1(windowID)); });
    };

    addWindowCommand(QStringLiteral("Velmarind Help"), kManualWindowID, QKeySequence(kCtrl | Qt::Key_Slash));
    addDivider(menu);
    if (m_services.tour) {
        QAction *tour = addCommand(menu, QStringLiteral("Start App Tour…"));
        connect(tour, &QAction::triggered, this, [this] { startTourAction(m_controller, *m_services.tour); });
    }

    addDivider(menu);
    addWindowCommand(QStringLiteral("Send Feedback…"), kFeedbackWindowID, {});
    addDivider(menu);
    addWindowCommand(QStringLiteral("Terms of Service"), kTermsWindowID, {});
    addWindowCommand(QStringLiteral("Privacy Policy"), kPrivacyWindowID, {});

    // Linux has no application menu: "About Velmarind" ends the Help menu.
    addDivider(menu);
    QAction *about = addCommand(menu, QStringLiteral("About Velmarind"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { m_controller.openWindow(QString::fromLatin1(kAboutWindowID)); });
    return menu;
}

QMenuBar *buildMenuBar(AppController &controller)
{
    return new MenuBar(controller, {.tour = controller.tourControl()});
}

} // namespace vm
