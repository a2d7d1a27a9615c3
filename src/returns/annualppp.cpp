/*
 * Collects a period's gross, tax and contribution sums per employee key into a hash, turns them
 * into list rows, and prints those rows as a form or writes them as text records. firmSums and
 * otherFirmSums both go through gather, which fills the hash from the calculation tables and hands
 * out the sums employee by employee. addOldProgram matches by identity number instead, so it has
 * to run on a list that already holds the firm's rows. Counting, printing and filing read the
 * finished lists. The order of the Column enum ties together the selected amounts, the cells and
 * the loops that step from Bruto or Oporezivo.
 */
#include "returns/annualppp.h"
#include "common/printjob.h"
#include "common/printing.h"
#include "common/texthelpers.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <functional>

namespace AnnualPPP {

namespace {

// The year sums of one employee key.
struct Sums {
    // The sums stay unrounded here; row rounds them once they are complete. The exemption stays 0
    // unless a query delivers all six amounts.
    Money bruto;
    Money porez;
    Money pio;
    Money zo;
    Money nez;
    Money oslobodjenje;
};
using SumsById = QHash<qint64, Sums>;

// Meant for a finished sum, not for single records: three amounts of 100.40 add up to 301.20 and
// give 301, while rounding each first would give 300.
Money wholeDinars(Money amount)
{
    return amount.rounded(0);
}

// Rows of `sql` (employee key first, then the amounts named by `fields`,
// in the order bruto, porez, pio, zo, nez, oslobodjenje) added to the sums.
void addRows(Database& db, const QString& sql, const QVariantList& params, int fields, SumsById& sums)
{
    // The subscript creates a zeroed entry on a key's first record, so several queries can add to
    // the same employee in turn. Keys the register lacks get an entry too, which gather then
    // passes over.
    db.forEachRecord(sql, params, [&](const std::vector<FieldView>& f) {
        Sums& s = sums[f[0].integer()];
        // This order has to match the order of the amounts in each SELECT, since the values are
        // paired by position and not by column name.
        Money* into[] = {&s.bruto, &s.porez, &s.pio, &s.zo, &s.nez, &s.oslobodjenje};
        // Column 0 is the key, so amount i sits in column i + 1. With fewer than six fields the
        // later sums keep their value; more than six would run past the array.
        for (int i = 0; i < fields; ++i)
            *into[i] += f[std::size_t(i) + 1].money();
    });
}

// The column names are parameters because the tables spell them differently. For March 2015 to
// February 2016 the year range admits both whole years, and the second condition then keeps the
// keys 201503 to 201602.
QString periodCriteria(const QString& godina, const QString& mesec)
{
    // The year range first, so the year and month index serves the search.
    return QStringLiteral("%1 BETWEEN ? AND ? AND %1 * 100 + %2 BETWEEN ? AND ?").arg(godina, mesec);
}

// The values follow the four placeholders of periodCriteria in order. Integer division drops the
// month, so keys 201503 and 201602 give 2015, 2016, 201503, 201602.
QVariantList periodParams(const Period& p)
{
    return {p.startKey / 100, p.endKey / 100, p.startKey, p.endKey};
}

// Finals and compensations with the five amounts, and the exemption when asked.
void addFinalsAndCompensations(Database& db, const Period& p, bool oslobodjenje, SumsById& sums)
{
    // The exemption goes last in the list, so leaving it out does not shift the positions of the
    // other five amounts.
    const QString amounts = QStringLiteral(
        "BRUTO, porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost%1")
                                .arg(oslobodjenje ? QStringLiteral(", Oslobodjenje") : QString());
    // Has to equal the number of amounts selected above, as addRows reads that many columns after
    // the key.
    const int fields = oslobodjenje ? 6 : 5;
    // A table the database lacks is skipped and adds nothing; the other tables are still read.
    if (db.hasTable(QStringLiteral("obracuni")))
        addRows(db,
                QStringLiteral("SELECT ID_RADNIK, %1 FROM obracuni WHERE %2")
                    .arg(amounts, periodCriteria(QStringLiteral("GODINA"), QStringLiteral("MEsec"))),
                periodParams(p), fields, sums);
    if (db.hasTable(QStringLiteral("bolovanja_obracuni")))
        addRows(db,
                QStringLiteral("SELECT ID_RADNIK, %1 FROM bolovanja_obracuni WHERE %2")
                    .arg(amounts, periodCriteria(QStringLiteral("godina"), QStringLiteral("mesec"))),
                periodParams(p), fields, sums);
    // This query delivers gross and tax only, hence the count of 2: these records raise bruto and
    // porez and leave the contributions as they are.
    if (db.hasTable(QStringLiteral("invalidi_obracuni")))
        addRows(db,
                QStringLiteral("SELECT id_radnik, BRUTO, porez_na_zaradu FROM invalidi_obracuni WHERE %1")
                    .arg(periodCriteria(QStringLiteral("godina"), QStringLiteral("mesec"))),
                periodParams(p), 2, sums);
}

struct Employee {
    // The key that links the register to the sums; it does not reach the finished row.
    qint64 id = 0;
    QString prezime;
    QString ime;
    QString jmbg;
    QString adresa;
    // Has no column in the list. firmSums passes it on beside the row so that the caller can tell
    // the two kinds of recipient apart.
    bool nijeURo = false;
};

// Reads the whole register into memory in key order, which becomes the order of the recipients.
// The trailing underscore is needed because register is a reserved word in C++.
std::vector<Employee> register_(Database& db)
{
    std::vector<Employee> employees;
    // Without the table the result is empty, and gather then stops before it runs a query on the
    // calculations.
    if (!db.hasTable(QStringLiteral("radnici")))
        return employees;
    db.forEachRecord(QStringLiteral("SELECT ID_RADNIK, Prezime, Ime, JMBG, ADRESA, nije_u_ro FROM radnici "
                                    "ORDER BY ID_RADNIK"),
                     {}, [&](const std::vector<FieldView>& f) {
                         employees.push_back(Employee{f[0].integer(), f[1].text(), f[2].text(), f[3].text(),
                                                      f[4].text(), f[5].yes()});
                     });
    return employees;
}

// Takes the taxable amount unrounded, because its source differs between the own and another firm.
// Rounding comes after the subtraction: 1000.60 less 100.40 is 900.20 and gives 900, while
// rounding both first would give 1001 less 100, or 901.
TextListRow row(const Employee& e, const Sums& s, Money oporezivo)
{
    TextListRow r;
    // The cells follow the Column enum from RedBr to Prezime. The first stays empty until
    // appendNumbered knows the position in the list.
    r.cells = {QString(),
               e.prezime + QLatin1Char(' ') + e.ime,
               e.jmbg,
               wholeDinars(s.bruto),
               wholeDinars(oporezivo),
               wholeDinars(s.porez),
               wholeDinars(s.pio),
               wholeDinars(s.zo),
               wholeDinars(s.nez),
               e.adresa,
               e.ime,
               e.prezime};
    return r;
}

}  // namespace

std::vector<TextListColumn> columns()
{
    // One entry per value of the Column enum in the same order, since cells are addressed by these
    // indexes everywhere else.
    std::vector<TextListColumn> c{
        {QStringLiteral("Red br"), 800},
        {QStringLiteral("Prezime i ime"), 2500},
        {QStringLiteral("JMBG"), 1800},
        {QStringLiteral("BRUTO"), 1400, true},
        {QStringLiteral("Oporezivo"), 1400, true},
        {QStringLiteral("Porez na dohodak"), 1400, true},
        {QStringLiteral("Dop.PIO zaposlenog"), 1400, true},
        {QStringLiteral("Dop.ZDR zaposlenog"), 1400, true},
        {QStringLiteral("Dop.NEZ zaposlenog"), 1400, true},
        {QStringLiteral("Adresa"), 1},
        {QStringLiteral("Ime"), 1},
        {QStringLiteral("Prezime"), 1},
    };
    // Hidden columns still carry data: the printout reads Adresa, and the filing records read Ime
    // and Prezime from them.
    for (int i : {Adresa, Ime, Prezime})
        c[std::size_t(i)].hidden = true;
    return c;
}

// Checks the input before computing anything from it. A start after the end is accepted, and the
// BETWEEN conditions then match no record.
std::optional<Period> period(int mesecOd, int godinaOd, int mesecDo, int godinaDo)
{
    if (mesecOd < 1 || mesecOd > 12 || mesecDo < 1 || mesecDo > 12 || godinaOd < 1 || godinaDo < 1)
        return std::nullopt;
    Period p;
    // With two digits for the month the keys sort in calendar order: December 2015 is 201512 and
    // January 2016 is 201601.
    p.startKey = godinaOd * 100 + mesecOd;
    p.endKey = godinaDo * 100 + mesecDo;
    // The dates serve the query on other incomes, which filters by a full date; the calculation
    // tables are filtered by the keys.
    p.first = QDate(godinaOd, mesecOd, 1);
    p.last = QDate(godinaDo, mesecDo, VratiBrojDana(mesecDo, godinaDo));
    // QDate is invalid when the day exceeds the month. If 29 came back for February 1900, the
    // first of that month plus one month less one day gives February 28.
    if (!p.last.isValid())  // a February 29 of a year the calendar gives 28
        p.last = QDate(godinaDo, mesecDo, 1).addMonths(1).addDays(-1);
    return p;
}

namespace {

// Each employee of the register whose gross sum is not 0, in register order,
// with the sums: finals and compensations (the exemption with `own`), and
// for the own firm the other incomes.
void gather(Database& db, const Period& p, bool own, const std::function<void(const Employee&, const Sums&)>& each)
{
    // The register is read first because it decides both who can appear and in which order; the
    // hash has no order of its own.
    const std::vector<Employee> employees = register_(db);
    if (employees.empty())
        return;
    SumsById sums;
    sums.reserve(qsizetype(employees.size()));
    // Here own only decides whether the exemption is selected. Another firm's sums keep it at 0.
    addFinalsAndCompensations(db, p, own, sums);
    // The orders carry a date, so the bounds are the period's first and last day. date() drops a
    // time of day, which keeps an order from the last afternoon in range. NOT EXISTS leaves out an
    // income linked to an existing final calculation, which would otherwise count twice.
    if (own) {
        // Advances a final calculation took in are in its gross and tax already.
        addRows(db,
                QStringLiteral("SELECT o.id_radnik, o.BRUTO, o.POrez_iznos FROM obracun_ostale_zarade o "
                               "JOIN nalozi_ostale_Zarade n ON n.id_noz = o.id_noz "
                               "WHERE date(n.Datum) BETWEEN ? AND ? AND NOT EXISTS (SELECT 1 FROM "
                               "Obracuni_Ostale_Zarade_Veza v JOIN obracuni c ON c.id_obracun = v.ID_obracun "
                               "WHERE v.ID_OOz = o.id_ooz)"),
                {p.first.toString(Qt::ISODate), p.last.toString(Qt::ISODate)}, 2, sums);
    }
    // Runs after every query is done, so the callback sees complete sums.
    for (const Employee& e : employees) {
        const auto it = sums.constFind(e.id);
        // An employee without records has no entry in the hash. One whose gross adds up to exactly
        // 0, such as 500 and a reversal of -500, is left out even if tax or contributions remain.
        if (it != sums.constEnd() && it->bruto != Money())
            each(e, *it);
    }
}

}  // namespace

std::vector<Recipient> firmSums(Database& plate, const Period& p)
{
    std::vector<Recipient> recipients;
    // The taxable amount is passed on with its paras, as row does the rounding.
    gather(plate, p, true, [&recipients](const Employee& e, const Sums& s) {
        recipients.push_back(Recipient{e.nijeURo, row(e, s, s.bruto - s.oslobodjenje)});
    });
    return recipients;
}

std::vector<TextListRow> otherFirmSums(Database& plate, const Period& p)
{
    // Multiplying before dividing leaves one inexact step: a tax of 1000 gives 100000 / 12 =
    // 8333.33, and row makes it 8333.
    std::vector<TextListRow> rows;
    // The taxable amount a tax of 12 % implies.
    gather(plate, p, false,
           [&rows](const Employee& e, const Sums& s) { rows.push_back(row(e, s, s.porez * Money(100) / Money(12))); });
    return rows;
}

void appendNumbered(TextListModel& list, TextListRow row)
{
    // Pads a short row with empty cells and cuts a long one to the list's width. It comes before
    // the number is set, so that cell exists even when the row arrives empty.
    row.cells.resize(std::size_t(list.columnCount()));
    // Counted before the row is added: in a list of four rows the new one gets 5.
    row.cells[RedBr] = QString::number(list.rowCount() + 1);
    list.appendRow(std::move(row));
}

void addOldProgram(Database& plate, TextListModel& vro)
{
    // The four texts are the grouping key of the query, and the amounts follow the columns Bruto
    // to Nez.
    struct Group {
        QString ime, prezime, pime, matbroj;
        Money amounts[6];
    };
    std::vector<Group> groups;
    // Each stored double taken as an amount and summed exactly, so a year of
    // rows adds up to the para.
    QStringList sums;
    // Source column and alias for each amount. The order has to be that of Bruto to Nez, because
    // the merge below addresses the cells as Bruto + i.
    const char* const columns[][2] = {{"B", "BRUTO"}, {"OZ", "oporezivo"}, {"p2", "porez"},
                                      {"p3", "PIO"},  {"p4", "ZO"},         {"p5", "NEZ"}};
    for (const auto& [column, name] : columns)
        sums << QStringLiteral("money_total(%1) AS %2").arg(QLatin1String(column), QLatin1String(name));
    plate.forEachRecord(
        QStringLiteral("SELECT ime, prezime, pime, matbroj, %1 "
                       "FROM ostalestariprogram GROUP BY ime, prezime, pime, matbroj")
            .arg(sums.join(QStringLiteral(", "))),
        {}, [&](const std::vector<FieldView>& f) {
            // The amounts start at column 4, after the four grouping texts.
            Group g{f[0].text(), f[1].text(), f[2].text(), f[3].text(), {}};
            for (int i = 0; i < 6; ++i)
                g.amounts[i] = f[std::size_t(i) + 4].money();
            groups.push_back(std::move(g));
        });
    for (const Group& g : groups) {
        // Blanks are removed for the comparison only; an appended row keeps the number as stored.
        // The query groups by the raw texts, so one number spelled with different blanks or names
        // arrives as several groups, which this loop brings together in one row.
        const QString matbroj = trimBlanks(g.matbroj);
        int found = -1;
        // Stops at the first match. Rows appended for earlier groups are searched too, so a later
        // group with the same number adds to them. Blank numbers compare as equal and share one
        // row.
        for (int r = 0; r < vro.rowCount() && found < 0; ++r) {
            if (trimBlanks(vro.cell(r, Jmbg)) == matbroj)
                found = r;
        }
        // Only the six amounts change; the name, address and number of the existing row stay.
        if (found >= 0) {
            for (int i = 0; i < 6; ++i)
                vro.setCell(found, Bruto + i, vro.amount(found, Bruto + i) + g.amounts[i]);
            continue;
        }
        TextListRow r;
        // Cells are pushed in Column order: the empty number, full name and identity number, then
        // six amounts, then an empty address and the two name parts, twelve in all.
        r.cells = {QString(), g.pime, g.matbroj};
        for (Money amount : g.amounts)
            r.cells.push_back(amount);
        r.cells.insert(r.cells.end(), {QString(), g.ime, g.prezime});
        appendNumbered(vro, std::move(r));
    }
}

// One set spans both lists, so a person in both counts once: three numbers in one list and two in
// the other, one of them shared, give 4.
int IzbrojPrimaoce(const TextListModel& ro, const TextListModel& vro)
{
    QSet<QString> jmbgs;
    for (const TextListModel* list : {&ro, &vro}) {
        for (int r = 0; r < list->rowCount(); ++r)
            jmbgs.insert(trimBlanks(list->cell(r, Jmbg)));
    }
    return int(jmbgs.size());
}

namespace {

const QString kCrta = QStringLiteral("________________________________________");

// Lets the page code do its layout arithmetic in double, while the printing helpers take positions
// as Money.
void centred(const QString& text, double x, double y)
{
    StampajCentrirano(text, Money::fromDouble(x), Money::fromDouble(y));
}

void left(const QString& text, double x, double y)
{
    StampajTekst(text, Money::fromDouble(x), Money::fromDouble(y));
}

void right(const QString& text, double x, double y)
{
    StampajDesno(text, Money::fromDouble(x), Money::fromDouble(y));
}

// Starts no page of its own, so it draws on the page that is current when print calls it.
void payerPage(Printer& printer, const Form& f)
{
    printer.setFontSize(10);
    printer.setFontBold(false);
    centred(QStringLiteral("MINISTARSTVO FINANSIJA I EKONOMIJE"), 60, 15);
    centred(QStringLiteral("Obrazac PPP"), 270, 15);
    centred(QStringLiteral("PORESKA UPRAVA"), 60, 20);
    centred(QStringLiteral("Organizaciona jedinica ") + trimBlanks(f.oj), 60, 25);
    centred(QStringLiteral("POJEDINA^NA PORESKA PRIJAVA"), 146, 30);
    centred(QStringLiteral("O OBRA^UNATOM I PLA]ENOM POREZU I DOPRINOSIMA"), 146, 35);
    centred(QStringLiteral("ZA OBAVEZNO SOCIJALNO OSIGURANJE PO ODBITKU NA TERET PRIMAOCA PRIHODA"), 146, 40);
    centred(QStringLiteral("ZA ") + f.godina + QStringLiteral(" GODINU"), 146, 45);

    printer.setFontBold(true);
    left(QStringLiteral("1.PODACI O PORESKOM PLACU"), 30, 55);
    printer.setFontBold(false);
    // The lines at 60 and 164 close the frame, and the one at 132 parts the nine fields from the
    // signature block.
    for (double y : {60, 132, 164})
        CrtajHorizontalu(30, 270, y);
    for (double x : {30, 270})
        CrtajVertikalu(60, 164, x);

    // The left edge sets the width of the value's box: 190 for numbers, 140 for names and
    // addresses, which need more room.
    const struct {
        const char* label;
        double leftEdge;
        QString value;
    } fields[] = {
        {"1. Poreski identifikacioni broj - PIB", 190, trimBlanks(f.pib)},
        {"2. Jedinstveni mati~ni broj gra|ana - JMBG", 190, trimBlanks(f.jmbg)},
        {"3. Mati~ni broj", 190, trimBlanks(f.maticni)},
        {"4. Naziv", 140, trimBlanks(f.naziv)},
        {"5. Prezime i ime", 140, trimBlanks(f.ime)},
        {"6. Sedi{te/Prebivali{te boravi{te", 140, trimBlanks(f.grad)},
        {"7. Ulica i broj", 140, trimBlanks(f.adresa)},
        {"8. Telefon - fax", 140, trimBlanks(f.telefon)},
        {"9. Broj primalaca prihoda za koje se odnosi pojedina~na poreska prijava", 190, f.brojPrimalaca},
    };
    // The bound has to match the number of entries above. The steps of 8 put the last box, k = 8,
    // from 125 to 132, where it ends on the frame's dividing line.
    for (int k = 0; k < 9; ++k) {
        const double y = 62 + 8 * k;
        // Set again on each pass, because the value below is printed in size 10 and bold.
        printer.setFontSize(9);
        printer.setFontBold(false);
        left(QString::fromLatin1(fields[k].label), 35, y);
        printer.box(fields[k].leftEdge, 61 + 8 * k, 265, 68 + 8 * k);
        printer.setFontSize(10);
        printer.setFontBold(true);
        right(fields[k].value, 263, y);
    }

    printer.setFontSize(9);
    printer.setFontBold(false);
    left(QStringLiteral("Poresku prijavu popunio:"), 40, 133);
    centred(f.popunio, 80, 139);
    centred(kCrta, 80, 143);
    centred(f.mesto + QLatin1Char(' ') + f.datum.toString(QStringLiteral("dd.MM.yyyy")), 80, 149);
    centred(kCrta, 80, 153);
    centred(QStringLiteral("M.P."), 147, 153);
    centred(kCrta, 220, 153);
    printer.setFontSize(6);
    centred(QStringLiteral("(mesto i datum)"), 80, 158);
    centred(QStringLiteral("(potpis odgovornog lica)"), 220, 158);

    // The tax office's block gets a heavier border. The width goes back to 1 afterwards, as the
    // section frames draw their lines without setting one.
    printer.setDrawWidth(7);
    for (double y : {168, 174, 194})
        CrtajHorizontalu(30, 270, y);
    for (double x : {30, 270})
        CrtajVertikalu(168, 194, x);
    printer.setDrawWidth(1);
    printer.setFontSize(9);
    printer.setFontBold(true);
    left(QStringLiteral("Popunjava poreska uprava"), 35, 169);
    printer.setFontBold(false);
    left(QStringLiteral("Potvrda o prijemu prijave:"), 35, 179);
}

enum class Section { II, III, IV };

// A column heading: its lines (text, y) centred on its centre, its number at 36.
struct HeadingColumn {
    // Has to be the middle between the column's two vertical rules, as in (30 + 105) / 2 = 67.5;
    // moving a rule means moving this too.
    double centre;
    std::vector<std::pair<QString, double>> lines;
};

// Draws on the current page, so the caller has to start a new one first. It leaves the font at
// size 9 and not bold, which sectionRows overrides for its rows.
void sectionFrame(Printer& printer, Section section)
{
    printer.setFontSize(10);
    printer.setFontBold(true);
    const char* naslov = section == Section::II
                             ? "II. PODACI O PRIMAOCIMA PRIHODA IZ RADNOG ODNOSA - FIZI^KIM LICIMA"
                         : section == Section::III
                             ? "III. PODACI O PRIMAOCIMA PRIHODA VAN RADNOG ODNOSA - FIZI^KIM LICIMA"
                             : "IV. PODACI O PRIMAOCIMA PRIHODA - PRAVNIM LICIMA";
    left(QString::fromLatin1(naslov), 20, 15);
    printer.setFontBold(false);
    printer.setFontSize(6);
    right(QStringLiteral("(u din. bez para)"), 275, 15);

    // Headings lie between 20 and 35 and the column numbers between 35 and 40. Below come seven
    // bands of 20 each, down to 180, which is where the seven rows of a page in sectionRows come
    // from.
    for (double y : {20, 35, 40, 60, 80, 100, 120, 140, 160, 180})
        CrtajHorizontalu(20, 280, y);
    const std::vector<double> verticals = section == Section::IV
                                              ? std::vector<double>{20, 30, 140, 210, 280}
                                              : std::vector<double>{20, 30, 105, 140, 175, 210, 245, 280};
    for (double x : verticals)
        CrtajVertikalu(20, 180, x);

    std::vector<HeadingColumn> headings;
    if (section == Section::IV) {
        CrtajHorizontalu(30, 140, 30);
        headings = {
            {25, {{QStringLiteral("Red."), 22}, {QStringLiteral("broj"), 27}}},
            {85,
             {{QStringLiteral("Naziv primaoca prihoda - pravnog lica, sedi{te i adresa"), 22},
              {QStringLiteral("PIB"), 31}}},
            {175, {{QStringLiteral("Oporezivi prihod"), 27}}},
            {245, {{QStringLiteral("Porez na dobit po odbitku"), 27}}},
        };
    } else {
        // Splits the heading of the second column alone, with name and address above the line and
        // the identity number below.
        CrtajHorizontalu(30, 105, 30);
        const bool ii = section == Section::II;
        const QString naTeret = ii ? QStringLiteral("na teret zaposlenog") : QStringLiteral("na teret primaoca prihoda");
        // The shorter wording is for the health column, whose line above already ends in "na".
        const QString teret = ii ? QStringLiteral("teret zaposlenog") : QStringLiteral("teret primaoca prihoda");
        headings = {
            {25, {{QStringLiteral("Red."), 22}, {QStringLiteral("broj"), 27}}},
            {67.5,
             {{QStringLiteral("Ime i prezime primaoca prihoda"), 22},
              {QStringLiteral("Prebivali{te - boravi{te i adresa"), 26},
              {QStringLiteral("JMBG"), 31}}},
            {122.5, {{QStringLiteral("Oporezivi prihod"), 27}}},
            {157.5, {{QStringLiteral("Porez na dohodak"), 22}, {QStringLiteral("gra|ana"), 26}}},
            {192.5,
             {{QStringLiteral("Doprinos za penzijsko"), 22},
              {QStringLiteral("i invalidsko osiguranje"), 26},
              {naTeret, 30}}},
            {227.5, {{QStringLiteral("Doprinos za zdrvastveno"), 22}, {QStringLiteral("osiguranje na"), 26}, {teret, 30}}},
            {262.5,
             {{QStringLiteral("Doprinos za osiguranje"), 22},
              {QStringLiteral("za slu~aj nezaposlenosti"), 26},
              {naTeret, 30}}},
        };
    }
    printer.setFontSize(9);
    // Built from the same rules that were just drawn, so the headings are held to the columns of
    // this section.
    const ColumnRules cols(verticals.data(), verticals.data() + verticals.size());
    for (std::size_t c = 0; c < headings.size(); ++c) {
        for (const auto& [text, y] : headings[c].lines)
            cols.text(text, headings[c].centre, y, TextAnchor::Centre);
        centred(QString::number(c + 1), headings[c].centre, 36);
    }
}

void sectionRows(Printer& printer, Section section, const TextListModel* list)
{
    // A missing list is treated like an empty one, and the section still gets one page with a
    // blank frame.
    const int n = list ? list->rowCount() : 0;
    if (n == 0) {
        printer.newPage();
        sectionFrame(printer, section);
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // Position on the page, 0 to 6. Recipient 8 gives 0 and so opens the second page with a
        // new frame.
        const int k = (i - 1) % 7;
        if (k == 0) {
            printer.newPage();
            sectionFrame(printer, section);
        }
        // Top of the row's band: 40 for the first and 160 for the seventh, which ends at the
        // frame's lower edge of 180.
        const double t = 40 + 20 * k;
        const int r = i - 1;
        printer.setFontSize(10);
        printer.setFontBold(false);
        // Prints the running position, which goes on across pages, and not the number cell of the
        // list.
        centred(QString::number(i), 25, t + 8);
        // Within the columns of the section's frame.
        const ColumnRules cols{20, 30, 105, 140, 175, 210, 245, 280};
        printer.setFontBold(true);
        cols.text(list->cell(r, PrezimeIme), 32, t + 2);
        printer.setFontBold(false);
        cols.text(list->cell(r, Adresa), 32, t + 7);
        printer.setFontBold(true);
        cols.text(list->cell(r, Jmbg), 32, t + 12);
        // Each amount ends 5 short of its column's right rule: 135 before 140, 170 before 175, and
        // so on.
        const double ends[] = {135, 170, 205, 240, 275};
        // Steps from Oporezivo to Nez, five neighbouring columns of the enum. The gross amount is
        // not part of the form.
        for (int c = 0; c < 5; ++c)
            cols.text(list->cell(r, Oporezivo + c), ends[c], t + 10, TextAnchor::Right);
        printer.setFontBold(false);
    }
}

}  // namespace

void print(const Form& form)
{
    PrintJob job(QStringLiteral("Obrazac PPP za ") + trimBlanks(form.godina) + QStringLiteral(". godinu"),
                 kA4Landscape);
    Printer& printer = job.printer();
    // The captions write Serbian letters as ASCII signs in the YUSCII manner, such as ~ for č and
    // { for š, so they need a font drawn for that. It is set once here and holds for the pages
    // that follow.
    printer.setFontName(QStringLiteral("YUoptimar"));
    printer.setFontSize(10);
    printer.setFontBold(false);
    printer.setDrawWidth(1);
    payerPage(printer, form);
    sectionRows(printer, Section::II, form.ro);
    sectionRows(printer, Section::III, form.vro);
    // Section IV has fewer columns and no list behind it, so its frame is drawn directly and not
    // through sectionRows.
    printer.newPage();
    sectionFrame(printer, Section::IV);
    job.finish();
}

QStringList filingLines(const Form& form, const TextListModel& list)
{
    // Starts at 0, so an empty list yields a header with count 0 and total 0 and no records after
    // it.
    Money ukupno;
    for (int r = 0; r < list.rowCount(); ++r)
        ukupno += list.amount(r, Oporezivo);
    QStringList lines{separatedRecord({trimBlanks(form.pib), trimBlanks(form.jmbg), trimBlanks(form.maticni),
                                       trimBlanks(form.godina), QString::number(list.rowCount()),
                                       ukupno.toString()})};
    for (int r = 0; r < list.rowCount(); ++r) {
        // Uses the separate name cells, not the joined one, and leaves out gross and address. The
        // order of the values is the record layout of the file.
        lines << separatedRecord({list.cell(r, Jmbg), list.cell(r, Ime), list.cell(r, Prezime),
                                  list.cell(r, Oporezivo), list.cell(r, Porez), list.cell(r, Pio),
                                  list.cell(r, Zdr), list.cell(r, Nez)});
    }
    return lines;
}

bool writeFilingFiles(const QString& folder, const Form& form, QString* error)
{
    // Stands in for a list that is not set, so both files are produced even then, the one without
    // a list holding only its header.
    const TextListModel empty(columns());
    FileSet files;
    // The name is appended as is, so the folder has to end in a separator: "out" would give
    // "outppp_deo2.txt".
    files.addText(folder + QStringLiteral("ppp_deo2.txt"), filingLines(form, form.ro ? *form.ro : empty));
    files.addText(folder + QStringLiteral("ppp_deo3.txt"), filingLines(form, form.vro ? *form.vro : empty));
    if (files.commit())
        return true;
    // The caller may pass null when only the result matters.
    if (error)
        *error = files.errorString();
    return false;
}

}  // namespace AnnualPPP
