#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QSysInfo>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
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

// "<target>.<host>-<pid>-<n>[.<random>][.set].tmp[-journal]"; ".set" marks
// the note of a file set being placed.
const QRegularExpression& temporaryPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(\.([A-Za-z0-9]+)-(\d+)-\d+(?:\.[0-9a-f]{8})?(\.set)?\.tmp(-journal)?$)"));
    return pattern;
}

// ".printing-<host>-<pid>-XXXXXX.pdf"; older ones without host and process
// are judged by their age alone.
const QRegularExpression& printingPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\.printing-(?:([A-Za-z0-9]+)-(\d+)-)?[A-Za-z0-9]+\.pdf$)"));
    return pattern;
}

const QByteArray kNoteHeader("dralen file set\n");
const QByteArray kNoteEnd("end\n");

std::function<bool(std::size_t)>& placingHook()
{
    static std::function<bool(std::size_t)> hook;
    return hook;
}

std::function<void(FileStep, const QString&)>& stepTrace()
{
    static std::function<void(FileStep, const QString&)> trace;
    return trace;
}

void traced(FileStep step, const QString& path)
{
    if (const auto& trace = stepTrace())
        trace(step, path);
}

// 0 when what was written through `fd` is on the disk, else errno. A file
// system that cannot flush this way (EINVAL) has nothing to flush.
int flushDescriptor(int fd)
{
    if (::fsync(fd) == 0)
        return 0;
    return errno == EINVAL ? 0 : errno;
}

// The same for a file or folder by its path.
int flushPath(const QString& path, bool folder)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | (folder ? O_DIRECTORY : 0));
    if (fd < 0)
        return errno;
    const int rc = flushDescriptor(fd);
    ::close(fd);
    traced(folder ? FileStep::FlushFolder : FileStep::FlushFile, path);
    return rc;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

QString systemText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool renameFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Puts back the old files of a set a killed program left half placed: every
// kept old file under its name again, every new file that had no old one
// removed, every temporary gone.
void undoNote(const QString& note)
{
    QFile file(note);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray bytes = file.readAll();
    file.close();
    // A note cut short was being written: nothing was renamed yet.
    if (!bytes.startsWith(kNoteHeader) || !bytes.endsWith(kNoteEnd)) {
        QFile::remove(note);
        return;
    }
    for (const QByteArray& line : bytes.mid(kNoteHeader.size()).split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 3)
            continue;
        const QString target = QString::fromUtf8(parts[0]);
        const QString kept = QString::fromUtf8(parts[1]);
        const QString temporary = QString::fromUtf8(parts[2]);
        if (!kept.isEmpty() && QFileInfo::exists(kept))
            renameFile(kept, target);
        else if (kept.isEmpty() && !temporary.isEmpty() && !QFileInfo::exists(temporary))
            QFile::remove(target);  // placed, and there was no old file
        if (!temporary.isEmpty())
            QFile::remove(temporary);
    }
    QFile::remove(note);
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

// Renames `temporary` to `target` as `existing` says; 0 with the name it now
// has in *placed, else errno (EEXIST for a name refused, *placed that name).
int renameInto(const QString& temporary, const QString& target, ExistingFile existing, QString* placed)
{
    const QByteArray from = QFile::encodeName(temporary);
    if (existing == ExistingFile::Replace) {
        if (std::rename(from.constData(), QFile::encodeName(target).constData()) != 0)
            return errno;
        *placed = target;
        traced(FileStep::Rename, target);
        return 0;
    }
    for (int n = 1;; ++n) {
        *placed = withNumber(target, n);
        const int rc = renameNoReplace(from, QFile::encodeName(*placed));
        if (rc == 0) {
            traced(FileStep::Rename, *placed);
            return 0;
        }
        if (rc != EEXIST || existing == ExistingFile::Refuse || n >= 1000)
            return rc;
    }
}

const QString kLockName = QStringLiteral(".dralen-files.lock");

