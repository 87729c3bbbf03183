#pragma once
// One logo image kept in the project: a name and the image file's bytes.

#include "model/Text.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace vm {

struct LogoEntry
{
    QUuid id = newUuid();
    QString name;
    QByteArray imageData;

    bool operator==(const LogoEntry &other) const = default;
};

template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);

// All three keys are required; imageData is Base64 text.
template <>
std::optional<LogoEntry> fromJson<LogoEntry>(const QJsonObject &object, QString *error);

QJsonObject toJson(const LogoEntry &logo);

} // namespace vm
