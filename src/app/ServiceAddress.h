#pragma once
// This build's addresses of the outside services, and the one rule every address we request
// passes before any traffic.

#include <QString>
#include <QUrl>

#include <optional>

namespace vm {

// The addresses are settings of the build (VELMARIND_UPDATE_LOOKUP_URL, VELMARIND_PRODUCT_PAGE_URL,
// VELMARIND_FEEDBACK_URL), empty unless a packager sets them: an empty address means that service
// is not in this build and nothing is ever requested for it.

// The update lookup service, queried with "bundleId=<identifier>&country=us".
QString updateLookupAddress();
// The product page the update banner's "Open Download Page" opens.
QString productPageAddress();
// The hosted form service that takes feedback.
QString feedbackFormAddress();

// The address as a URL when it may be requested: absolute with a host, over https; plain http
// only to a loopback host and only when allowLoopbackHttp (tests run their own server).
std::optional<QUrl> checkedServiceAddress(const QString &text, bool allowLoopbackHttp);

} // namespace vm
