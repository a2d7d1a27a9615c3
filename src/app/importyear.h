#pragma once
// A new year starts from the firm's payroll database of the previous year:
// the still empty database of the working year is replaced by a copy of it,
// and the program ends, because the database it keeps open has changed.
#include <functional>

enum class ImportYearOutcome {
    NotEmpty,        // the working year has employees or calculations; nothing changed
    NoPreviousYear,  // no database in the previous year's firm folder; nothing changed
    Copied,          // the copy is the working year's database; the program ends
    CopyFailed,      // the firm keeps its database; the program ends
    CurrentKept,     // the current database could not be locked or backed up; the program ends
    WrittenMeanwhile,  // another workstation wrote the working year meanwhile; nothing changed, the program ends
};

// Copies <root>G<year-1>/f<firm>/plate.mdb over the working year's plate.mdb.
// The previous year is copied as one committed state beside the current
// database; the current one is then locked against other workstations and
// backed up into ARHIVA, and one rename puts the copy in its place, so a
// failure or a kill at any step leaves the firm a plate.mdb that opens.
// Under that lock the working year is checked once more to hold nothing.
ImportYearOutcome UveziBazuPrethodneGodine();

// What ends the program after an import (default: the main window closes).
void setProgramEndHook(std::function<void()> hook);  // empty: the default

// The import's file operations, in order; a hook sees each once it is done
// (tests stop the program there).
enum class ImportStep { PreviousYearCopied, DatabasesClosed, CurrentLocked, CurrentBackedUp, CopyInPlace };
void setImportStepHook(std::function<void(ImportStep)> hook);  // empty: none
