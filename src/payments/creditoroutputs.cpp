/*
 * Produces the paper and file outputs of a creditor view: payout lists, transfer orders and a text
 * file for the chamber. The public commands that print or write for the user first pass the view's
 * stale state to shownListsTaken and stop if it declines. Both list layouts run through printList,
 * which reads labels and rows from the view as it stands; the batch commands must therefore show a
 * creditor before printing it. The chamber file is built in memory by FajlKomora and then written
 * by writeChamberFile.
 */
#include "payments/creditoroutputs.h"
#include "payments/bankfiles.h"
#include "common/identifiers.h"
#include "common/printjob.h"
#include "common/texthelpers.h"
#include "common/typedcodes.h"
#include "db/records.h"
#include "payments/creditorview.h"
#include "payments/shownlists.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "platform/textfile.h"

namespace {

const QString kNotPrinted = QStringLiteral("Spisak nije od{tampan!");

// Position of one column. A right-aligned one extends to the left of x: IZNOS RATE ends at 100
// with a room of 27, so it begins at 73, just past the name column, which ends at 25 + 47 = 72.
struct Heading {
    const char* text;
    double x;
    bool right;   // ends at x
    double room;  // the column's width, for the heading and its values
};

// The two layouts of the payout list differ only in these values.
struct ListLayout {
    const char* naslov;
    double desno;  // right end of every rule
    std::vector<Heading> zaglavlje;
    bool kredit;  // the total under the instalment, else under the amount
};

// printList addresses these columns by index, so reordering them means changing the cell numbers
// there as well.
const ListLayout kLoans{"Spisak upla}enih obaveza po kreditima",
                        200,
                        {{"Red.broj", 5, false, 19},
                         {"Prezime i ime", 25, false, 47},
                         {"IZNOS RATE", 100, true, 27},
                         {"Period za otplatu", 110, false, 26},
                         {"Uk.vred. kredita", 165, true, 28},
                         {"Preostalo za uplatu", 200, true, 34}},
                        true};
const ListLayout kDeductions{"Spisak upla}enih obaveza",
                             195,
                             {{"Red.broj", 5, false, 19},
                              {"Prezime i ime", 25, false, 84},
                              {"Opis", 110, false, 57},
                              {"IZNOS", 195, true, 27}},
                             false};

// Reduces a label to the number leadingCode takes from it, so that its words stay out of titles
// and file names.
QString whole(const QString& label)
{
    return QString::number(leadingCode(label));
}

// Draws one document from top to bottom: letterhead, title, column headings, rows, total and
// signatures. The vertical positions are fixed down to the headings and run on from y after that.
void printList(const CreditorView& view, const ListLayout& layout, const BankPrintContext& context)
{
    const QString mesecGodina = whole(view.lblMesec) + QLatin1Char('/') + whole(view.lblGodina);
    PrintJob job(QString::fromLatin1(layout.naslov) + QStringLiteral(" - ") + trimBlanks(view.lblBanka)
                     + QStringLiteral(" - ") + whole(view.lblMesec) + QLatin1Char('.') + whole(view.lblGodina),
                 kA4Portrait);
    Printer& printer = job.printer();
    job.letterhead(context.podaci, context.logo);

    printer.setFontName(QStringLiteral("YUoptimar"));
    printer.setFontBold(false);
    printer.setFontSize(16);
    StampajCentrirano(QString::fromLatin1(layout.naslov), 103, 40);
    printer.setFontSize(12);
    StampajCentrirano(QStringLiteral("Isplata: ") + mesecGodina + QLatin1Char(' ') + view.lblDeo, 103, 46);
    printer.setFontBold(true);
    StampajUSirinu(trimBlanks(view.lblBanka) + QStringLiteral(" - ") + trimBlanks(view.lblTekuci), 103, 52, 195,
                   TextAnchor::Centre);
    printer.setFontBold(false);

    printer.setFontSize(10);
    CrtajHorizontalu(5, layout.desno, 60);
    // The values of a row in their headings' columns.
    auto cell = [&layout](int column, const PrintValue& value, int y) {
        const Heading& h = layout.zaglavlje[std::size_t(column)];
        StampajUSirinu(value, Money::fromDoubleOrZero(h.x), y, h.room,
                       h.right ? TextAnchor::Right : TextAnchor::Left);
    };
    // Used for columns whose heading is right-aligned, so the amounts end at the same x as the
    // heading.
    auto amountCell = [&layout](int column, Money value, int y) {
        const Heading& h = layout.zaglavlje[std::size_t(column)];
        StampajIznosUSirinu(value, Money::fromDoubleOrZero(h.x), y, 2, h.room);
    };
    for (std::size_t c = 0; c < layout.zaglavlje.size(); ++c)
        cell(int(c), QString::fromLatin1(layout.zaglavlje[c].text), 62);
    CrtajHorizontalu(5, layout.desno, 68);

    const TextListModel& list = view.listR;
    Money ukupno;
    // Starts one step above the first row, which the loop puts at 70, below the rule at 68.
    int y = 65;
    for (int row = 0; row < list.rowCount(); ++row) {
        y += 5;
        // The first page takes rows from 70 to 270, 41 of them; row 42 would fall on 275 and opens
        // a new page at 20. Following pages hold 51 rows and do not repeat the headings.
        if (y > 270) {
            printer.newPage();
            y = 20;
        }
        const Money rata = list.amount(row, CreditorView::colRata);
        cell(0, row + 1, y);
        cell(1, list.cell(row, CreditorView::colIme), y);
        // The flag selects the row's columns as well as the place of the total, so the indexes in
        // each branch must fit that layout's headings.
        if (layout.kredit) {
            amountCell(2, rata, y);
            cell(3, list.cell(row, CreditorView::colPeriod), y);
            // A row without a total loan value leaves both this column and the remaining debt
            // blank instead of printing zeros.
            if (const Money vrednost = list.amount(row, CreditorView::colUkupno); vrednost != Money()) {
                amountCell(4, vrednost, y);
                amountCell(5, list.amount(row, CreditorView::colPreostalo), y);
            }
        } else {
            cell(2, list.cell(row, CreditorView::colOpis), y);
            amountCell(3, rata, y);
        }
        ukupno += rata;
        CrtajHorizontalu(5, layout.desno, y + 4);
    }

    printer.setFontBold(true);
    // No page break is tested from here on. After a last row at 270 the total stands at 275, the
    // signatures at 281 and 288, and the date at 293, so raising the row limit pushes all of these
    // further down.
    y += 5;
    StampajTekst(QStringLiteral("UKUPNO"), 10, y);
    amountCell(layout.kredit ? 2 : 3, ukupno, y);
    CrtajHorizontalu(5, layout.desno, y + 4);
    printer.setFontBold(false);

    y += 6;
    const struct {
        const char* text;
        int x;
    } potpisi[] = {{"Obra~unao:", 35}, {"[ef ra~unovodstva:", 103}, {"Direktor:", 170}};
    for (const auto& s : potpisi) {
        StampajCentrirano(QString::fromLatin1(s.text), s.x, y);
        StampajCentrirano(QString(28, QLatin1Char('_')), s.x, y + 7);
    }
    y += 12;
    StampajTekst(QStringLiteral("Brevnik ") + Clock::today().toString(QStringLiteral("dd.MM.yyyy")), 5, y);
    printer.setFontSize(8);
    // The width is what remains between 50 and the end of the rules: 150 for loans, 145 for
    // deductions.
    StampajUSirinu(QStringLiteral("Molimo Vas da sve nepravilnosti u pogledu spiska dostavite u roku od 15 dana radi "
                                  "blagovremene korekcije."),
                   50, y, layout.desno - 50);
    // Reached when all drawing has succeeded; an exception leaves the function without finishing
    // the job.
    job.finish();
}

void printInLayoutOf(const CreditorView& view, const QString& tip, const BankPrintContext& context)
{
    if (loanLayout(tip))
        StampajSpisakPoKreditima(view, context);
    else
        StampajSpisakObaveza(view, context);
}

}  // namespace