std::atomic<int>& lockWait()
{
    static std::atomic<int> milliseconds{5000};
    return milliseconds;
}

// 0 when `fd` is locked now, EAGAIN when another holds it, else errno. An
// open file's own lock: released by its close or its program's end (a kill
// included), it keeps out other programs, on other computers too where the
// shared folder passes locks on (NFS, SMB), and other threads of this one.
int lockExclusively(int fd)
{
    struct flock whole{};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, F_OFD_SETLK, &whole) == 0)
        return 0;
    int rc = errno;
    if (rc == EINVAL) {  // a kernel without such locks
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return 0;
        rc = errno;
    }
    return rc == EACCES || rc == EWOULDBLOCK ? EAGAIN : rc;
}

bool sameFile(int fd, const QByteArray& path)
{
    struct stat held {};
    struct stat named {};
    return ::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino;
}

// The lock of one folder, held from lock() to its end. Its holder removes the
// lock file before letting go; whoever then gets the lock of a file no
// longer under that name tries again, so one lock file counts at any time.
class FolderLock {
public:
    enum class Result { Locked, Busy, Failed };
    FolderLock() = default;
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock() { unlock(); }

    // Failed: the reason (errno) in *error.
    Result lock(const QString& folder, const QDeadlineTimer& until, int* error)
    {
        const QByteArray path = QFile::encodeName(QDir(folder).filePath(kLockName));
        for (;;) {
            const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd < 0) {
                *error = errno;
                return Result::Failed;
            }
            const int rc = lockExclusively(fd);
            if (rc == 0 && sameFile(fd, path)) {
                fd_ = fd;
                path_ = path;
                // Whoever looks sees who holds it; other users may take it next.
                const QByteArray holder = (hostTag() + QLatin1Char(' ') + QString::number(::getpid()) + '\n').toUtf8();
                if (::ftruncate(fd, 0) == 0) {
                    [[maybe_unused]] const ssize_t written = ::write(fd, holder.constData(), std::size_t(holder.size()));
                }
                ::fchmod(fd, 0666);
                return Result::Locked;
            }
            ::close(fd);
            if (rc != 0 && rc != EAGAIN) {
                // A shared folder that passes no locks on: written as before, unlocked.
                if (rc == ENOLCK || rc == EOPNOTSUPP || rc == ENOSYS) {
                    ::unlink(path.constData());
                    return Result::Locked;
                }
                *error = rc;
                return Result::Failed;
            }
            if (until.hasExpired())
                return Result::Busy;
            if (rc != 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    void unlock()
    {
        if (fd_ < 0)
            return;
        ::unlink(path_.constData());
        ::close(std::exchange(fd_, -1));
    }

private:
    int fd_ = -1;
    QByteArray path_;
};

void sweep(const QString& folder)
{
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    auto stale = [&](const QFileInfo& file, const QRegularExpressionMatch& m) {
        const bool ours = m.captured(1) == hostTag();
        return (ours && processEnded(m.captured(2).toLongLong())) || file.lastModified().toUTC() < hourAgo;
    };
    // The notes first: they name the old files to put back.
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = temporaryPattern().match(file.fileName());
        if (m.hasMatch() && !m.captured(3).isEmpty() && stale(file, m))
            undoNote(file.filePath());
    }
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch m = temporaryPattern().match(file.fileName());
        if (m.hasMatch() && stale(file, m))
            QFile::remove(file.filePath());
    }
}

// Removes a lock file a killed writer left, when no one holds it.
void removeUnheldLock(const QString& folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(kLockName));
    const int fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return;
    if (lockExclusively(fd) == 0 && sameFile(fd, path))
        ::unlink(path.constData());
    ::close(fd);
}
}  // namespace

