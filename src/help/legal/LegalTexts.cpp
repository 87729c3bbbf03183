/*
 * Loads the two legal texts from the compiled-in resource and completes the privacy text for the
 * services in this build. Each service address is checked first, and an optional without a value
 * stands for a service that is absent; that alone picks the wording. The chosen passages then
 * replace two placeholders in the loaded text. The overload without arguments feeds the program's
 * own addresses through the same path.
 */
#include "help/legal/LegalTexts.h"

#include "app/AppIdentity.h"
#include "app/ServiceAddress.h"

#include <QFile>
#include <QUrl>

#include <optional>

// The resource lives in a static library; its registration has to be pulled in by name.
static void initLegalResources()
{
    // The macro declares an external function, which would get the wrong name inside a namespace,
    // so this helper stays outside vm.
    Q_INIT_RESOURCE(legal);
}

namespace vm {

namespace {

QString resourceText(const QString &path)
{
    // Has to run before the file is opened, as the path cannot be found until the resource is
    // registered.
    initLegalResources();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// What this build sends and where: only the services it has addresses for.
QString networkActivityText(const std::optional<QUrl> &lookup, const std::optional<QUrl> &form)
{
    // Built even when there is no lookup address; the host is then empty, but the branches below
    // do not use the sentence. Both values go in with one arg call, so a percent sign in the first
    // is not taken for a marker of the second.
    const QString update = QStringLiteral(
        "About 4 seconds after it starts, and at most once a day, it asks the update service at %1 whether a newer "
        "version has been published; that request carries only the application identifier (%2) and the country "
        "code \"us\", and the answer is the number of the latest version.").arg(lookup ? lookup->host() : QString(), bundleIdentifier());
    const QString feedback = QStringLiteral(
        "When you press Send in the feedback window, Velmarind submits your message, its category, the application "
        "version and the Linux version to the hosted form-processing service at %1.").arg(form ? form->host() : QString());
    // The case with both services has to be tested first: the single-service branches each state
    // that the other service is absent.
    if (lookup && form)
        return QStringLiteral("Velmarind makes two kinds of connection, and no others. ") + update + QLatin1Char(' ')
            + feedback + QStringLiteral(" Nothing else is sent, and apart from the update check nothing is sent in the background.");
    if (lookup)
        return QStringLiteral("Velmarind makes one kind of connection, and no other. ") + update
            + QStringLiteral(" Nothing else is sent. This build has no feedback service.");
    if (form)
        return QStringLiteral("Velmarind makes one kind of connection, and no other. ") + feedback
            + QStringLiteral(" Nothing else is sent, and nothing is sent in the background. This build has no update check.");
    return QStringLiteral("This build of Velmarind makes no network connections: it has no update check and no feedback "
                          "service, and sends nothing anywhere.");
}

QString feedbackDataText(const QUrl &form)
{
    // Only the scheme, host and port remain in the address shown; the path, query, fragment and
    // user details are removed.
    return QStringLiteral(
               "Data sent on feedback submission:\n"
               "- The category: \"Bug Report\", \"Feature Request\", \"Product Request\" or \"General Feedback\".\n"
               "- The message text and/or the product details you entered.\n"
               "- The datasheet address of a product request, when you give one.\n"
               "- The application version and build number.\n"
               "- The Linux version (the version of the running kernel).\n"
               "\n"
               "No name, e-mail address, network address (beyond what the service logs when it receives a request), "
               "project data or other personal data is included. The privacy policy of the form-processing service, "
               "published at %1, applies to the data it receives.\n\n")
        .arg(form.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString());
}

} // namespace

QString termsOfServiceText()
{
    return resourceText(QStringLiteral(":/legal/TermsOfService.txt"));
}

QString privacyPolicyText(const QString &lookupAddress, const QString &formAddress)
{
    const std::optional<QUrl> lookup = checkedServiceAddress(lookupAddress, false);
    const std::optional<QUrl> form = checkedServiceAddress(formAddress, false);
    QString text = resourceText(QStringLiteral(":/legal/PrivacyPolicy.txt"));
    // If the resource could not be read, the text is empty, neither placeholder is found and the
    // result stays empty.
    text.replace(QLatin1String("{{NETWORK_ACTIVITY}}"), networkActivityText(lookup, form));
    // Without a form address the placeholder is replaced by nothing. The passage carries its own
    // closing blank line, so no gap is left behind either.
    text.replace(QLatin1String("{{FEEDBACK_DATA}}"), form ? feedbackDataText(*form) : QString());
    return text;
}

QString privacyPolicyText()
{
    return privacyPolicyText(updateLookupAddress(), feedbackFormAddress());
}

} // namespace vm
