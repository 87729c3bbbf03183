#pragma once
// JSON reading and writing helpers shared by every record.
//
// A record is read through a JsonReader on its object. Each field is read either
// "with default" (absent or null keeps the default, a value of the wrong type fails)
// or "required" (absent, null or a wrong type fails). The first failure is kept and
// makes the whole record fail. It names the field by its path inside the record, through
// nested records and lists ("signalWiring.assignments[0].panelChain[2].row"), so a refused
// file can say which value is at fault.
//
// A reader that checks ranges (a project file being opened) also refuses a figure outside the
// range the program itself can write, where it reads it; the records' plain decoding takes every
// figure as it comes.

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <type_traits>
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

// A reader's failure is "<record>: <detail>", the detail being `invalid value for "<path>"` or
// `missing "<path>"`, or `"<path>" must lie between <low> and <high>`. The detail alone:
QString failureDetail(const QString &message);
// A detail seen from the value that holds the failing one, at `step` ("assignments", "[3]"):
// `invalid value for "row"` becomes `invalid value for "[3].row"`.
QString nestedFailure(const QString &step, const QString &innerDetail);

// Decodes with decode(v), or with decode(v, &detail) where the decoder can tell which value
// inside failed (an empty detail: the value itself).
template <class Decode>
auto decodeWithDetail(const Decode &decode, const QJsonValue &v, QString &detail)
{
    if constexpr (std::is_invocable_v<const Decode &, const QJsonValue &, QString *>)
        return decode(v, &detail);
    else
        return decode(v);
}

// The range of a stored figure. Integers are compared as reals: every bound is small enough to be
// exact, and the order of any 64-bit value is kept.
struct Range
{
    double low;
    double high;
};

// Why a figure is out of its range: `"extraProcessors" must lie between 0 and 20`.
QString rangeFault(const QString &path, const Range &range);
bool inRange(double value, const Range &range);

enum class Ranges { taken, checked };

class JsonReader
{
public:
    explicit JsonReader(const QJsonObject &object, QString recordName, Ranges ranges = Ranges::taken);

    bool checksRanges() const { return m_checked; }
    // When the reader checks ranges: fails unless the figure read for `key` lies in the range.
    void check(const char *key, double value, const Range &range)
    {
        if (m_checked && ok() && !inRange(value, range))
            failOutOfRange(key, range);
    }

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
        QString detail;
        if (auto decoded = decodeWithDetail(decode, v, detail))
            out = std::move(*decoded);
        else
            failInvalid(key, detail);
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
        QString detail;
        if (auto decoded = decodeWithDetail(decode, v, detail))
            out = std::move(*decoded);
        else
            failInvalid(key, detail);
    }

private:
    static bool isAbsent(const QJsonValue &v) { return v.isUndefined() || v.isNull(); }
    void failInvalid(const char *key, const QString &innerDetail);
    void failOutOfRange(const char *key, const Range &range);

    QJsonObject m_object;
    QString m_name;
    QString m_error;
    bool m_checked = false;
};

// A JSON array whose every element decodes; one failing element fails the list, and the
// detail names it by its index.
template <class T, class Decode>
auto listOf(Decode decode)
{
    return [decode](const QJsonValue &v, QString *detail = nullptr) -> std::optional<std::vector<T>> {
        if (!v.isArray())
            return std::nullopt;
        std::vector<T> out;
        const QJsonArray array = v.toArray();
        out.reserve(static_cast<size_t>(array.size()));
        for (qsizetype i = 0; i < array.size(); ++i) {
            QString inner;
            auto item = decodeWithDetail(decode, array.at(i), inner);
            if (!item) {
                if (detail) {
                    const QString step = QStringLiteral("[%1]").arg(i);
                    *detail = inner.isEmpty() ? QStringLiteral("invalid value for \"%1\"").arg(step)
                                              : nestedFailure(step, inner);
                }
                return std::nullopt;
            }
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
// Its failure's detail names the field inside it.
template <class FromJson>
auto objectOf(FromJson fromJson)
{
    return [fromJson](const QJsonValue &v, QString *detail = nullptr) -> decltype(fromJson(QJsonObject(), nullptr)) {
        if (!v.isObject())
            return std::nullopt;
        QString message;
        auto record = fromJson(v.toObject(), detail ? &message : nullptr);
        if (!record && detail)
            *detail = failureDetail(message);
        return record;
    };
}

// Compact JSON text, the one form the program writes.
QByteArray compact(const QJsonObject &object);
QByteArray compact(const QJsonArray &array);

} // namespace vm::json

namespace vm {

// A record's decoding (declared with each record), and the same holding its figures to their ranges.
template <class R>
std::optional<R> fromJson(const QJsonObject &object, QString *error);
template <class R>
std::optional<R> fromJsonChecked(const QJsonObject &object, QString *error);

namespace json {

// A nested record read as the reader that holds it reads: with or without its ranges.
template <class R>
auto recordOf(Ranges ranges)
{
    return objectOf(ranges == Ranges::checked ? &fromJsonChecked<R> : &fromJson<R>);
}

} // namespace json
} // namespace vm
