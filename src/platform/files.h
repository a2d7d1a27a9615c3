#pragma once
// Files written under a temporary name and put in place when complete, so a
// failure or a kill never leaves half a file under the final name. Several
// workstations may write into one folder: temporary names are unique to a
// process, and a file already there is replaced only when the caller says so.
#include <QtCore/QString>

// What happens when a file already holds the name a new file is put under.
enum class ExistingFile {
    Replace,  // the new file takes its place in one rename
    Refuse,   // the new file is not put in place; the old one stays
    NewName,  // the new file gets the next free name: "x.mdb", "x-2.mdb", "x-3.mdb", ...
};

// A name beside `path` for writing it, unique to this process and call:
// "<path>.<host>-<process>-<n>.tmp".
QString temporaryFileName(const QString& path);

// Renames the finished file `temporary` to `target` as `existing` says and
// returns the name it now has; empty when it could not be put in place (a
// refused name included), with the reason in *error. The temporary file is
// left for the caller to remove.
QString placeFile(const QString& temporary, const QString& target, ExistingFile existing, QString* error);

// Removes from `folder` the temporary files of programs that ended while
// writing them: those of this computer whose process has ended, and any not
// written to for an hour.
void removeStaleTemporaryFiles(const QString& folder);
