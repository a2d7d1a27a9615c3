#pragma once
// Another firm's databases of the working year, for the windows that read a
// second firm beside the open one (the average salaries, the annual return's
// "Iz druge baze", the M-4 collection).
//
// The firm is named by its number n, the number of its folder:
// <root>G<working year>/f<n>/plate.mdb, and its company database
// tardralen.mdb in the same folder. The working year names the folder
// whatever year a report shows. Each part of the path is found whatever its
// case. Both files are opened read-only and never created: a missing file
// is a failed opening, not an empty database.
//
// The operator's firm access (gPristup) is checked first: an operator bound
// to one firm may open no other. A refused or failed opening is told to the
// caller, who shows its own message; nothing is shown here.
#include <QtCore/QString>
#include <QtCore/QtGlobal>
#include <memory>

class Database;

struct OtherFirmDatabases {
    enum Outcome {
        Opened,
        Refused,  // the operator may not open that firm
        Failed,   // no such folder or file, or a file that is no database
    };
    Outcome outcome = Failed;
    QString detail;  // why it failed: the path or the driver's text
    std::unique_ptr<Database> plate;
    std::unique_ptr<Database> preduzece;  // only when asked for

    bool opened() const { return outcome == Opened; }
};

// The folder <root>G<working year>/f<n>, found whatever its case.
QString otherFirmFolder(qint32 firma);

// Opens firm n's plate.mdb and, with `companyToo`, its tardralen.mdb; both
// or neither. The databases close when the result goes.
OtherFirmDatabases openOtherFirm(qint32 firma, bool companyToo);
