#include "app/StartTourAction.h"

#include "app/AppController.h"
#include "app/MainWindow.h"
#include "store/ProjectStore.h"

#include <QSettings>
#include <QTimer>

namespace vm {

bool startTourAction(AppController &controller, const TourControl &tour)
{
    // The tour replaces the project: unsaved work is asked about as before any other replacement,
    // and what is neither saved nor given up stays open.
    if (!controller.confirmDiscardOrSave(UnsavedChangesAction::startTour))
        return false;

    ProjectStore &store = controller.store();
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
