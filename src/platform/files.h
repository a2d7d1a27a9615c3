#pragma once
// Files written under a temporary name and put in place when complete, so a
// failure or a kill never leaves half a file under the final name. Several
// workstations may write into one folder: temporary names are unique to a
// process, and a file already there is replaced only when the caller says so.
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
// same: "<path>.<host>-<process>-<n>.<random>.tmp".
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
// temporary file behind. While the files are renamed a note beside the first
// lists what is kept where, so a program killed half way is undone at the
// next start (removeStaleTemporaryFiles): the old set, never a mix.
class FileSet {
public:
    enum class Failure { None, NotStarted, Other };

    // The contents of the file `path` (an existing file is found whatever its case).
    void add(const QString& path, QByteArray contents);
    // As a text file: 8-bit lines with CR LF, as TextFileWriter writes them.
    void addText(const QString& path, const QStringList& lines);
    // An old file `path` that the new output no longer has: removed with the
    // set, kept when the set fails.
    void remove(const QString& path);
    // Writes and places every file; false with the reason in errorString().
    bool commit();
    QString errorString() const { return error_; }
    // NotStarted: the first file could not even be created (its folder is
    // wrong); Other: anything later.
    Failure failure() const { return failure_; }

    // For tests: called before the file at `index` is put in place (renamed
    // or removed); false fails that step.
    static void setPlacingHook(std::function<bool(std::size_t index)> hook);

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
    void undo(std::size_t placed);
    std::vector<File> files_;
    QString note_;
    QString error_;
    Failure failure_ = Failure::None;
};

// Removes from `folder` the temporary files of programs that ended while
// writing them: those of this computer whose process has ended, and any not
// written to for an hour. A file set such a program left half placed is put
// back to its old files first.
void removeStaleTemporaryFiles(const QString& folder);

// At start: the same in every folder the program writes its outputs to (the
// drive folders, the spreadsheet exports), and the half-written PDF files of
// printouts whose program ended (".printing-*.pdf" in the PDF folder).
void removeLeftoverOutputFiles();

// The name of a PDF being printed, in `folder`: ".printing-<host>-<process>-XXXXXX.pdf"
// as a QTemporaryFile template.
QString printingFileTemplate(const QString& folder);