// Codes 0 and 1 take the plain deduction layout and any other code, such as 3, the loan layout.
bool loanLayout(const QString& tip)
{
    const int kind = leadingCode(tip);
    return kind != 0 && kind != 1;
}

void StampajSpisakPoKreditima(const CreditorView& view, const BankPrintContext& context)
{
    printList(view, kLoans, context);
}

void StampajSpisakObaveza(const CreditorView& view, const BankPrintContext& context)
{
    printList(view, kDeductions, context);
}

// Prints the list the view is showing, without switching creditors. The row supplies just the type
// that decides the layout; when rowForCommand gives none, nothing is printed.
void printOneCreditor(const CreditorView& view, const BankPrintContext& context)
{
    if (!shownListsTaken(view.showing.stale(), kNotPrinted))
        return;
    if (const std::optional<int> row = rowForCommand(view.listBanke))
        printInLayoutOf(view, view.listBanke.cell(*row, CreditorView::colTip), context);
}

void printAllCreditors(CreditorView& view, const BankPrintContext& context)
{
    if (!shownListsTaken(view.showing.stale(), kNotPrinted))
        return;
    CreditorBatch batch(view);
    for (int row = 0; row < view.listBanke.rowCount(); ++row) {
        // Must come before the printing, which takes its labels and rows from the creditor shown.
        // Each pass opens a print job of its own.
        view.showCreditorRow(row);
        printInLayoutOf(view, view.listBanke.cell(row, CreditorView::colTip), context);
    }
}

