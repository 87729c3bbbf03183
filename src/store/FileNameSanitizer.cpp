#include "store/FileNameSanitizer.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QTextBoundaryFinder>

namespace vm {

namespace {

bool isForbidden(char32_t c)
{
    switch (c) {
    case '/':
    case ':':
    case '\\':
    case '*':
    case '?':
    case '"':
    case '<':
    case '>':
    case '|':
        return true;
    default:
        return false;
    }
}

// Control characters, line and paragraph separators and the invisible format characters
// (direction marks, embeddings and isolates, joiners): none has a place in a file name, where
// a direction override can make "gnp.exe" look like "exe.png". They are left out, not made
// blanks: a file name's blanks are the name's own.
bool leftOutOfNames(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

// Device names Windows keeps for itself, whatever the extension.
bool isReservedStem(const QString &stem)
{
    static const QStringList fixed = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
    const QString upper = stem.toUpper();
    if (fixed.contains(upper))
        return true;
    return upper.size() == 4 && (upper.startsWith(QLatin1String("COM")) || upper.startsWith(QLatin1String("LPT")))
        && upper[3] >= QLatin1Char('1') && upper[3] <= QLatin1Char('9');
}

// The longest beginning of text that takes at most maxBytes in UTF-8 and ends between two
// characters as the reader sees them (an accent stays with its letter, an emoji stays whole).
QString cutToBytes(const QString &text, int maxBytes)
{
    if (text.toUtf8().size() <= maxBytes)
        return text;
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype kept = 0;
    qsizetype bytes = 0;
    for (qsizetype next = boundaries.toNextBoundary(); next > 0; next = boundaries.toNextBoundary()) {
        bytes += text.mid(kept, next - kept).toUtf8().size();
        if (bytes > maxBytes)
            break;
        kept = next;
    }
    return text.left(kept);
}

bool keptInDesignNames(char32_t c)
{
    return QChar::isLetterOrNumber(c) || QChar::isMark(c) || c == U' ' || c == U'_' || c == U'-';
}

// Code point by code point: a letter outside the first plane is one letter, not two halves.
QString applyRule(const QString &name, FileNameRule rule)
{
    QString result;
    result.reserve(name.size());
    for (const char32_t c : QStringView(name).toUcs4()) {
        switch (rule) {
        case FileNameRule::replaceForbidden:
            if (isForbidden(c))
                result += QLatin1Char('-');
            else if (!leftOutOfNames(c))
                result += QStringView(QChar::fromUcs4(c));
            break;
        case FileNameRule::keepLettersAndDigits:
            if (keptInDesignNames(c))
                result += QStringView(QChar::fromUcs4(c));
            break;
        }
    }
    return result;
}

QString withoutLeadingDots(QString text)
{
    while (text.startsWith(QLatin1Char('.')))
        text = text.mid(1).trimmed();
    return text;
}

} // namespace

QString sanitizeFileName(const QString &name, const QString &fallback, int maxBytes, FileNameRule rule)
{
    QString cleaned = withoutLeadingDots(applyRule(name, rule).trimmed());

    const qsizetype dot = cleaned.indexOf(QLatin1Char('.'));
    const qsizetype stemEnd = dot < 0 ? cleaned.size() : dot;
    if (isReservedStem(cleaned.left(stemEnd).trimmed()))
        cleaned.insert(stemEnd, QLatin1Char('-'));

    cleaned = cutToBytes(cleaned, std::max(0, maxBytes)).trimmed();
    return cleaned.isEmpty() ? fallback : cleaned;
}

QString sanitizeFileName(const QString &name)
{
    return sanitizeFileName(name, QStringLiteral("LED Project"));
}

std::optional<QString> fileInFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QChar(0)))
        return std::nullopt;
    const QString base = QDir(folder).absolutePath();
    const QString path = QDir(base).filePath(name);
    if (QDir::cleanPath(QFileInfo(path).absolutePath()) != QDir::cleanPath(base))
        return std::nullopt;
    return path;
}

} // namespace vm
