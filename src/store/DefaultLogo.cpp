#include "store/DefaultLogo.h"

#include "model/Text.h"

#include <QFile>
#include <QtEndian>

// The resource lives in a static library; its registration has to be pulled in by name.
static void initStoreResources()
{
    Q_INIT_RESOURCE(store);
}

namespace vm {

namespace {

// The PNG signature, then the IHDR chunk first with a width and a height above zero.
bool isPngWithSize(const QByteArray &bytes)
{
    static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 24 || !bytes.startsWith(QByteArrayView(kSignature, 8)) || bytes.mid(12, 4) != "IHDR")
        return false;
    const auto bigEndian = [&bytes](qsizetype at) {
        return qFromBigEndian<quint32>(reinterpret_cast<const uchar *>(bytes.constData() + at));
    };
    return bigEndian(16) > 0 && bigEndian(20) > 0;
}

} // namespace

const std::optional<QByteArray> &defaultLogoImageData()
{
    static const std::optional<QByteArray> data = []() -> std::optional<QByteArray> {
        initStoreResources();
        QFile file(QStringLiteral(":/store/DefaultLogo.png"));
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        QByteArray bytes = file.readAll();
        // The header is enough to know it is a PNG of some size: decoding its pixels here
        // would double the work of whoever shows it, and even asking an image reader loads
        // the image plugins, all before the first window is painted.
        if (!isPngWithSize(bytes))
            return std::nullopt;
        return bytes;
    }();
    return data;
}

std::optional<LogoEntry> makeDefaultLogoEntry()
{
    const auto &data = defaultLogoImageData();
    if (!data)
        return std::nullopt;
    LogoEntry entry;
    entry.id = newUuid();
    entry.name = QStringLiteral("Default Logo");
    entry.imageData = *data;
    return entry;
}

} // namespace vm
