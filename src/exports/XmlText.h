#pragma once
// Text put into the XML documents the exports write: one escaping for element text and
// attribute values, and what a comment may hold.

#include <QString>

namespace vm {

enum class XmlApostrophe { keep, escape };

// Drops every character XML 1.0 forbids (control characters other than tab, line feed and
// carriage return; U+FFFE and U+FFFF), so a strict reader takes the document; then writes "&",
// "<", ">" and the double quote as entities, and the apostrophe too when asked.
QString escapeXmlText(const QString &text, XmlApostrophe apostrophe = XmlApostrophe::escape);

// Text inside a comment never holds "--", which ends a comment early for a strict reader:
// every second dash of a pair gets a space before it ("a--b" is "a- -b").
QString xmlCommentText(const QString &text);

// The characters XML 1.0 lets a name (an element's id among them) start with, and the ones it
// lets follow: digits, "-", "." and combining marks may only follow.
bool isXmlNameStartChar(char32_t c);
bool isXmlNameChar(char32_t c);

} // namespace vm
