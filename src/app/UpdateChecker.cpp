#include "app/UpdateChecker.h"

#include "app/AppIdentity.h"
#include "app/HttpTransfer.h"
#include "app/VersionCompare.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QUrlQuery>

namespace vm {

namespace {

std::optional<QDateTime> lastCheckDate(const QSettings &settings)
{
    const QVariant value = settings.value(QLatin1String(kAppUpdateLastCheckDateKey));
    if (!value.isValid())
        return std::nullopt;
    const QDateTime date = value.toDateTime();
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// Within a day of the last lookup. A date in the future (a clock that was wrong once) is stale,
// so it cannot hold lookups back until that date has passed.
bool isFresh(const QDateTime &lastCheck, const QDateTime &now)
{
    const qint64 age = lastCheck.msecsTo(now);
    return age >= 0 && age < std::chrono::milliseconds(kUpdateCheckInterval).count();
}

QString cachedVersion(const QSettings &settings)
{
    const QVariant value = settings.value(QLatin1String(kAppUpdateCachedVersionKey));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

UpdateCheckConfig defaultUpdateCheckConfig()
{
    UpdateCheckConfig config;
    config.applicationIdentifier = bundleIdentifier();
    config.currentVersion = QCoreApplication::applicationVersion();
    return config;
}

std::optional<QUrl> lookupURL(const UpdateCheckConfig &config)
{
    if (config.applicationIdentifier.isEmpty())
        return std::nullopt;
    auto url = checkedServiceAddress(config.lookupAddress, config.allowLoopbackHttp);
    if (!url)
        return std::nullopt;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("bundleId"), config.applicationIdentifier);
    query.addQueryItem(QStringLiteral("country"), QStringLiteral("us"));
    url->setQuery(query);
    return url;
}

std::optional<QUrl> appStorePageURL(const UpdateCheckConfig &config)
{
    return checkedServiceAddress(config.appStorePageAddress, config.allowLoopbackHttp);
}

std::optional<QString> versionFromLookupAnswer(const QByteArray &body)
{
    if (body.isEmpty() || body.size() > kMaxLookupAnswerBytes)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonValue results = document.object().value(QLatin1String("results"));
    if (!results.isArray())
        return std::nullopt;
    const QJsonArray list = results.toArray();
    if (list.isEmpty())
        return std::nullopt;
    for (const QJsonValue &entry : list) {
        if (!entry.isObject())
            return std::nullopt;
    }
    const QJsonValue version = list.first().toObject().value(QLatin1String("version"));
    if (!version.isString() || !isAcceptableVersionText(version.toString()))
        return std::nullopt;
    return version.toString();
}

UpdateChecker::UpdateChecker(UpdateCheckConfig config, Clock clock, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_clock(std::move(clock))
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTimeUtc(); };
}

UpdateChecker::~UpdateChecker() = default;

void UpdateChecker::checkForAppUpdate(Completion completion)
{
    if (m_config.applicationIdentifier != QLatin1String(kBundleIdentifier)) {
        completion(std::nullopt);
        return;
    }
    // A build without a lookup address has no update check: no request, and no banner from an
    // answer cached by another build.
    const auto url = lookupURL(m_config);
    if (!url) {
        completion(std::nullopt);
        return;
    }
    const QString currentVersion = m_config.currentVersion.isEmpty() ? QStringLiteral("0") : m_config.currentVersion;

    const QSettings settings;
    if (const auto last = lastCheckDate(settings); last && isFresh(*last, m_clock())) {
        const QString cached = cachedVersion(settings);
        if (isAcceptableVersionText(cached) && isNewerVersion(cached, currentVersion))
            completion(cached);
        else
            completion(std::nullopt);
        return;
    }

    HttpRequest request;
    request.url = *url;
    request.redirects = HttpRequest::Redirects::followNoLessSafe;
    request.transferTimeoutMs = static_cast<int>(m_config.transferTimeout.count());
    // An answer larger than any real one is cut off as soon as it shows, so a hostile server
    // cannot fill the memory; what arrives is measured again before it is read.
    request.maxAnswerBytes = kMaxLookupAnswerBytes;
    startHttpTransfer(this, request, [this, completion = std::move(completion), currentVersion](const HttpAnswer &answer) {
        handleAppStoreLookupResponse(answer, completion, currentVersion);
    });
}

void UpdateChecker::handleAppStoreLookupResponse(const HttpAnswer &answer, const Completion &completion,
                                                 const QString &currentVersion)
{
    QSettings settings;
    // Also after a failure, so the next lookup waits a day.
    settings.setValue(QLatin1String(kAppUpdateLastCheckDateKey), m_clock());

    std::optional<QString> version;
    if (answer.completed && answer.status >= 200 && answer.status < 300)
        version = versionFromLookupAnswer(answer.body);
    if (version)
        settings.setValue(QLatin1String(kAppUpdateCachedVersionKey), *version);

    std::optional<QString> newer;
    if (version && isNewerVersion(*version, currentVersion))
        newer = version;
    // Always a later turn of the main loop, even if this ran inside the call that started it.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [completion, newer] { completion(newer); }, Qt::QueuedConnection);
}

} // namespace vm