// Puts all orders into one landscape job and returns the number of pages, two for each order.
// Creditors of type 3 get either one collective order or one for each employee.
int printCreditorOrders(CreditorView& view, Database& plate, const PaymentOrderFirm& firma)
{
    if (!shownListsTaken(view.showing.stale(), QStringLiteral("Nalozi nisu od{tampani!")))
        return 0;
    PrintJob job(QStringLiteral("Nalozi za prenos"), kA4Landscape);
    Printer& printer = job.printer();
    QString platilac;
    // Without a firm database or company data the payer's name stays empty and the orders are
    // still printed.
    if (firma.preduzece)
        if (const std::optional<CompanyData> podaci = readCompanyData(*firma.preduzece))
            platilac = podaci->naziv;
    QString racunIsplate, mesto;
    // The first record supplies the paying account and the place; without one the account is empty
    // and the place line holds just the date.
    Recordset p2 = plate.openRecordset(QStringLiteral("SELECT racun_za_isplatu, opstina FROM parametri2 ORDER BY rowid"));
    if (!p2.eof()) {
        racunIsplate = p2[0].text();
        mesto = p2[1].text();
    }
    mesto += QLatin1Char(' ') + Clock::today().toString(QStringLiteral("dd.MM.yyyy"));

    int pages = 0;
    auto twice = [&](const QString& svrha, Money iznos, const QString& primalac, const QString& racun,
                     const QString& pozivZaduzenje, const QString& pozivOdobrenje, const QString& modelOdobrenje,
                     int broj) {
        // A payment of nothing, or less, is no order.
        if (iznos <= Money())
            return;
        for (int copy = 0; copy < 2; ++copy) {
            // The job already has its first page, so a new one is asked for from the second copy
            // on: two orders make four pages with three breaks.
            if (pages++ > 0)
                printer.newPage();
            StampajNalogZaPrenos(firma, platilac, svrha, primalac, QStringLiteral("246"), iznos, racunIsplate, racun,
                                 pozivZaduzenje, pozivOdobrenje, QString(), modelOdobrenje, mesto, qint16(broj));
        }
    };

    CreditorBatch batch(view);
    const TextListModel& banke = view.listBanke;
    for (int row = 0; row < banke.rowCount(); ++row) {
        if (banke.code(row, CreditorView::colTip) != 3)
            continue;
        // These are copies, so they keep their values when showCreditorRow changes the view below.
        const QString primalac = banke.cell(row, CreditorView::colKreditor);
        const QString racun = banke.cell(row, CreditorView::colRacun);
        const QString poziv = banke.cell(row, CreditorView::colPoziv);
        // A collective order takes purpose and amount from the bank row itself, so the creditor's
        // employees need not be shown.
        if (banke.code(row, CreditorView::colZbirni) == 1) {
            twice(banke.cell(row, CreditorView::colSvrha), banke.amount(row, CreditorView::colIznos), primalac, racun,
                  poziv, QString(), QString(), row + 1);
            continue;
        }
        view.showCreditorRow(row);
        const TextListModel& linije = view.listR;
        // One order per employee line, with that line's own reference and model. They share the
        // creditor's number, row + 1. Three lines of which one is zero give two orders, four
        // pages.
        for (int r = 0; r < linije.rowCount(); ++r)
            twice(QStringLiteral("Uplata za: ") + linije.cell(r, CreditorView::colIme),
                  linije.amount(r, CreditorView::colRata), primalac, racun, poziv,
                  linije.cell(r, CreditorView::colPozivLinije), linije.cell(r, CreditorView::colModelLinije), row + 1);
    }
    job.finish();
    return pages;
}

