#pragma once
// Whether every text of a recorded printout can be read whole: measured in
// its font as the paper shows it (placed by its top edge, the box as wide as
// its ink from the first to the last character that is neither a blank nor
// an underscore of a line to write on, and as high as a line of its font),
// no text may be smaller than kSmallestPrintSize, cross the page's edge,
// overlap another text, run across a vertical rule or a side of a frame, or
// have a rule run through its letters; no rule, box or picture may leave the
// page.
// A text drawn twice at the same place (bold by overprint) is one text.
#include "common/printing.h"
#include "platform/money.h"
#include "platform/printer.h"
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <map>

class Database;

// The faults, one line each ("1/2 'text' crosses the right edge ..."); empty
// when the printout is readable.
QStringList printoutFaults(const RecordingPrinterBackend& r);

// Fails the test with the faults of `r`, naming the printout `what`.
void expectReadablePrintout(const RecordingPrinterBackend& r, const QString& what);

// What `r` holds, a line for each title, page and item with its font and
// place, so two printouts compare line by line.
QStringList printedLines(const RecordingPrinterBackend& r);

// `print` prints one printout into `r`, the current printer's backend: once
// as the printer stands, then again after a document on each page another
// printout may leave (A4 landscape, a sheet set in millimetres), in the font
// and draw width it stood at. Each time the printout must be readable, with
// every item on its page, and after the others the very printout of the
// first time, on the same pages. `r` is left empty.
void expectReadableAfterAnyPage(RecordingPrinterBackend& r, const std::function<void()>& print, const QString& what);

// The largest values a printout must hold, texts in the stored form.
namespace Largest {
// 99,999,999.99
Money amount();
// 744 hours, the most a month has.
constexpr double kHours = 744;
// A name, an address, a bank or a creditor: 40 characters with Serbian letters.
QString name();
QString address();
// A person's surname and first name, 40 characters with the blank between.
QString surname();
QString firstName();
QString jmbg();  // 13 digits
// A text of `length` characters (at most 40, as name() begins).
QString text(int length);

// The company's record with every field at its longest.
CompanyData company();

// Adds a row to `table` whose every column holds its largest value, but
// those `values` give: amounts 99,999,999.99, hours kHours, rates and
// coefficients 100, texts as long as the column takes up to 40 characters;
// whole numbers, dates and yes/no columns stay empty. Gives the row's rowid.
qint64 insertRow(Database& db, const QString& table, const std::map<QString, QVariant>& values = {});
}  // namespace Largest
