/*
 * Builds the PPP-PD declaration as XML and puts it on the chosen drive or under a chosen file
 * name. exportReturn() settles the target first, then documents() renders the ticked rows in
 * memory, and write() hands the finished bytes to one file set. A Document goes through a fixed
 * order: the constructor writes the header and leaves the income section open, add() appends
 * entries and sums their amounts, and finish() closes the section and writes the totals. Nothing
 * is rendered or written if the user gives up or the target is refused.
 */
#include "returns/ppppdxml.h"
#include "common/typedcodes.h"
#include "common/texthelpers.h"
#include "common/xmllines.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/numbers.h"
#include "platform/paths.h"
#include <array>

namespace PPPPDXml {
namespace {

constexpr int kTotals = 7;
constexpr int kFirstAmount = 10;  // columns 10 to 16 are totalled
// Runs parallel to the amount columns: index 0 is column 10 and index 6 column 16. The same names
// serve the entries and the totals, so reordering them would put amounts under wrong tags in both.
constexpr std::array<QByteArrayView, kTotals> kAmountNames = {"ns1:Bruto", "ns1:OsnovicaPorez", "ns1:Porez",
                                                               "ns1:OsnovicaDoprinosi", "ns1:PIO", "ns1:ZDR",
                                                               "ns1:NEZ"};
constexpr std::array<const char*, 5> kMfp = {"MFP.1", "MFP.2", "MFP.4", "MFP.11", "MFP.12"};
// Columns 17 to 21 follow the order of kMfp, so MFP.4, at index 2, comes from column 19.
constexpr int kFirstMfp = 17;

// A row shorter than the column asked for reads as empty. The static text is needed because a
// reference is returned; a local one would be gone by the time the caller reads it.
const QString& cell(const PPPPDRow& row, int column)
{
    static const QString empty;
    return column < row.cells.size() ? row.cells.at(column) : empty;
}

class Document {
public:
    Document(const PPPPDHeader& header, const QDate& today)
    {
        xml_.raw("<?xml version='1.0' encoding='UTF-8'?>");
        xml_.raw(QByteArray("<ns1:PodaciPoreskeDeklaracije xmlns:ns1='") + kNamespace
                 + "' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'>");
        xml_.open("ns1:PodaciOPrijavi");
        xml_.leaf("ns1:KlijentskaOznakaDeklaracije", today.toString(QStringLiteral("yyyyMMdd")));
        xml_.leaf("ns1:VrstaPrijave", QString::number(leadingCode(header.vrstaPrijave)));
        // Year 2024 with month "03 - Mart" gives 2024-03.
        xml_.leaf("ns1:ObracunskiPeriod",
                  QString::number(leadingCode(header.godina)) + QLatin1Char('-') + header.mesec.left(2));
        // The two markers are independent fields: this one hangs on `akontacija` being off, while
        // the MFP section in add() asks for `konacna`.
        if (!header.akontacija)
            xml_.leaf("ns1:OznakaZaKonacnu", QStringLiteral("K"));
        xml_.leaf("ns1:DatumPlacanja", header.datumPlacanja.toString(Qt::ISODate));
        xml_.close("ns1:PodaciOPrijavi");
        xml_.open("ns1:PodaciOIsplatiocu");
        xml_.leaf("ns1:TipIsplatioca", QString::number(leadingCode(header.tipIsplatioca)));
        xml_.leaf("ns1:PoreskiIdentifikacioniBroj", header.pib);
        xml_.leaf("ns1:BrojZaposlenih", header.brojZaposlenih);
        xml_.leaf("ns1:MaticniBrojisplatioca", header.maticni);
        xml_.leaf("ns1:NazivPrezimeIme", PresloviYU(header.naziv));
        xml_.leaf("ns1:SedistePrebivaliste", PresloviYU(header.sediste));
        xml_.leaf("ns1:Telefon", header.telefon);
        xml_.leaf("ns1:UlicaIBroj", PresloviYU(header.ulica));
        xml_.leaf("ns1:eMail", header.email);
        xml_.close("ns1:PodaciOIsplatiocu");
        // Left open on purpose: the entries of add() go inside it, and finish() closes it.
        xml_.open("ns1:DeklarisaniPrihodi");
    }

