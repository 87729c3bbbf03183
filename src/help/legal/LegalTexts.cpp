#include "help/legal/LegalTexts.h"

#include "app/AppIdentity.h"
#include "app/ServiceAddress.h"

#include <QFile>
#include <QUrl>

// The resource lives in a static library; its registration has to be pulled in by name.
static void initLegalResources()
{
    Q_INIT_RESOURCE(legal);
}

namespace vm {

namespace {

QString resourceText(const QString &path)
{
    initLegalResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

QString termsOfServiceText()
{
    return resourceText(QStringLiteral(":/legal/TermsOfService.txt"));
}

QString privacyPolicyText()
{
    const QUrl lookup(QString::fromLatin1(kUpdateLookupAddress));
    const QUrl form(QString::fromLatin1(kFeedbackFormAddress));
    QString text = resourceText(QStringLiteral(":/legal/PrivacyPolicy.txt"));
    text.replace(QLatin1String("{{UPDATE_LOOKUP_HOST}}"), lookup.host());
    text.replace(QLatin1String("{{APPLICATION_IDENTIFIER}}"), bundleIdentifier());
    text.replace(QLatin1String("{{FEEDBACK_FORM_HOST}}"), form.host());
    text.replace(QLatin1String("{{FEEDBACK_FORM_SITE}}"), form.adjusted(QUrl::RemovePath | QUrl::RemoveQuery
                                                                        | QUrl::RemoveFragment)
                                                              .toString());
    return text;
}

} // namespace vm
