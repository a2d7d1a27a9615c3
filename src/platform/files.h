#pragma once
// Files written under a temporary name and put in place when complete, so a
// failure or a kill never leaves half a file under the final name. Several
// workstations may write into one folder: temporary names are unique to a
// process, a file already there is replaced only when the caller says so,
// and a set of files is written and placed by one of them at a time.
#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <vector>

// What happens when a file already holds the name a new file is put under.
enum class ExistingFile {
    Replace,  // the new file takes its place in one rename
    Refuse,   // the new file is not put in place; the old one stays
    NewName,  // the new file gets the next free name: "x.mdb", "x-2.mdb", "x-3.mdb", ...
};

// A name beside `path` for writing it, unique to this process and call, and
// to a second workstation whose computer and process numbers happen to be the
// same: "<path>.<host>-<process>-<n>.<random>.tmp", the file's own name cut
// where it would make too long a name. Every file the program writes goes
// through such a name, which removeStaleTemporaryFiles knows.
QString temporaryFileName(const QString& path);

// Renames the finished file `temporary` to `target` as `existing` says and
// returns the name it now has; empty when it could not be put in place (a
// refused name included), with the reason in *error. The file is flushed to
// the disk before the rename and its folder after it, so a power cut right
// after leaves the whole file under its name or none. The temporary file is
// left for the caller to remove.
QString placeFile(const QString& temporary, const QString& target, ExistingFile existing, QString* error);

// The steps that put a written file in place, in the order they happen.
enum class FileStep {
    FlushFile,    // a file's data flushed to the disk (its path)
    Rename,       // a file renamed into place (the name it now has)
    FlushFolder,  // a folder's entries flushed to the disk (its path)
};
// For tests: called at every step of every writer; nothing undoes it but
// another call (an empty function stops it).
void setFileStepTrace(std::function<void(FileStep step, const QString& path)> trace);

// Why files cannot be written into `folder`, as the user reads it (stored
// form), by the system's reason `error` (errno): no permission, no room on
// the disk, no such folder, or any other failure; the folder named in each.
QString folderFailureText(const QString& folder, int error);

// What the user is told once files are written: `done` ("Gotovo"), then the
// folder and the names of the files in it (`paths` share one folder).
QString writtenFilesText(const QString& done, const QStringList& paths);

// One output of several files, put in place together or not at all: every
// file is written under a temporary name beside its target, and only when
// all are complete are they renamed; the old files are kept aside until every
// rename has succeeded. A failure leaves each old file as it was and no
// temporary file behind. While the files are renamed a note beside the first
// lists what is kept where, so a program killed half way is undone at the
// next start (removeStaleTemporaryFiles): the old set, never a mix.
//
// Two workstations writing into one folder at once: the set holds the
// folder's lock (a lock on a file ".dralen-files.lock" there) while it writes
// and places its files, so the folder ends with one writer's whole set. A set
// that finds the folder locked waits a few seconds, then writes nothing and
// fails as Busy.
class FileSet {
public:
    enum class Failure { None, NotStarted, Busy, Other };

    // The contents of the file `path` (an existing file is found whatever its case).
    void add(const QString& path, QByteArray contents);
    // As a text file: 8-bit lines with CR LF, as TextFileWriter writes them.
    void addText(const QString& path, const QStringList& lines);
    // An old file `path` that the new output no longer has: removed with the
    // set, kept when the set fails.
    void remove(const QString& path);
    // Writes and places every file; false with the reason in errorString().
    // Each file is flushed to the disk before its rename and the folder after
    // the renames, so when commit() returns true the set is on the disk.
    bool commit();
    // Why it failed, as the user reads it (a sentence in the stored form that
    // names the folder and the reason), or busyText().
    QString errorString() const { return error_; }
    // The system's own text of the failure, with the file it concerns.
    QString errorDetail() const { return detail_; }
    // The files the set writes (not those it removes), in the order added.
    QStringList writtenPaths() const;
    // NotStarted: the first file could not even be created (its folder is
    // wrong); Busy: another workstation was writing into the folder, and
    // errorString() is busyText(); Other: anything else.
    Failure failure() const { return failure_; }

    // What the user is told when another workstation was writing.
    static QString busyText();

    // For tests: called before the file at `index` is put in place (renamed
    // or removed); false fails that step.
    static void setPlacingHook(std::function<bool(std::size_t index)> hook);
    // For tests: how long a set waits for a folder another one holds.
    static void setLockWait(int milliseconds);

private:
    struct File {
        QString target;
        QByteArray contents;
        bool removal = false;
        QString temporary;
        QString kept;  // the old file aside while the set is placed
    };
    bool write(File& file);
    bool keepOld(File& file);
    bool place(std::size_t index);
    bool writeNote();
    bool flushFolders(const QStringList& folders);
    void undo(std::size_t placed);
    void fail(const QString& path, int error);
    std::vector<File> files_;
    QString note_;
    QString error_;
    QString detail_;
    Failure failure_ = Failure::None;
};

// Tells the user that a file or a set of files was not written: busyText()
// alone when another workstation was writing into the folder, else `title`
// followed by `reason` (FileSet::errorString), with the system's `detail`.
void reportWriteFailure(const QString& title, const QString& reason, const QString& detail = {});

// Removes from `folder` the temporary files of programs that ended while
// writing them: those of this computer whose process has ended, and any not
// written to for an hour; and the lock file a killed writer left, when no
// one holds it. A file set such a program left half placed is put back to its
// old files first. What a running program is writing stays.
void removeStaleTemporaryFiles(const QString& folder);

// At start: the same in every folder the program writes its outputs to (the
// drive folders, the spreadsheet exports, the Treasury files), and the
// half-written PDF files of printouts whose program ended (".printing-*.pdf"
// in the PDF folder).
void removeLeftoverOutputFiles();

// The name of a PDF being printed, in `folder`: ".printing-<host>-<process>-XXXXXX.pdf"
// as a QTemporaryFile template.
QString printingFileTemplate(const QString& folder);
