#pragma once
// The two legal documents that ship inside the program, as plain text.

#include <QString>

namespace vm {

// The terms text as written; empty if the resource is missing.
QString termsOfServiceText();

// The privacy text with the addresses of the services this build talks to filled in from the
// network code's own constants, so the text and the program cannot tell different stories.
QString privacyPolicyText();

} // namespace vm
