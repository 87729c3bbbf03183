#include "store/WholeFileWriter.h"

#include <QFile>
#include <QMutex>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <map>
#include <new>
#include <optional>
#include <utility>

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
// system's reason instead of leaving a truncated file to be committed. Small writes gather in
// a block first: a project's file comes as millions of small records.
class WholeWrites : public QIODevice
{
public:
    WholeWrites(QSaveFile &file, std::function<void()> fault) : m_file(file), m_fault(std::move(fault))
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return true; }
    const std::optional<QString> &failure() const { return m_failure; }

    // Hands the gathered bytes to the file; false once a write failed.
    bool flushBlock()
    {
        const bool written = handOn(m_block.constData(), m_block.size());
        m_block.resize(0);
        return written;
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }

    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_failure)
            return -1;
        if (m_block.size() + length > kBlockBytes && !flushBlock())
            return -1;
        // A large piece (an image) goes on as it is, never copied.
        if (length >= kBlockBytes) {
            if (!handOn(data, length))
                return -1;
        } else {
            m_block.append(data, length);
        }
        if (m_fault)
            std::exchange(m_fault, {})();
        return length;
    }

private:
    static constexpr qint64 kBlockBytes = 256 * 1024;

    bool handOn(const char *data, qint64 length)
    {
        if (m_failure)
            return false;
        qint64 done = 0;
        while (done < length) {
            errno = 0;
            const qint64 written = m_file.write(data + done, length - done);
            if (written <= 0) {
                m_failure = reasonOf(m_file, errno);
                setErrorString(*m_failure);
                return false;
            }
            done += written;
        }
        return true;
    }

    QSaveFile &m_file;
    std::function<void()> m_fault;
    QByteArray m_block;
    std::optional<QString> m_failure;
};

// The faults tests injected, by the file they are for; files are written on several threads.
QMutex faultsMutex;
std::map<QString, std::function<void()>> injectedFaults;

std::function<void()> takeInjectedFault(const QString &path)
{
    const QMutexLocker lock(&faultsMutex);
    const auto found = injectedFaults.find(path);
    if (found == injectedFaults.end())
        return {};
    std::function<void()> fault = std::move(found->second);
    injectedFaults.erase(found);
    return fault;
}

const QString &unmadeContentReason()
{
    static const QString reason = QStringLiteral("The file's content could not be made.");
    return reason;
}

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

    WholeWrites device(file, takeInjectedFault(path));
    bool produced = true;
    // Whatever the content throws is a failed write: the project is written on a worker
    // thread, and an exception taken from there on the window's thread would end the program.
    try {
        produced = content ? content(device) : true;
    } catch (const std::bad_alloc &) {
        file.cancelWriting();
        return fail(error, QStringLiteral("There was not enough memory to write the file."));
    } catch (...) {
        file.cancelWriting();
        return fail(error, unmadeContentReason());
    }
    device.flushBlock();
    if (device.failure()) {
        file.cancelWriting();
        return fail(error, *device.failure());
    }
    if (!produced) {
        file.cancelWriting();
        return fail(error, unmadeContentReason());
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

void injectWriteFault(const QString &path, std::function<void()> fault)
{
    const QMutexLocker lock(&faultsMutex);
    injectedFaults[path] = std::move(fault);
}

} // namespace vm