QString temporaryFileName(const QString& path)
{
    static std::atomic<quint64> counter{0};
    const QString suffix = QStringLiteral(".%1-%2-%3.%4.tmp")
                               .arg(hostTag())
                               .arg(qint64(::getpid()))
                               .arg(++counter)
                               .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // The name stays one the file system takes, with room for ".set" and a
    // database's "-journal": a long target's own name is cut, a whole
    // character at a time.
    constexpr qsizetype kLongestName = 255 - 12;
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    QString name = path.mid(slash + 1);
    const qsizetype room = kLongestName - QFile::encodeName(suffix).size();
    while (!name.isEmpty() && QFile::encodeName(name).size() > room)
        name.chop(name.size() > 1 && name.at(name.size() - 1).isLowSurrogate() ? 2 : 1);
    return path.left(slash + 1) + name + suffix;
}

QString placeFile(const QString& temporary, const QString& target, ExistingFile existing, QString* error)
{
    // The data on the disk before the name points at them, and the name on
    // the disk before anyone is told the file is there.
    if (const int rc = flushPath(temporary, false)) {
        *error = systemText(rc);
        return {};
    }
    QString placed;
    if (const int rc = renameInto(temporary, target, existing, &placed)) {
        *error = rc == EEXIST ? QStringLiteral("file exists: %1").arg(placed) : systemText(rc);
        return {};
    }
    if (const int rc = flushPath(folderOf(placed), true)) {
        *error = systemText(rc);
        return {};
    }
    return placed;
}

void setFileStepTrace(std::function<void(FileStep, const QString&)> trace)
{
    stepTrace() = std::move(trace);
}

QString folderFailureText(const QString& folder, int error)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
        return QStringLiteral("Program nema dozvolu da snima u folder %1.").arg(folder);
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("Na disku nema mesta za snimanje u folder %1.").arg(folder);
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Folder %1 ne postoji.").arg(folder);
    default:
        return QStringLiteral("Fajl ne mo`e da se snimi u folder %1.").arg(folder);
    }
}

QString writtenFilesText(const QString& done, const QStringList& paths)
{
    if (paths.isEmpty())
        return done;
    QStringList names;
    for (const QString& path : paths)
        names << QFileInfo(path).fileName();
    return done + QStringLiteral("\nFolder: ") + folderOf(paths.front())
           + (names.size() == 1 ? QStringLiteral("\nFajl: ") : QStringLiteral("\nFajlovi: "))
           + names.join(QStringLiteral(", "));
}

void FileSet::add(const QString& path, QByteArray contents)
{
    files_.push_back({findPath(path), std::move(contents), false, {}, {}});
}

void FileSet::addText(const QString& path, const QStringList& lines)
{
    QByteArray contents;
    for (const QString& line : lines)
        contents += textFileLine(line);
    add(path, std::move(contents));
}

void FileSet::remove(const QString& path)
{
    files_.push_back({findPath(path), {}, true, {}, {}});
}

void FileSet::setPlacingHook(std::function<bool(std::size_t)> hook)
{
    placingHook() = std::move(hook);
}

void FileSet::fail(const QString& path, int error)
{
    error_ = folderFailureText(folderOf(path), error);
    detail_ = path + QStringLiteral(": ") + systemText(error);
}

namespace {
// Writes `bytes` into the new file `path` and flushes them to the disk: 0, else errno.
int writeNewFile(const QString& path, const QByteArray& bytes, bool* created)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    *created = fd >= 0;
    if (fd < 0)
        return errno;
    const char* data = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    int rc = 0;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            rc = n < 0 ? errno : EIO;
            break;
        }
        data += n;
        left -= std::size_t(n);
    }
    if (rc == 0)
        rc = flushDescriptor(fd);
    if (::close(fd) != 0 && rc == 0 && errno != EINTR)
        rc = errno;
    if (rc == 0)
        traced(FileStep::FlushFile, path);
    return rc;
}
}  // namespace

bool FileSet::write(File& file)
{
    if (file.removal)
        return true;
    file.temporary = temporaryFileName(file.target);
    bool created = false;
    if (const int rc = writeNewFile(file.temporary, file.contents, &created)) {
        fail(file.target, rc);
        if (!created) {
            file.temporary.clear();
            if (&file == &files_.front())
                failure_ = Failure::NotStarted;
        }
        return false;
    }
    return true;
}

