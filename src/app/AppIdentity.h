#pragma once
// The application's name, maker and identifier, as the settings, the window titles and the
// update check see them.

#include <QString>

namespace vm {

inline constexpr const char *kOrganizationName = "Velmarind";
inline constexpr const char *kApplicationName = "Velmarind";
// The identifier the update check insists on.
inline constexpr const char *kBundleIdentifier = "com.velmarind.mac";

// Organisation, application name and version (VELMARIND_VERSION) of the running process.
void applyApplicationIdentity();

// The identifier of this build: kBundleIdentifier.
QString bundleIdentifier();

// The build number of this build (VELMARIND_BUILD_NUMBER), shown after the version.
QString buildNumber();

} // namespace vm
