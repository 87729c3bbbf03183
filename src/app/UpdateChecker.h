#pragma once
// Once per launch, asks the update lookup service whether a newer version is published: at most
// one network lookup a day, the cached answer otherwise. Every failure ends as "no newer version".

#include "app/ServiceAddress.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>

namespace vm {

struct HttpAnswer;

inline constexpr const char *kAppUpdateLastCheckDateKey = "appUpdateLastCheckDate";
inline constexpr const char *kAppUpdateCachedVersionKey = "appUpdateCachedVersion";

// A network lookup at most this often.
inline constexpr std::chrono::seconds kUpdateCheckInterval{86'400};
// The largest lookup answer we read; a real one is a few kilobytes.
inline constexpr qint64 kMaxLookupAnswerBytes = 256 * 1024;

struct UpdateCheckConfig
{
    // The running build's identifier; the check runs only when it is "com.velmarind.mac".
    QString applicationIdentifier;
    // The running build's version; empty counts as "0".
    QString currentVersion;
    QString lookupAddress = updateLookupAddress();
    QString appStorePageAddress = productPageAddress();
    // Plain http to a loopback host (tests run their own server); otherwise https only.
    bool allowLoopbackHttp = false;
    std::chrono::milliseconds transferTimeout{60'000};
};

// This build: its identifier and version, the two addresses above, https only.
UpdateCheckConfig defaultUpdateCheckConfig();

// The lookup's address for the config, or no value when it cannot be formed (empty or relative
// address, no host, a scheme other than https, no identifier).
std::optional<QUrl> lookupURL(const UpdateCheckConfig &config);
// The product page, under the same rules.
std::optional<QUrl> appStorePageURL(const UpdateCheckConfig &config);

// The version a lookup answer carries: a JSON object whose "results" array of objects is not
// empty and whose first object's "version" is an acceptable version text.
std::optional<QString> versionFromLookupAnswer(const QByteArray &body);

class UpdateChecker : public QObject
{
    Q_OBJECT

public:
    using Completion = std::function<void(std::optional<QString> newerVersion)>;
    using Clock = std::function<QDateTime()>;

    // Without a clock the system clock is used.
    explicit UpdateChecker(UpdateCheckConfig config, Clock clock = {}, QObject *parent = nullptr);
    ~UpdateChecker() override;

    const UpdateCheckConfig &config() const { return m_config; }

    // Calls completion once with a version newer than the running one, or none. When the
    // check is switched off, the cache answers or the address cannot be formed, that happens
    // before this returns; after a lookup it happens later, on the main thread.
    void checkForAppUpdate(Completion completion);

private:
    void handleAppStoreLookupResponse(const HttpAnswer &answer, const Completion &completion,
                                      const QString &currentVersion);

    UpdateCheckConfig m_config;
    Clock m_clock;
};

} // namespace vm
