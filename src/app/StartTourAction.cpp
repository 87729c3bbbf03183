#include "app/StartTourAction.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "store/ProjectStore.h"

#include <QSettings>
#include <QTimer>

namespace vm {

bool startTourAction(AppController &controller, const TourControl &tour)
{
    ProjectStore &store = controller.store();
    // The tour replaces the project; unsaved work that could not be written stays open. A save
    // in flight decides first whether anything is unsaved (and which file the project has).
    store.finishSaveInFlight();
    if (store.isDirty() && !controller.saveAction())
        return false;

    store.newProject();

    if (tour.isActive && tour.isActive()) {
        if (tour.end)
            tour.end();
        QSettings().setValue(QString::fromLatin1(kHasCompletedOnboardingKey), true);
    }

    if (tour.start)
        QTimer::singleShot(kTourStartDelayMs, &controller, tour.start);
    return true;
}

} // namespace vm
