#include "app/ServiceAddress.h"

#include <QHostAddress>

namespace vm {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

std::optional<QUrl> checkedServiceAddress(const QString &text, bool allowLoopbackHttp)
{
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid() || url.isRelative() || url.host().isEmpty())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return url;
    if (scheme == QLatin1String("http") && allowLoopbackHttp && isLoopbackHost(url.host()))
        return url;
    return std::nullopt;
}

} // namespace vm
