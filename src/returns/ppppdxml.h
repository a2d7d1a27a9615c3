#pragma once
// The PPP-PD individual return as the tax authority's XML file: one document
// of the window's header and ticked rows, split into a second document from
// the 1000th written entry, each a complete declaration numbering its entries
// from 1; and the export that asks for the target and puts the files in place.
#include <QtCore/QByteArray>
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <vector>

// One row of the PPP-PD list: 25 text cells by column and its tick.
struct PPPPDRow {
    QStringList cells;
    bool checked = false;
};

// The header controls as the window holds them (stored YU-ASCII texts) and
// whether each marker is shown.
struct PPPPDHeader {
    QString vrstaPrijave;      // POD11
    QString mesec;             // POD121, "03 - Mart"
    QString godina;            // POD122
    QDate datumPlacanja;       // POD14
    QString tipIsplatioca;     // POD21
    QString pib;               // POD22
    QString brojZaposlenih;    // POD23
    QString maticni;           // POD25
    QString naziv;             // POD26
    QString sediste;           // POD27
    QString telefon;           // POD28
    QString ulica;             // POD29
    QString email;             // POD210
    bool akontacija = false;   // lblAkontacija shown
    bool konacna = false;      // lblKonacna shown
};

namespace PPPPDXml {
inline constexpr char kNamespace[] = "http://pid.purs.gov.rs";
inline constexpr int kEntriesPerFile = 999;

// One document, or two when more than 999 rows are ticked. `today` gives
// each document's client mark (YYYYMMDD).
QList<QByteArray> documents(const PPPPDHeader& header, const std::vector<PPPPDRow>& rows, const QDate& today);

enum class WriteResult {
    Written,
    CannotCreate,  // the first file cannot be started at all: the target is wrong
    Failed,        // anything later; the old files are as they were
};
// Writes the documents to `first` and `second` as one file set: both new or
// both as they were, whatever fails or stops the program; with one document
// an old `second` is removed with the set. `error` takes the reason of a
// failure as the user reads it (the folder and why), `detail` the system's text.
WriteResult write(const QString& first, const QString& second, const QList<QByteArray>& documents,
                  QString* error = nullptr, QString* detail = nullptr);

// The export of the window's return: asks for the target (a drive letter, or
// "0" for a file name), writes the files and says how it ended.
void exportReturn(const PPPPDHeader& header, const std::vector<PPPPDRow>& rows);
}  // namespace PPPPDXml
