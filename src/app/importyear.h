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
    CurrentKept,     // the current database could not be moved aside; the program ends
};

// Copies <root>G<year-1>/f<firm>/plate.mdb over the working year's plate.mdb.
// The copy is made beside the current database first; only when it is
// complete is the current one moved into ARHIVA and the copy put in its
// place, so a failure at any step leaves the firm with its database.
ImportYearOutcome UveziBazuPrethodneGodine();

// What ends the program after an import (default: the main window closes).
void setProgramEndHook(std::function<void()> hook);  // empty: the default
