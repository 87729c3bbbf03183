#pragma once
// The two legal documents that ship inside the program, as plain text.

#include <QString>

namespace vm {

// The terms text as written; empty if the resource is missing.
QString termsOfServiceText();

// The privacy text naming only the services this build has, with their hosts taken from the
// network code's own addresses, so the text and the program cannot tell different stories.
QString privacyPolicyText();
// The same for the given addresses (empty: the service is not in the build).
QString privacyPolicyText(const QString &lookupAddress, const QString &formAddress);

} // namespace vm
