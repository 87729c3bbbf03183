#pragma once
// JSON reading and writing helpers shared by every record.
//
// A record is read through a JsonReader on its object. Each field is read either
// "with default" (absent or null keeps the default, a value of the wrong type fails)
// or "required" (absent, null or a wrong type fails). The first failure is kept and
// makes the whole record fail.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace vm::json {

// Primitive decoders: a value of the JSON type the field needs, or no value.
std::optional<int64_t> toInt64(const QJsonValue &v); // integer, or a number without fraction
std::optional<int> toInt(const QJsonValue &v);       // same, within int range
std::optional<double> toDouble(const QJsonValue &v);
std::optional<bool> toBool(const QJsonValue &v);
std::optional<QString> toString(const QJsonValue &v);
std::optional<QUuid> toUuid(const QJsonValue &v);
std::optional<QByteArray> toBase64(const QJsonValue &v);

// Primitive encoders.
QJsonValue fromUuid(const QUuid &id);
QJsonValue fromBase64(const QByteArray &bytes);

// JSON cannot carry NaN or infinities (Qt would write them as null, making the
// file unreadable): the path of the first such number in a tree, if any.
std::optional<QString> firstNonFiniteNumber(const QJsonValue &value);

class JsonReader
{
public:
    explicit JsonReader(const QJsonObject &object, QString recordName);

    bool ok() const { return m_error.isEmpty(); }
    const QString &error() const { return m_error; }
    void fail(const QString &message);

    bool has(const char *key) const; // present and not null
    QJsonValue value(const char *key) const { return m_object.value(QLatin1String(key)); }

    // Generic forms: decode is std::optional<T>(const QJsonValue&).
    // Each key is looked up once: opening a large file reads millions of them.
    template <class T, class Decode>
    void withDefault(const char *key, T &out, Decode decode)
    {
        if (!ok())
            return;
        const QJsonValue v = value(key);
        if (isAbsent(v))
            return;
        if (auto decoded = decode(v))
            out = std::move(*decoded);
        else
            failInvalid(key);
    }

    // out is an optional (std::optional or SharedOptional), left empty when the key is absent.
    template <class Optional, class Decode>
    void optional(const char *key, Optional &out, Decode decode)
    {
        withDefault(key, out, decode);
    }

    template <class T, class Decode>
    void required(const char *key, T &out, Decode decode)
    {
        if (!ok())
            return;
        const QJsonValue v = value(key);
        if (isAbsent(v)) {
            fail(QStringLiteral("%1: missing \"%2\"").arg(m_name, QLatin1String(key)));
            return;
        }
        if (auto decoded = decode(v))
            out = std::move(*decoded);
        else
            failInvalid(key);
    }

private:
    static bool isAbsent(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }
    void failInvalid(const char *key);

    QJsonObject m_object;
    QString m_name;
    QString m_error;
};

// A JSON array whose every element decodes; one failing element fails the list.
template <class T, class Decode>
auto listOf(Decode decode)
{
    return [decode](const QJsonValue &v) -> std::optional<std::vector<T>> {
        if (!v.isArray())
            return std::nullopt;
        std::vector<T> out;
        const QJsonArray array = v.toArray();
        out.reserve(static_cast<size_t>(array.size()));
        for (const QJsonValue &element : array) {
            auto item = decode(element);
            if (!item)
                return std::nullopt;
            out.push_back(std::move(*item));
        }
        return out;
    };
}

// A JSON array read into a set; repeated elements collapse.
template <class T, class Decode>
auto setOf(Decode decode)
{
    return [decode](const QJsonValue &v) -> std::optional<std::set<T>> {
        if (!v.isArray())
            return std::nullopt;
        std::set<T> out;
        for (const QJsonValue &element : v.toArray()) {
            auto item = decode(element);
            if (!item)
                return std::nullopt;
            out.insert(std::move(*item));
        }
        return out;
    };
}

// An enumeration read by its stored text; fromStoredText(QString) -> std::optional<E>.
template <class FromText>
auto enumByText(FromText fromStoredText)
{
    return [fromStoredText](const QJsonValue &v) -> decltype(fromStoredText(QString())) {
        if (!v.isString())
            return std::nullopt;
        return fromStoredText(v.toString());
    };
}

// A nested record read by its own decoder: fromJson(QJsonObject, QString *error) -> std::optional<R>.
template <class FromJson>
auto objectOf(FromJson fromJson)
{
    return [fromJson](const QJsonValue &v) -> decltype(fromJson(QJsonObject(), nullptr)) {
        if (!v.isObject())
            return std::nullopt;
        return fromJson(v.toObject(), nullptr);
    };
}

// Compact JSON text, the one form the program writes.
QByteArray compact(const QJsonObject &object);
QByteArray compact(const QJsonArray &array);

} // namespace vm::json
