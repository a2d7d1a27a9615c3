#pragma once
// Files written under a temporary name and put in place when complete, so a
// failure or a kill never leaves half a file under the final name. Several
// workstations may write into one folder: temporary names are unique to a
// process, and a file already there is replaced only when the caller says so.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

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

// One output of several files, put in place together or not at all: every
// file is written under a temporary name beside its target, and only when
// all are complete are they renamed; the old files are kept aside until every
// rename has succeeded. A failure leaves each old file as it was and no
// temporary file behind.
class FileSet {
public:
    // The contents of the file `path` (an existing file is found whatever its case).
    void add(const QString& path, QByteArray contents);
    // As a text file: 8-bit lines with CR LF, as TextFileWriter writes them.
    void addText(const QString& path, const QStringList& lines);
    // Writes and places every file; false with the reason in errorString().
    bool commit();
    QString errorString() const { return error_; }

private:
    struct File {
        QString target;
        QByteArray contents;
        QString temporary;
        QString kept;  // the old file aside while the set is placed
    };
    bool write(File& file);
    bool keepOld(File& file);
    void undo(std::size_t placed);
    std::vector<File> files_;
    QString error_;
};

// Removes from `folder` the temporary files of programs that ended while
// writing them: those of this computer whose process has ended, and any not
// written to for an hour.
void removeStaleTemporaryFiles(const QString& folder);
