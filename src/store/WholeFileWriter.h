#pragma once
// The one way the program writes a file: the content goes to a temporary file in the target's
// folder that replaces the target only once everything was written, so a failure leaves any
// older file whole and no partial file behind.

#include <QByteArray>
#include <QString>

#include <functional>

class QIODevice;

namespace vm {

// Produces the file's content on the device, in order (the device cannot seek). Returns
// false when the content could not be made; a failed write is noticed by the writer itself.
using FileContent = std::function<bool(QIODevice &device)>;

// One file an export could not write, and why.
struct FailedFile
{
    QString name;
    QString reason;

    bool operator==(const FailedFile &) const = default;
};

// Writes the file whole or not at all. On failure returns false and sets *error to the
// system's reason ("No space left on device", "Permission denied", ...). Whatever the content
// throws (memory running out while it is made) is a failure like any other: never rethrown.
bool writeWholeFile(const QString &path, const FileContent &content, QString *error = nullptr);
bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);

// For tests: the next write of `path` calls `fault` once its content has begun (the temporary
// file is there); what `fault` throws stands for a failure while the content is made.
void injectWriteFault(const QString &path, std::function<void()> fault);

} // namespace vm