bool FileSet::keepOld(File& file)
{
    const QFileInfo info(file.target);
    // A folder in the way of a file to be removed would stay: refused now.
    if (file.removal && info.exists() && !info.isFile()) {
        fail(file.target, EISDIR);
        return false;
    }
    // Nothing to keep; a folder in the way fails the rename.
    if (!info.isFile())
        return true;
    // A second name for the old file keeps it whatever the rename does;
    // where links are not to be had, a copy.
    const QString kept = temporaryFileName(file.target);
    if (::link(QFile::encodeName(file.target).constData(), QFile::encodeName(kept).constData()) != 0) {
        const int linkError = errno;
        QFile old(file.target);
        errno = 0;
        if (!old.copy(kept)) {
            // The copy's own reason (a full disk), else why there was no link.
            fail(file.target, errno != 0 ? errno : linkError);
            QFile::remove(kept);
            return false;
        }
    }
    file.kept = kept;
    return true;
}

bool FileSet::writeNote()
{
    QByteArray text = kNoteHeader;
    for (const File& file : files_)
        text += file.target.toUtf8() + '\t' + file.kept.toUtf8() + '\t' + file.temporary.toUtf8() + '\n';
    text += kNoteEnd;
    QString name = temporaryFileName(files_.front().target);
    name.insert(name.size() - 4, QStringLiteral(".set"));
    bool created = false;
    int rc = writeNewFile(name, text, &created);
    // The note and every temporary file it names are on the disk before the
    // first rename, so a power cut half way is undone like a kill.
    if (rc == 0)
        rc = flushPath(folderOf(name), true);
    if (rc != 0) {
        fail(files_.front().target, rc);
        if (created)
            QFile::remove(name);
        return false;
    }
    note_ = name;
    return true;
}

bool FileSet::place(std::size_t index)
{
    File& file = files_[index];
    if (placingHook() && !placingHook()(index)) {
        error_ = folderFailureText(folderOf(file.target), EIO);
        detail_ = file.target + QStringLiteral(": not placed");
        return false;
    }
    if (file.removal) {
        if (::unlink(QFile::encodeName(file.target).constData()) != 0 && errno != ENOENT) {
            fail(file.target, errno);
            return false;
        }
        return true;
    }
    QString placed;
    if (const int rc = renameInto(file.temporary, file.target, ExistingFile::Replace, &placed)) {
        fail(file.target, rc);
        return false;
    }
    file.temporary.clear();
    return true;
}

// Flushes the entries of every folder of the set to the disk.
bool FileSet::flushFolders(const QStringList& folders)
{
    for (const QString& folder : folders) {
        if (const int rc = flushPath(folder, true)) {
            fail(folder + QLatin1Char('/'), rc);
            return false;
        }
    }
    return true;
}

// Puts back the old files of the first `placed` files and removes every
// temporary and kept file.
void FileSet::undo(std::size_t placed)
{
    for (std::size_t i = 0; i < files_.size(); ++i) {
        File& file = files_[i];
        if (i < placed) {
            if (file.kept.isEmpty()) {
                if (!file.removal)
                    QFile::remove(file.target);
            } else if (renameFile(file.kept, file.target)) {
                file.kept.clear();
            }
        }
        if (!file.temporary.isEmpty())
            QFile::remove(file.temporary);
        if (!file.kept.isEmpty())
            QFile::remove(file.kept);
        file.temporary.clear();
        file.kept.clear();
    }
    if (!note_.isEmpty())
        QFile::remove(std::exchange(note_, QString()));
}

QString FileSet::busyText()
{
    return QStringLiteral("Druga radna stanica upravo snima fajlove u ovaj folder, poku{ajte ponovo malo kasnije.");
}

void FileSet::setLockWait(int milliseconds)
{
    lockWait() = milliseconds;
}

