#pragma once
// Real folders where writing fails, for the tests of everything that writes files: one that
// refuses new files, and one on a file system that is nearly full; and what a test reads back.

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstring>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vm::test {

// The system's text for an error number ("No space left on device").
inline QString systemErrorText(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// The file's bytes; empty when it cannot be read.
inline QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A folder in which no file can be created. Without privileges its permissions forbid it;
// as root they do not, so a read-only file system is mounted on it instead. isValid() is
// false (and the test should skip) when neither works.
class ReadOnlyFolder
{
public:
    ReadOnlyFolder()
    {
        m_path = m_dir.filePath(QStringLiteral("read-only"));
        if (!m_dir.isValid() || !QDir().mkpath(m_path))
            return;
        ::chmod(QFile::encodeName(m_path).constData(), 0555);
        if (!canCreateFile()) {
            m_valid = true;
            return;
        }
        ::chmod(QFile::encodeName(m_path).constData(), 0755);
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", MS_RDONLY, "size=16k") == 0;
        m_valid = m_mounted && !canCreateFile();
    }
    ~ReadOnlyFolder()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
        ::chmod(QFile::encodeName(m_path).constData(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder &) = delete;
    ReadOnlyFolder &operator=(const ReadOnlyFolder &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

private:
    bool canCreateFile() const
    {
        QFile probe(filePath(QStringLiteral(".probe")));
        if (!probe.open(QIODevice::WriteOnly))
            return false;
        probe.remove();
        return true;
    }

    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
    bool m_mounted = false;
};

// A folder on its own small file system (a tmpfs of the given size), so a bigger write runs
// out of space. Mounting needs root; isValid() is false otherwise.
class SmallDiskFolder
{
public:
    explicit SmallDiskFolder(int kilobytes = 64)
    {
        m_path = m_dir.filePath(QStringLiteral("small-disk"));
        if (!m_dir.isValid() || !QDir().mkpath(m_path))
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_valid = ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDiskFolder()
    {
        if (m_valid)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDiskFolder(const SmallDiskFolder &) = delete;
    SmallDiskFolder &operator=(const SmallDiskFolder &) = delete;

    bool isValid() const { return m_valid; }
    QString path() const { return m_path; }
    QString filePath(const QString &name) const { return m_path + QLatin1Char('/') + name; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_valid = false;
};

} // namespace vm::test