    int entries() const { return entries_; }

    void add(const PPPPDRow& row, const PPPPDHeader& header)
    {
        // Counted before it is written, so the first entry is number 1. The number counts written
        // entries and can differ from the list's own column 0 when some rows are unticked.
        ++entries_;
        xml_.open("ns1:PodaciOPrihodima");
        xml_.leaf("ns1:RedniBroj", QString::number(entries_));
        xml_.leaf("ns1:VrstaIdentifikatoraPrimaoca", cell(row, 1));
        xml_.leaf("ns1:IdentifikatorPrimaoca", cell(row, 2));
        xml_.leaf("ns1:Prezime", PresloviYU(cell(row, 3)));
        xml_.leaf("ns1:Ime", PresloviYU(cell(row, 4)));
        xml_.leaf("ns1:OznakaPrebivalista", cell(row, 5));
        xml_.leaf("ns1:SVP", cell(row, 6));
        // An advance payment keeps the element but leaves it empty.
        xml_.leaf("ns1:BrojKalendarskihDana", header.akontacija ? QString() : cell(row, 7));
        // The hours declared never exceed the month's fund.
        const bool hoursWithinFund = readNumber(cell(row, 8)) <= readNumber(cell(row, 9));
        // With 190 hours and a fund of 176 the fund's cell is written, 176; with 160 hours the
        // hours' own cell is. The numbers serve only the comparison, and the cell's text goes out
        // as it stands.
        xml_.leaf("ns1:BrojEfektivnihSati", cell(row, hoursWithinFund ? 8 : 9));
        xml_.leaf("ns1:MesecniFondSati", cell(row, 9));
        for (int i = 0; i < kTotals; ++i) {
            const QString& amount = cell(row, kFirstAmount + i);
            xml_.leaf(kAmountNames[size_t(i)], amount);
            // The entry carries the cell's text, the total the amount read from it, so the totals
            // come from exactly the rows written to this document.
            totals_[size_t(i)] += readMoney(amount);
        }
        xml_.leaf("ns1:PIOBen", QStringLiteral("0"));
        if (header.konacna && hasMfp(row)) {
            xml_.open("ns1:DeklarisaniMFP");
            // One non-zero value is enough to bring in all five, the zero or empty ones included.
            for (size_t i = 0; i < kMfp.size(); ++i) {
                xml_.open("ns1:MFP");
                xml_.leaf("Oznaka", QString::fromLatin1(kMfp[i]));
                xml_.leaf("Vrednost", cell(row, kFirstMfp + int(i)));
                xml_.close("ns1:MFP");
            }
            xml_.close("ns1:DeklarisaniMFP");
        }
        xml_.close("ns1:PodaciOPrihodima");
    }

    // Takes the text out of the writer, so the document is spent afterwards and must be replaced
    // before another add().
    QByteArray finish()
    {
        xml_.close("ns1:DeklarisaniPrihodi");
        xml_.open("ns1:Ukupno");
        for (int i = 0; i < kTotals; ++i)
            xml_.leaf(kAmountNames[size_t(i)], totals_[size_t(i)].toString());
        xml_.leaf("ns1:PIOBen", QStringLiteral("0.00"));
        xml_.close("ns1:Ukupno");
        xml_.close("ns1:PodaciPoreskeDeklaracije");
        return xml_.take();
    }

private:
    static bool hasMfp(const PPPPDRow& row)
    {
        for (size_t i = 0; i < kMfp.size(); ++i)
            if (readNumber(cell(row, kFirstMfp + int(i))) != 0)
                return true;
        return false;
    }

