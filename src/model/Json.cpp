/*
 * Turns JSON values into C++ values and back, and words the failures a JsonReader keeps. A decoder
 * gives no value for the wrong JSON type instead of converting it, and the reader makes a message
 * of that. When a nested record fails, failureDetail takes off its record name and nestedFailure
 * puts the outer step before the path, so the path grows from the inside out.
 */
#include "model/Json.h"

#include "model/Text.h"

#include <QJsonDocument>
#include <QVariant>

#include <cmath>
#include <limits>

namespace vm::json {

std::optional<int64_t> toInt64(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    // Qt gives integers exactly and whole reals in range; anything else comes back as the
    // default, which only this unlikely value makes us look at more closely.
    constexpr qint64 lookCloser = std::numeric_limits<qint64>::min() + 1;
    // Equality with lookCloser has two meanings: the number did not convert, or it really is that
    // integer. Both go on to the slower steps below.
    if (const qint64 whole = v.toInteger(lookCloser); whole != lookCloser)
        return whole;
    // Integers parsed from text keep their exact 64-bit value inside QJsonValue.
    const QVariant variant = v.toVariant();
    if (variant.typeId() == QMetaType::LongLong)
        return variant.toLongLong();
    const double d = v.toDouble();
    // 3.0 passes; 2.5, NaN and the infinities are refused rather than cut to an integer.
    if (!std::isfinite(d) || d != std::trunc(d))
        return std::nullopt;
    constexpr double limit = 9223372036854775808.0; // 2^63
    // The bounds differ on purpose: -2^63 fits an int64_t but 2^63 does not, and the largest
    // int64_t has no exact double to compare with. Casting a double outside this range is
    // undefined behaviour, so the test must come before the cast.
    if (d < -limit || d >= limit)
        return std::nullopt;
    return static_cast<int64_t>(d);
}

std::optional<int> toInt(const QJsonValue &v)
{
    const auto wide = toInt64(v);
    // Checked before narrowing: 2147483648 gives no value instead of wrapping to a negative int.
    if (!wide || *wide < std::numeric_limits<int>::min() || *wide > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*wide);
}

std::optional<double> toDouble(const QJsonValue &v)
{
    if (!v.isDouble())
        return std::nullopt;
    return v.toDouble();
}

std::optional<bool> toBool(const QJsonValue &v)
{
    if (!v.isBool())
        return std::nullopt;
    return v.toBool();
}

std::optional<QString> toString(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    return v.toString();
}

std::optional<QUuid> toUuid(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    return parseUuid(v.toString());
}

std::optional<QByteArray> toBase64(const QJsonValue &v)
{
    if (!v.isString())
        return std::nullopt;
    // Without the abort option Qt skips illegal characters, and damaged text would decode to wrong
    // bytes instead of failing.
    auto decoded = QByteArray::fromBase64Encoding(v.toString().toLatin1(),
                                                  QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return std::nullopt;
    return decoded.decoded;
}

QJsonValue fromUuid(const QUuid &id)
{
    return uuidText(id);
}

QJsonValue fromBase64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

std::optional<QString> firstNonFiniteNumber(const QJsonValue &value)
{
    if (value.isDouble()) {
        // An empty path means that this value itself is the bad number. It differs from nullopt,
        // so callers must test the optional and not the text.
        if (!std::isfinite(value.toDouble()))
            return QString();
        return std::nullopt;
    }
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // The path is put together on the way back up: for {"a":[1,NaN]} the number gives "",
            // the array "[1]" and the object ".a[1]".
            if (auto inner = firstNonFiniteNumber(array.at(i)))
                return QStringLiteral("[%1]").arg(i) + *inner;
        }
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (auto inner = firstNonFiniteNumber(it.value()))
                return QStringLiteral(".") + it.key() + *inner;
        }
    }
    return std::nullopt;
}

bool inRange(double value, const Range &range)
{
    // Both ends belong to the range. The finite test matters where high is infinite, since
    // infinity would otherwise pass.
    return std::isfinite(value) && value >= range.low && value <= range.high;
}

QString rangeFault(const QString &path, const Range &range)
{
    // Plain digits: the limits are whole numbers but for the smallest panel side.
    const auto number = [](double value) { return QString::number(value, 'g', 10); };
    // An infinite high means there is no upper limit to print, so only the lower one is named.
    if (std::isinf(range.high))
        return QStringLiteral("\"%1\" must be at least %2").arg(path, number(range.low));
    return QStringLiteral("\"%1\" must lie between %2 and %3").arg(path, number(range.low), number(range.high));
}

JsonReader::JsonReader(const QJsonObject &object, QString recordName, Ranges ranges)
    : m_object(object)
    , m_name(std::move(recordName))
    , m_checked(ranges == Ranges::checked)
{
}

void JsonReader::failOutOfRange(const char *key, const Range &range)
{
    fail(m_name + QStringLiteral(": ") + rangeFault(QLatin1String(key), range));
}

void JsonReader::fail(const QString &message)
{
    // Later failures are dropped, so the message names the first fault met. ok() tests only
    // whether this text is empty, so a failure needs a message that is not.
    if (m_error.isEmpty())
        m_error = message;
}

void JsonReader::failInvalid(const char *key, const QString &innerDetail)
{
    const QString step = QLatin1String(key);
    if (innerDetail.isEmpty())
        fail(QStringLiteral("%1: invalid value for \"%2\"").arg(m_name, step));
    else
        fail(m_name + QStringLiteral(": ") + nestedFailure(step, innerDetail));
}

QString failureDetail(const QString &message)
{
    // Cuts at the first colon and space, so a record name must not contain that pair. A message
    // without it is returned whole.
    const qsizetype colon = message.indexOf(QStringLiteral(": "));
    return colon < 0 ? message : message.mid(colon + 2);
}

QString nestedFailure(const QString &step, const QString &innerDetail)
{
    // The outermost quotes bound the path, so a key that itself contains a quote stays in one
    // piece.
    const qsizetype open = innerDetail.indexOf(QLatin1Char('"'));
    const qsizetype close = innerDetail.lastIndexOf(QLatin1Char('"'));
    // With no quoted path inside, the step alone is named; this also covers a detail with a single
    // quote mark.
    if (open < 0 || close <= open)
        return QStringLiteral("invalid value for \"%1\"").arg(step);
    const QString path = innerDetail.mid(open + 1, close - open - 1);
    // An index joins without a dot: "assignments" and "[0].row" give "assignments[0].row", while
    // "[3]" and "row" give "[3].row".
    const QString joined = path.startsWith(QLatin1Char('[')) ? step + path : step + QLatin1Char('.') + path;
    // What follows the path (a range's bounds) stays as it was.
    return innerDetail.left(open + 1) + joined + innerDetail.mid(close);
}

bool JsonReader::has(const char *key) const
{
    return !isAbsent(value(key));
}

QByteArray compact(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray compact(const QJsonArray &array)
{
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

} // namespace vm::json
