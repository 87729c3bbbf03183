#include "store/WholeFileWriter.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <optional>

namespace vm {

namespace {

// Qt's own text for a failed file operation, or the system's (from errno) where Qt has only
// its generic "Unknown error", as after a short write on a full disk.
QString reasonOf(const QFileDevice &file, int savedErrno)
{
    static const QString generic = QFile().errorString();
    QString reason = file.error() == QFileDevice::NoError ? QString() : file.errorString();
    if ((reason.isEmpty() || reason == generic) && savedErrno != 0)
        reason = QString::fromLocal8Bit(std::strerror(savedErrno));
    if (reason.isEmpty() || reason == generic)
        reason = QStringLiteral("The file could not be written.");
    return reason;
}

// Hands every byte on to the file. The file reports a short write (a disk that fills up
// midway) as a success with fewer bytes; the rest is offered again, which then fails with the
// system's reason instead of leaving a truncated file to be committed.
class WholeWrites : public QIODevice
{
public:
    explicit WholeWrites(QSaveFile &file) : m_file(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }

    bool isSequential() const override { return true; }
    const std::optional<QString> &failure() const { return m_failure; }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_failure)
            return -1;
        qint64 done = 0;
        while (done < length) {
            errno = 0;
            const qint64 written = m_file.write(data + done, length - done);
            if (written <= 0) {
                m_failure = reasonOf(m_file, errno);
                setErrorString(*m_failure);
                return -1;
            }
            done += written;
        }
        return length;
    }

private:
    QSaveFile &m_file;
    std::optional<QString> m_failure;
};

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

bool writeWholeFile(const QString &path, const FileContent &content, QString *error)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(error, reasonOf(file, errno));

    WholeWrites device(file);
    const bool produced = content ? content(device) : true;
    if (device.failure()) {
        file.cancelWriting();
        return fail(error, *device.failure());
    }
    if (!produced) {
        file.cancelWriting();
        return fail(error, QStringLiteral("The file's content could not be made."));
    }
    errno = 0;
    if (!file.commit())
        return fail(error, reasonOf(file, errno));
    return true;
}

bool writeWholeFile(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeWholeFile(
        path, [&bytes](QIODevice &device) { return device.write(bytes) == bytes.size(); }, error);
}

} // namespace vm
