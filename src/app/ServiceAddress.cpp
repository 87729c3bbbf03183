#include "app/ServiceAddress.h"

#include <arpa/inet.h>

#include <cstring>

namespace vm {

namespace {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Parsed here rather than by the network library, which loads only with the first request.
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1)
        return false;
    static constexpr unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static constexpr unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    // ::1, or an IPv4 loopback address written as IPv6.
    return std::memcmp(v6.s6_addr, loopback, 16) == 0
        || (std::memcmp(v6.s6_addr, mapped, 12) == 0 && v6.s6_addr[12] == 127);
}

} // namespace

QString updateLookupAddress()
{
    return QString::fromUtf8(VELMARIND_UPDATE_LOOKUP_URL);
}

QString productPageAddress()
{
    return QString::fromUtf8(VELMARIND_PRODUCT_PAGE_URL);
}

QString feedbackFormAddress()
{
    return QString::fromUtf8(VELMARIND_FEEDBACK_URL);
}

std::optional<QUrl> checkedServiceAddress(const QString &text, bool allowLoopbackHttp)
{
    const QUrl url(text, QUrl::StrictMode);
    // A scheme alone is not enough: "https:page" parses but has no host, so it is refused.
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