// Builds the name and the lines without touching the disk. The first line describes the firm, and
// one numbered line per row of listR follows.
ChamberFile FajlKomora(const CreditorView& view, const CompanyData& podaci, const QString& firmTitle,
                       const QDate& datum)
{
    // Checked before anything is built, so an account that cannot be reduced to digits stops the
    // file with the reason in the exception.
    const std::optional<QString> ziroracun = bankAccountDigits(podaci.ziroracun);
    if (!ziroracun)
        throw RefusedError(QStringLiteral("@iro ra~un firme (ziroracun u podacima o firmi): ")
                           + bankAccountRefusal(podaci.ziroracun));
    ChamberFile out;
    // The numbers are joined without padding: part 0, month 5, year 2020 and the title ABCD give
    // komora052020ABC.txt before safeFileName.
    out.name = safeFileName(QStringLiteral("komora") + whole(view.lblDeo) + whole(view.lblMesec)
                            + whole(view.lblGodina) + firmTitle.left(3) + QStringLiteral(".txt"));
    out.lines << separatedRecord({trimBlanks(podaci.naziv) + QLatin1Char('-') + trimBlanks(podaci.grad),
                                  podaci.maticni, podaci.pib, *ziroracun,
                                  datum.toString(QStringLiteral("dd.MM.yyyy"))});
    const TextListModel& list = view.listR;
    for (int row = 0; row < list.rowCount(); ++row)
        out.lines << separatedRecord({QString::number(row + 1), list.cell(row, CreditorView::colIme),
                                      list.cell(row, CreditorView::colJmbg), list.cell(row, CreditorView::colNeto),
                                      list.cell(row, CreditorView::colRata)});
    return out;
}

// Asks for folder and date first, then reads the firm's data, builds the file and writes it. True
// is returned after the write succeeded; a cancelled question ends the command without a message
// from here.
bool writeChamberFile(const CreditorView& view, Database* preduzece, const QString& firmTitle)
{
    if (!shownListsTaken(view.showing.stale(), QStringLiteral("Fajl nije napravljen!")))
        return false;
    const QString greska = QStringLiteral("Greska!");
    const std::optional<QString> folder = askDriveFolder();
    if (!folder)
        return false;
    const std::optional<QDate> datum = messages().askDate(QStringLiteral("Unesite datum uplate!"), Clock::today());
    if (!datum)
        return false;
    std::optional<CompanyData> podaci;
    try {
        if (preduzece)
            podaci = readCompanyData(*preduzece);
    } catch (const std::exception& e) {
        reportError(greska, e);
        return false;
    }
    // Reached with no data both when there is no firm database and when it has no company record.
    if (!podaci) {
        messages().message(greska);
        return false;
    }
    ChamberFile file;
    try {
        // An exception here is reported before any file has been started.
        file = FajlKomora(view, *podaci, firmTitle, *datum);
    } catch (const std::exception& e) {
        reportError(QStringLiteral("Fajl nije napravljen!"), e);
        return false;
    }
    // Joined without a separator, so the folder has to come back from askDriveFolder with one at
    // its end.
    const QString path = *folder + file.name;
    if (!writeTextFile(path, file.lines))
        return false;
    messages().message(writtenFilesText(QStringLiteral("Gotovo"), {path}));
    return true;
}
