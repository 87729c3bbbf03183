#pragma once
// This build's addresses of the outside services, and the one rule every address we request
// passes before any traffic.

#include <QString>
#include <QUrl>

#include <optional>

namespace vm {

// The update lookup service (queried with "bundleId=<identifier>&country=us") and the product
// page "Open App Store" opens.
inline constexpr const char *kUpdateLookupAddress = "https://updates.velmarind.app/lookup";
inline constexpr const char *kAppStorePageAddress = "https://velmarind.app/download";
// The hosted form service that takes feedback; the last path segment names our form there.
inline constexpr const char *kFeedbackFormAddress = "https://forms.velmarind.app/f/velmarind-feedback";

// The address as a URL when it may be requested: absolute with a host, over https; plain http
// only to a loopback host and only when allowLoopbackHttp (tests run their own server).
std::optional<QUrl> checkedServiceAddress(const QString &text, bool allowLoopbackHttp);

} // namespace vm
