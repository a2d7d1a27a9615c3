/*
 * Settles where the program keeps its data and what its files may be called. Relative names are
 * joined to one base folder and looked up on disk without regard to case. The same lookup finds
 * dralen.ini, whose settings can redirect the root and drive folders, so baseFolder, basePath and
 * findPath must not read settings themselves, or the calls would go round in a circle. File names
 * are cleaned and cut to fit separately, without touching the disk. The admin code is kept in the
 * same settings as a salted hash made by libsodium.
 */
#include "platform/paths.h"
#include "platform/yuascii.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSettings>
#include <sodium.h>
#include <memory>

namespace {
QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

// An empty folder gives the bare name: a slash in front would turn a relative path into an
// absolute one.
QString joinPath(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The entry of `folder` named `name` whatever its case; an exact match wins,
// otherwise the first in name order, so the choice does not depend on the disk.
std::optional<QString> entryIgnoringCase(const QString& folder, const QString& name)
{
    // An empty folder means the current one, as findPath starts a relative path with nothing.
    // Hidden and system entries are listed too, so a name that differs only in case is found among
    // them as well.
    const QStringList entries =
        QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDir::Name);
    std::optional<QString> found;
    for (const QString& entry : entries) {
        if (entry == name)
            return entry;
        if (!found && entry.compare(name, Qt::CaseInsensitive) == 0)
            found = entry;
    }
    return found;
}


std::unique_ptr<QSettings> openSettings()
{
    return std::make_unique<QSettings>(basePath(QStringLiteral("dralen.ini")), QSettings::IniFormat);
}

const QString kAdminCodeKey = QStringLiteral("admin/codeHash");

// sodium_init runs once and its outcome is kept for the life of the process. It returns 1 when the
// library was already set up, so only a negative result is a failure.
bool sodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// The code is compared as a number when it is one, so "0123", "123" and
// "123.00" (the number dialog's answer as text) are the same code.
QByteArray normalisedCode(const QString& code)
{
    // The lazy groups leave outer zeros to the 0* parts, yet the whole part keeps at least one
    // digit: "000" gives "0", and "-0.50" gives "-", "0" and "5", put together as "-0.5". Hashes
    // are made from this form, so changing it can make codes already stored stop matching.
    static const QRegularExpression number(QStringLiteral("^(-?)0*(\\d+?)(?:\\.(\\d*?)0*)?$"));
    const QString trimmed = code.trimmed();
    const QRegularExpressionMatch m = number.match(trimmed);
    if (!m.hasMatch())
        return trimmed.toUtf8();
    QString canonical = m.captured(2);
    if (!m.captured(3).isEmpty())
        canonical += QLatin1Char('.') + m.captured(3);
    // "-0" and "-0.00" become plain "0", so zero has one form.
    if (!m.captured(1).isEmpty() && canonical != QLatin1String("0"))
        canonical.prepend(QLatin1Char('-'));
    return canonical.toUtf8();
}

// Wipes a copy of the code when it goes out of scope.
struct WipedBytes {
    QByteArray bytes;
    ~WipedBytes()
    {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};
}

QString baseFolder()
{
    // An unset and an empty variable count the same. A relative value is resolved against the
    // current working folder, so it can mean another place when the program starts elsewhere.
    QString folder = qEnvironmentVariable("DRALEN_HOME");
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/dralen");
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString basePath(const QString& relative)
{
    return findPath(joinPath(baseFolder(), relative));
}

QString rootFolderForChoice(const QString& krxContent)
{
    // Only the last character decides; empty content gives a null character and so falls through
    // to the default folder.
    const QChar last = krxContent.isEmpty() ? QChar() : krxContent.back();
    if (last == QLatin1Char('1'))
        return withTrailingSlash(InstallSettings::value(QStringLiteral("root/y"),
                                                        basePath(QStringLiteral("y"))));
    if (last == QLatin1Char('2'))
        return withTrailingSlash(InstallSettings::value(
            QStringLiteral("root/network"), basePath(QStringLiteral("network/tarvelin"))));
    return withTrailingSlash(basePath(QStringLiteral("tarvelin")));
}

// Walks the path part by part, replacing each with its spelling on disk: "/a/Data/X.txt" becomes
// "/a/data/x.TXT" if that is what exists. From the first missing part on, the rest stays as given,
// so the result also serves for a file still to be created.
QString findPath(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(path);
    QString current = clean.startsWith(QLatin1Char('/')) ? QStringLiteral("/") : QString();
    bool lookingUp = true;
    for (const QString& part : clean.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        QString next = joinPath(current, part);
        const bool special = part == QLatin1String(".") || part == QLatin1String("..");
        // The given spelling is tried first, and the folder is listed only when that fails.
        if (lookingUp && !special && !QFileInfo::exists(next)) {
            if (const auto entry = entryIgnoringCase(current, part))
                next = joinPath(current, *entry);
            else
                lookingUp = false;  // nothing below a missing part can exist
        }
        current = next;
    }
    // cleanPath drops a closing slash, so it is put back for callers that append a name directly.
    if (path.endsWith(QLatin1Char('/')))
        current = withTrailingSlash(current);
    return current;
}

namespace {
// The longest name most file systems take, in bytes of its encoded form.
constexpr qsizetype kMaxFileNameBytes = 255;

bool isBidiControl(char16_t c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// `stem` cut, a whole character at a time, until stem and extension fit.
QString fitted(QString stem, const QString& extension)
{
    // The limit counts encoded bytes, not characters: with ".pdf" 251 bytes remain, which is only
    // 125 letters of two bytes each.
    const qsizetype room = kMaxFileNameBytes - QFile::encodeName(extension).size();
    // A surrogate pair is removed as a whole, since half of one is not a valid character.
    while (!stem.isEmpty() && QFile::encodeName(stem).size() > room)
        stem.chop(stem.size() > 1 && stem.at(stem.size() - 1).isLowSurrogate() ? 2 : 1);
    return stem + extension;
}
}  // namespace

QString safeFileName(const QString& name)
{
    QString safe;
    safe.reserve(name.size());
    for (const QChar c : name) {
        if (const QString latin = yuSignToLatin(c); !latin.isEmpty()) {
            safe += latin;
            continue;
        }
        // These become "_" one for one ("a/b:c" gives "a_b_c"), while the control characters below
        // are dropped without a substitute.
        switch (c.unicode()) {
        case u'/': case u':': case u'*': case u'?': case u'"': case u'<': case u'>':
            safe += QLatin1Char('_');
            continue;
        default:
            break;
        }
        // Direction marks would show the name in another order than it has.
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || isBidiControl(c.unicode()))
            continue;
        safe += c;
    }
    // Only dots would name this folder or the one above it.
    if (safe.isEmpty() || safe.count(QLatin1Char('.')) == safe.size())
        return QStringLiteral("_");
    if (QFile::encodeName(safe).size() <= kMaxFileNameBytes)
        return safe;
    // Too long for the file system: shortened, its extension kept.
    const qsizetype dot = safe.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts no extension, and a tail of more than 16 characters, dot
    // included, is taken as part of the name and may be cut.
    const bool hasExtension = dot > 0 && safe.size() - dot <= 16;
    return fitted(hasExtension ? safe.left(dot) : safe, hasExtension ? safe.mid(dot) : QString());
}

QString safeFileName(const QString& name, const QString& extension)
{
    // The extension is added unchanged, so it must come with its dot; the name is shortened again
    // to make room for it.
    return fitted(safeFileName(name), extension);
}

std::optional<QString> driveFolder(const QString& letter)
{
    if (letter.size() != 1)
        return std::nullopt;
    // Lower case is folded first, so "c" and "C" share the setting "drive/C" and the default
    // folder "drives/C".
    char16_t c = letter.at(0).unicode();
    if (c >= u'a' && c <= u'z')
        c = char16_t(c - u'a' + u'A');
    if (c < u'A' || c > u'Z')
        return std::nullopt;
    const QString drive(QChar{c});
    const QString folder = withTrailingSlash(InstallSettings::value(
        QStringLiteral("drive/") + drive, basePath(QStringLiteral("drives/") + drive)));
    // A folder that cannot be made shows up as the writer's own failure.
    QDir().mkpath(folder);
    return folder;
}

// Gives an empty string when the drive can be used. The check itself may create the folder,
// because driveFolder does.
QString driveFolderRefusal(const QString& letter)
{
    const std::optional<QString> folder = driveFolder(letter);
    if (!folder)
        return QStringLiteral("\"%1\" nije slovo diska od A do Z.").arg(letter);
    // Both texts go in through one arg() call, so a "%1" inside the folder's path is not replaced
    // in turn.
    if (!QFileInfo(*folder).isDir())
        return QStringLiteral("Slovu diska %1 nije dodeljen folder koji postoji: %2")
            .arg(letter.toUpper(), QDir::cleanPath(*folder));
    return {};
}

namespace InstallSettings {
QString value(const QString& key, const QString& fallback)
{
    return openSettings()->value(key, fallback).toString();
}

void setValue(const QString& key, const QString& value)
{
    // The folder has to exist before the settings file can be written into it.
    QDir().mkpath(baseFolder());
    auto settings = openSettings();
    settings->setValue(key, value);
    settings->sync();
}

bool hasAdminCode()
{
    return !value(kAdminCodeKey).isEmpty();
}

bool setAdminCode(const QString& code)
{
    const WipedBytes plain{normalisedCode(code)};
    if (plain.bytes.isEmpty() || !sodiumReady())
        return false;
    // The text holds the salt and cost settings beside the hash, so it is all that verifying
    // needs. Each call draws a new salt: the same code gives a different text every time, and two
    // hashes can't be compared for equality.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, plain.bytes.constData(),
                          static_cast<unsigned long long>(plain.bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    QDir().mkpath(baseFolder());
    auto settings = openSettings();
    settings->setValue(kAdminCodeKey, QString::fromLatin1(hash));
    // Writing is forced here so that status() tells whether the code really reached the file.
    settings->sync();
    return settings->status() == QSettings::NoError;
}

bool checkAdminCode(const QString& code)
{
    const QByteArray hash = value(kAdminCodeKey).toLatin1();
    const WipedBytes plain{normalisedCode(code)};
    // With no code stored every attempt fails; hasAdminCode tells that case from a wrong code.
    if (hash.isEmpty() || plain.bytes.isEmpty() || !sodiumReady())
        return false;
    return crypto_pwhash_str_verify(hash.constData(), plain.bytes.constData(),
                                    static_cast<unsigned long long>(plain.bytes.size()))
        == 0;
}
}