QStringList FileSet::writtenPaths() const
{
    QStringList paths;
    for (const File& file : files_)
        if (!file.removal)
            paths << file.target;
    return paths;
}

bool FileSet::commit()
{
    error_.clear();
    detail_.clear();
    failure_ = Failure::None;
    if (files_.empty())
        return true;
    QStringList folders;
    for (const File& file : files_)
        if (const QString folder = folderOf(file.target); !folders.contains(folder))
            folders << folder;
    const QString firstFolder = folders.front();
    // Always in one order, so two sets over the same folders never hold one each.
    folders.sort();
    const QDeadlineTimer until(lockWait().load());
    std::vector<std::unique_ptr<FolderLock>> locks;
    for (const QString& folder : folders) {
        auto lock = std::make_unique<FolderLock>();
        int rc = 0;
        switch (lock->lock(folder, until, &rc)) {
        case FolderLock::Result::Locked:
            locks.push_back(std::move(lock));
            continue;
        case FolderLock::Result::Busy:
            error_ = busyText();
            failure_ = Failure::Busy;
            return false;
        case FolderLock::Result::Failed:
            fail(folder + QLatin1Char('/'), rc);
            failure_ = folder == firstFolder ? Failure::NotStarted : Failure::Other;
            return false;
        }
    }
    // A set a killed program left half placed here (a folder chosen in a
    // dialog is swept at no start) is put back before it is written over.
    for (const QString& folder : folders)
        sweep(folder);
    for (File& file : files_) {
        if (!write(file) || !keepOld(file)) {
            if (failure_ == Failure::None)
                failure_ = Failure::Other;
            undo(0);
            return false;
        }
    }
    if (!writeNote()) {
        failure_ = Failure::Other;
        undo(0);
        return false;
    }
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (!place(i)) {
            failure_ = Failure::Other;
            undo(i);
            return false;
        }
    }
    // Every new name on the disk before the note goes, and the note's going
    // on the disk before the caller says the files are there: after a power
    // cut the set is the new one or, by the note, the old one.
    if (!flushFolders(folders)) {
        failure_ = Failure::Other;
        undo(files_.size());
        return false;
    }
    const QString note = std::exchange(note_, QString());
    QFile::remove(note);
    if (!flushFolders({folderOf(note)})) {
        failure_ = Failure::Other;
        return false;
    }
    for (File& file : files_)
        if (!file.kept.isEmpty())
            QFile::remove(std::exchange(file.kept, QString()));
    return true;
}

void reportWriteFailure(const QString& title, const QString& reason, const QString& detail)
{
    if (reason == FileSet::busyText())
        messages().message(reason, MessageIcon::Warning);
    else
        reportError(reason.isEmpty() ? title : title + QLatin1Char(' ') + reason, detail);
}

void removeStaleTemporaryFiles(const QString& folder)
{
    sweep(folder);
    removeUnheldLock(folder);
}


void removeLeftoverOutputFiles()
{
    QStringList folders{basePath(QStringLiteral("izvozexcel")), basePath(QStringLiteral("XML_TREZOR"))};
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        const QString letter(QChar{c});
        folders << InstallSettings::value(QStringLiteral("drive/") + letter,
                                          basePath(QStringLiteral("drives/") + letter));
    }
    for (const QString& folder : folders)
        if (QFileInfo(folder).isDir())
            removeStaleTemporaryFiles(folder);

    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    const QFileInfoList pdfs = QDir(basePath(QStringLiteral("pdf"))).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : pdfs) {
        const QRegularExpressionMatch m = printingPattern().match(file.fileName());
        if (!m.hasMatch())
            continue;
        const bool ours = m.captured(1) == hostTag();
        if ((ours && processEnded(m.captured(2).toLongLong())) || file.lastModified().toUTC() < hourAgo)
            QFile::remove(file.filePath());
    }
}

QString printingFileTemplate(const QString& folder)
{
    return QStringLiteral("%1/.printing-%2-%3-XXXXXX.pdf").arg(folder, hostTag()).arg(qint64(::getpid()));
}