    XmlLines xml_;
    int entries_ = 0;
    std::array<Money, kTotals> totals_{};
};

}  // namespace

QList<QByteArray> documents(const PPPPDHeader& header, const std::vector<PPPPDRow>& rows, const QDate& today)
{
    QList<QByteArray> result;
    Document document(header, today);
    for (const PPPPDRow& row : rows) {
        if (!row.checked)
            continue;
        // Tested before adding, so the split needs a further ticked row: 999 ticked rows give one
        // document, 1000 give 999 and 1. The isEmpty() test allows a single split, which matches
        // the two file names write() takes.
        if (document.entries() == kEntriesPerFile && result.isEmpty()) {
            result.append(document.finish());
            // A new object repeats the header and starts the entry numbers and totals from zero.
            document = Document(header, today);
        }
        document.add(row, header);
    }
    // Appended even when no row was ticked, so the list always holds at least one document, then
    // one without entries.
    result.append(document.finish());
    return result;
}

WriteResult write(const QString& first, const QString& second, const QList<QByteArray>& documents, QString* error,
                  QString* detail)
{
    // One set: both files new, or both as they were; a second file the new
    // return does not have goes with it.
    FileSet files;
    files.add(first, documents.value(0));
    if (documents.size() > 1)
        files.add(second, documents.at(1));
    else
        files.remove(second);
    // The calls above only register the changes; this one carries them out, and the error texts
    // are read after it.
    if (files.commit())
        return WriteResult::Written;
    if (error)
        *error = files.errorString();
    if (detail)
        *detail = files.errorDetail();
    // Only a set that never started counts as a wrong target; any later failure is Failed.
    return files.failure() == FileSet::Failure::NotStarted ? WriteResult::CannotCreate : WriteResult::Failed;
}

void exportReturn(const PPPPDHeader& header, const std::vector<PPPPDRow>& rows)
{
    // Shared wording for a letter that leads to no folder.
    const QString driveMessage = QStringLiteral("Greska! Proverite da li ste dobro uneli slovo memorijskog uredjaja!");
    // A closed dialog answers an empty text, as the program's text dialog does.
    const QString answer =
        trimBlanks(messages()
                       .askText(QStringLiteral("Unesite slovo memorijskog uredjaja! 0 za pretragu"), QStringLiteral("F"))
                       .value_or(QString()))
            .left(1);
    QString first;
    QString second;
    if (answer == QLatin1String("0")) {
        const std::optional<QString> chosen = messages().askSaveFile(
            QStringLiteral("Izaberite folder za snimanje XML fajla!"), QStringLiteral("ppppd"),
            QStringLiteral("*.xml"));
        // Closing the file dialog ends the export silently.
        if (!chosen)
            return;
        // The chosen name is extended, so "ppppd" gives ppppd.xml and ppppd2.xml.
        first = *chosen + QStringLiteral(".xml");
        second = *chosen + QStringLiteral("2.xml");
    } else {
        const std::optional<QString> folder = driveFolder(answer);
        if (!folder) {
            messages().message(driveMessage, MessageIcon::Error);
            return;
        }
        if (const QString refusal = driveFolderRefusal(answer); !refusal.isEmpty()) {
            messages().message(QStringLiteral("Greska! ") + refusal, MessageIcon::Error);
            return;
        }
        first = findPath(*folder + QStringLiteral("ppppd.xml"));
        second = findPath(*folder + QStringLiteral("ppppd2.xml"));
    }

    const QList<QByteArray> written = documents(header, rows, Clock::today());
    QString reason;
    QString detail;
    // write() has filled `reason` and `detail` before any case runs. Both failure results are
    // reported alike.
    switch (write(first, second, written, &reason, &detail)) {
    case WriteResult::Written:
        // The second name is mentioned only when a second document was written; with one document
        // that path was cleared instead.
        messages().message(writtenFilesText(QStringLiteral("Zavrsen je izvoz u XML fajl!"),
                                            written.size() > 1 ? QStringList{first, second} : QStringList{first}),
                           MessageIcon::Information);
        break;
    case WriteResult::CannotCreate:
    case WriteResult::Failed:
        // The folder and why it took no file, whichever file it refused.
        reportWriteFailure(QStringLiteral("Greska!"), reason, detail);
        break;
    }
}

}  // namespace PPPPDXml
