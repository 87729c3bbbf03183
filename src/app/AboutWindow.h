#pragma once
// The "About Velmarind" window: the program's name, its version and what it is for.

#include <QString>

class QWidget;

namespace vm {

class WindowRegistry;

inline constexpr const char *kAboutWindowID = "about";

// The one-line description the window shows under the name.
QString aboutDescription();
// "Version " and the running application's version.
QString aboutVersionText();

// The window's content; every text is plain.
QWidget *makeAboutView();
// Registers the window under kAboutWindowID ("About Velmarind", sized to its content).
void registerAboutWindow(WindowRegistry &registry);

} // namespace vm
