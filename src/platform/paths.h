#pragma once
// The base folder, the installation settings in <base>/dralen.ini, the root
// folders, drive letters and path lookup without regard to case.
#include <QtCore/QString>
#include <optional>

// $DRALEN_HOME, or ~/dralen; absolute, without a trailing separator.
QString baseFolder();
// <base>/<relative>, with each existing part found whatever its case.
QString basePath(const QString& relative);

// The root data folder that the start-up location file's last character
// selects: "1" the folder set for it in dralen.ini, "2" the network share's
// folder, anything else <base>/tarvelin. Always ends with "/".
QString rootFolderForChoice(const QString& krxContent);

// An existing file or folder whatever the case of each part of `path`;
// parts that do not exist keep the spelling given, so new ones are created
// as the caller spells them.
QString findPath(const QString& path);

// A name from data made safe as one file name inside its folder: YU-ASCII
// letters spelt out ("\" is Dj), no separators, no "..", no control or
// direction characters, at most 255 bytes (a longer name is shortened, its
// extension kept).
QString safeFileName(const QString& name);
// The same with `extension` (".xlsx") appended; the name gives way to it.
QString safeFileName(const QString& name, const QString& extension);

// The folder a drive letter stands for (setting drive/<L>, default
// <base>/drives/<L>), created when first used; ends with "/". Only a single
// letter A to Z (folded to upper case); anything else gives nothing, so the
// caller passes the first character of the typed answer.
std::optional<QString> driveFolder(const QString& letter);
// Why the drive answer `letter` gives no folder to write into, as the user
// reads it (stored form): it is no letter A to Z, or its folder is not there
// and cannot be made (the folder named). Empty when driveFolder gives a folder.
QString driveFolderRefusal(const QString& letter);

// Installation settings kept in <base>/dralen.ini.
namespace InstallSettings {
QString value(const QString& key, const QString& fallback = {});
void setValue(const QString& key, const QString& value);

// The administrator access code is kept only as a salted hash. A code that
// is a number is compared as a number ("0123" and "123.00" are 123).
bool hasAdminCode();
// False, with the stored code unchanged, for an empty code or when the hash
// cannot be made or stored.
bool setAdminCode(const QString& code);
bool checkAdminCode(const QString& code);
}
