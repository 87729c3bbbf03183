#pragma once
// Attaches the welcome screen and the update check with its banner to the application controller.

#include "app/UpdateChecker.h"

namespace vm {

class AppController;

// The welcome screen asks the controller's unsaved-changes check before it replaces the project
// and leaves through the controller's dismissWelcome; the update check uses the config's
// addresses and its banner opens the config's product page. Call before controller.start().
void attachWelcomeScreenAndUpdateCheck(AppController &controller,
                                       const UpdateCheckConfig &config = defaultUpdateCheckConfig());

} // namespace vm
