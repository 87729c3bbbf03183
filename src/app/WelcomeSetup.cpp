/*
 * Hands the controller a factory for the welcome view and, when the lookup address can be formed,
 * a pair of callbacks that run the update check and build its banner.
 */
#include "app/WelcomeSetup.h"

#include "app/AppController.h"
#include "app/UpdateAvailableBanner.h"
#include "app/WelcomeView.h"

#include <QPointer>

namespace vm {

void attachWelcomeScreenAndUpdateCheck(AppController &controller, const UpdateCheckConfig &config)
{
    controller.setWelcomeViewFactory([](AppController &c) -> QWidget * {
        return new WelcomeView(
            c.store(), [&c] { c.dismissWelcome(); }, [&c](UnsavedChangesAction action) { return c.confirmDiscardOrSave(action); });
    });

    // A build without a lookup address has no update check at all.
    if (!lookupURL(config))
        return;
    // The controller owns the checker as its parent; the guarded pointer lets the callback below
    // still complete, with no version, once the checker has been destroyed.
    QPointer<UpdateChecker> checker = new UpdateChecker(config, {}, &controller);
    const std::optional<QUrl> page = appStorePageURL(config);
    controller.setUpdateCheck(
        [checker](UpdateChecker::Completion completion) {
            if (checker)
                checker->checkForAppUpdate(std::move(completion));
            else
                completion(std::nullopt);
        },
        [page](const QString &version, std::function<void()> onDismiss) -> QWidget * {
            return new UpdateAvailableBanner(version, page, std::move(onDismiss));
        });
}

} // namespace vm
