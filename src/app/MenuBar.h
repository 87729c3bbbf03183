#pragma once
// The program's menu bar. Every menu command is built here, menu by menu in the bar's order;
// check marks and enabled states follow the stores' change signals (not the menus opening),
// so a shortcut obeys them as much as a click does.

#include "app/StartTourAction.h"

#include <QMenuBar>
#include <QString>

#include <functional>
#include <optional>

class QMenu;

namespace vm {

class AppController;
enum class PowerStandard;

// The power-standard picker's label of a standard ("USA / Canada — 120V · 20A · 208V 3φ", ...).
QString powerStandardMenuLabel(PowerStandard standard);

class MenuBar : public QMenuBar
{
    Q_OBJECT

public:
    // Services of subsystems that add their own commands once they exist.
    struct Services
    {
        // Without a tour there is no "Start App Tour…".
        std::optional<TourControl> tour;
    };

    explicit MenuBar(AppController &controller, Services services = {}, QWidget *parent = nullptr);

private:
    QMenu *buildFileMenu();
    QMenu *buildEditMenu();
    QMenu *buildViewMenu();
    QMenu *buildUnitsMenu();
    QMenu *buildProductsMenu();
    QMenu *buildExportMenu();
    QMenu *buildHelpMenu();
    void rebuildRecentMenu(QMenu *menu);
    // The Edit menu's inventory commands, from its action at index first on.
    void rebuildInventoryCommands(QMenu *menu, qsizetype first);
    // Adds the menu to the bar unless it has no commands yet.
    void addMenuIfNotEmpty(QMenu *menu);

    // Runs update now and on every emission of signal.
    template <typename Sender, typename Signal>
    void follow(Sender *sender, Signal signal, std::function<void()> update)
    {
        update();
        connect(sender, signal, this, std::move(update));
    }

    AppController &m_controller;
    Services m_services;
};

// The menu bar of the main window (the controller's menu-bar hook).
QMenuBar *buildMenuBar(AppController &controller);

} // namespace vm
