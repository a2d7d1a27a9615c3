#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace {
// The computer's name as it may stand in a file name.
QString hostTag()
{
    static const QString tag = [] {
        QString name;
        for (const QChar c : QSysInfo::machineHostName())
            if (c.isLetterOrNumber() && c.unicode() < 128)
                name += c;
        return name.isEmpty() ? QStringLiteral("host") : name;
    }();
    return tag;
}

const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression pattern(QStringLiteral(R"(\.([A-Za-z0-9]+)-(\d+)-\d+\.tmp(-journal)?$)"));
    return pattern;
}

bool processEnded(qint64 pid)
{
    if (pid <= 0 || pid > 0x7fffffff)
        return true;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// 0 when renamed, else errno; EEXIST when the target exists.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    // A file system without that rename: a second link cannot replace either.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return 0;
    }
    if (errno != EPERM && errno != ENOTSUP && errno != ENOSYS)
        return errno;
    // Nor links (some network shares): look first, then rename.
    if (::access(to.constData(), F_OK) == 0)
        return EEXIST;
    return std::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

QString withNumber(const QString& target, int n)
{
    if (n == 1)
        return target;
    const QFileInfo info(target);
    const QString suffix = info.suffix();
    const QString stem = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
    return stem + QLatin1Char('-') + QString::number(n) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}
}  // namespace

QString temporaryFileName(const QString& path)
{
    static std::atomic<quint64> counter{0};
    return QStringLiteral("%1.%2-%3-%4.tmp")
        .arg(path, hostTag())
        .arg(qint64(::getpid()))
        .arg(++counter);
}

QString placeFile(const QString& temporary, const QString& target, ExistingFile existing, QString* error)
{
    const QByteArray from = QFile::encodeName(temporary);
    if (existing == ExistingFile::Replace) {
        if (std::rename(from.constData(), QFile::encodeName(target).constData()) == 0)
            return target;
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return {};
    }
    for (int n = 1;; ++n) {
        const QString name = withNumber(target, n);
        const int rc = renameNoReplace(from, QFile::encodeName(name));
        if (rc == 0)
            return name;
        if (rc != EEXIST || existing == ExistingFile::Refuse || n >= 1000) {
            *error = rc == EEXIST ? QStringLiteral("file exists: %1").arg(name)
                                  : QString::fromLocal8Bit(std::strerror(rc));
            return {};
        }
    }
}

void FileSet::add(const QString& path, QByteArray contents)
{
    files_.push_back({findPath(path), std::move(contents), {}, {}});
}

void FileSet::addText(const QString& path, const QStringList& lines)
{
    QByteArray contents;
    for (const QString& line : lines)
        contents += textFileLine(line);
    add(path, std::move(contents));
}

bool FileSet::write(File& file)
{
    file.temporary = temporaryFileName(file.target);
    QFile out(file.temporary);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        error_ = file.target + QStringLiteral(": ") + out.errorString();
        file.temporary.clear();
        return false;
    }
    const bool ok = out.write(file.contents) == file.contents.size() && out.flush() && out.error() == QFileDevice::NoError;
    if (ok)
        out.close();
    if (!ok || out.error() != QFileDevice::NoError) {
        error_ = file.target + QStringLiteral(": ") + out.errorString();
        return false;
    }
    return true;
}

bool FileSet::keepOld(File& file)
{
    // Nothing to keep; a folder in the way fails the rename.
    if (!QFileInfo(file.target).isFile())
        return true;
    // A second name for the old file keeps it whatever the rename does;
    // where links are not to be had, a copy.
    const QString kept = temporaryFileName(file.target);
    if (::link(QFile::encodeName(file.target).constData(), QFile::encodeName(kept).constData()) != 0) {
        QFile old(file.target);
        if (!old.copy(kept)) {
            error_ = file.target + QStringLiteral(": ") + old.errorString();
            QFile::remove(kept);
            return false;
        }
    }
    file.kept = kept;
    return true;
}

// Puts back the old files of the first `placed` files and removes every
// temporary and kept file.
void FileSet::undo(std::size_t placed)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        File& file = files_[i];
        if (i < placed) {
            if (file.kept.isEmpty())
                QFile::remove(file.target);
            else if (std::rename(QFile::encodeName(file.kept).constData(), QFile::encodeName(file.target).constData())
                     == 0)
                file.kept.clear();
        }
        if (!file.temporary.isEmpty())
            QFile::remove(file.temporary);
        if (!file.kept.isEmpty())
            QFile::remove(file.kept);
        file.temporary.clear();
        file.kept.clear();
    }
}

bool FileSet::commit()
{
    error_.clear();
    for (File& file : files_) {
        if (!write(file) || !keepOld(file)) {
            undo(0);
            return false;
        }
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (placeFile(files_[i].temporary, files_[i].target, ExistingFile::Replace, &error_).isEmpty()) {
            error_ = files_[i].target + QStringLiteral(": ") + error_;
            undo(i);
            return false;
        }
        files_[i].temporary.clear();
    }
    for (File& file : files_)
        if (!file.kept.isEmpty())
            QFile::remove(std::exchange(file.kept, QString()));
    return true;
}

void removeStaleTemporaryFiles(const QString& folder)
{
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = temporaryPattern().match(file.fileName());
        if (!m.hasMatch())
            continue;
        const bool ours = m.captured(1) == hostTag();
        if ((ours && processEnded(m.captured(2).toLongLong())) || file.lastModified().toUTC() < hourAgo)
            QFile::remove(file.filePath());
    }
}
