/*
 * Turns the run list last shown into 25-cell rows for the filler. The employees are read first and
 * the exemption percentages asked next, so both are ready before a row is built. Each list row is
 * then joined with one kind of advance at most: the month's advance when the calculation is
 * net-based and the second part is shown, or the linked other-income advances when it is from
 * gross. The owner's row comes after the employees, followed by the marker, the period, the payer
 * and the ticking, with the warning about high bases last. The tables are loaded into hashes up
 * front, so the row loop only looks things up.
 */
#include "payroll/runlistppppd.h"
#include "common/typedcodes.h"
#include "calc/exact.h"
#include "calc/paysheet.h"
#include "common/texthelpers.h"
#include "db/calctables.h"
#include "db/radnici.h"
#include "master/pppdfiller.h"
#include "payroll/runlist.h"
#include "payroll/runlistload.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Compared with the trimmed code both when deciding whether to ask the percentages and when
// applying them. The two tests must agree, or a row would be reduced by factors nobody was asked
// for.
const QString kNovozaposleni = QStringLiteral("101101260");

struct Employee {
    QString jmbg, prezime, ime, sifraOpstine, sifraVrstePrihoda, vrsta;
};

// An advance's amounts; one the database holds no value for is an empty cell.
struct Advance {
    // Kept as cells rather than Money so that a missing value stays distinct from a stored zero.
    ListCell oslobodjenje, osnovicaDoprinosa, bruto;
};

// One other-income advance linked into a final calculation.
struct LinkedAdvance {
    // Here pio, zo and nez each hold the plain column and its _F column added together, because
    // the row columns 14 to 16 they are taken from are sums of the same kind.
    Money bruto, osnovicaPorez, porez, osnovicaDoprinosi, pio, zo, nez, neto;
};

// List cells hold numbers as text, so the id is read as a number and rounded to the nearest
// integer before it can serve as a hash key.
qint64 idOf(const QString& text)
{
    return qint64(std::nearbyint(readNumber(text)));
}

QHash<qint64, Employee> readEmployees(Database& plate)
{
    QHash<qint64, Employee> employees;
    // The order of this column list fixes the indexes f[0] to f[5] below; a new column belongs at
    // the end, or the indexes must move with it.
    const auto radnici = Radnici::poBroju(plate, {QStringLiteral("JMBG"), QStringLiteral("Prezime"), QStringLiteral("Ime"),
                                                  QStringLiteral("sifra_opstine"), QStringLiteral("sifra_vrste_prihoda"),
                                                  QStringLiteral("vrsta")});
    for (auto r = radnici.cbegin(); r != radnici.cend(); ++r) {
        const std::vector<Field>& f = r.value();
        employees.insert(r.key(), Employee{f[0].text(), f[1].text(), f[2].text(), f[3].text(), f[4].text(), f[5].text()});
    }
    return employees;
}

QHash<qint64, Advance> readAdvances(Database& plate, int mesec, int godina)
{
    QHash<qint64, Advance> advances;
    using S = SalaryColumn;
    const CalcTable& a = akontacijaObracuniTable();
    // The order by rowid decides which row wins when an employee has several in the month: the
    // lowest rowid is met first and later ones are skipped.
    Recordset rs = plate.openRecordset(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? ORDER BY rowid")
            .arg(a.columnList({S::ID_RADNIK, S::Oslobodjenje, S::osnovica_doprinosa, S::BRUTO}), a.name(),
                 a.column(S::MEsec), a.column(S::GODINA)),
        {mesec, godina});
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 id = rs.field(0).integer();
        if (!advances.contains(id)) {  // the first row of an employee, as a look-up finds it
            auto amount = [&rs](int i) { return rs.field(i).isNull() ? ListCell() : ListCell(rs.field(i).money()); };
            advances.insert(id, Advance{amount(1), amount(2), amount(3)});
        }
    }
    return advances;
}

// Keyed by calculation, not by employee, and not limited to a month: the id in the list row picks
// out the right links. A calculation may have several, kept in rowid order, and the inner join
// drops a link that has no matching advance.
QHash<qint64, std::vector<LinkedAdvance>> readLinkedAdvances(Database& plate)
{
    QHash<qint64, std::vector<LinkedAdvance>> links;
    Recordset rs = plate.openRecordset(QStringLiteral(
        "SELECT v.ID_obracun, o.BRUTO, o.OSnovica_porez, o.POrez_iznos, o.OSnovica_doprinosi, "
        "o.Doprinosi_PIO, o.Doprinosi_PIO_F, o.Doprinosi_zo, o.Doprinosi_zo_F, o.Doprinosi_nez, "
        "o.Doprinosi_nez_F, o.NETO FROM Obracuni_Ostale_Zarade_Veza v "
        "JOIN obracun_ostale_zarade o ON o.ID_OOZ = v.ID_OOz ORDER BY v.rowid"));
    for (; !rs.eof(); rs.moveNext()) {
        auto n = [&rs](int i) { return rs.field(i).money(); };
        links[rs.field(0).integer()].push_back(LinkedAdvance{n(1), n(2), n(3), n(4), n(5) + n(6), n(7) + n(8),
                                                             n(9) + n(10), n(11)});
    }
    return links;
}

// An amount reduced by an exemption factor, with two decimals: the exact
// product, rounded as the two-decimal form rounds (halves away from zero).
ListCell exempted(Money factor, Money amount)
{
    // For example, factor 0.35 on 1234.50 is exactly 432.075 and becomes 432.08. The cell carries
    // the text along with the rounded value.
    const Money value = (Exact(factor) * amount).rounded(2, Exact::Halves::AwayFromZero);
    return ListCell(value, formatNumber(value, QStringLiteral("#0.00")));
}

// The factor (100 - p) / 100 of an exemption percentage, to four decimals.
Money factor(Money percent)
{
    // 65 percent gives 0.35, 0 leaves the amount whole and 100 brings it to zero.
    return (Money(100) - percent) / Money(100);
}

QString opstina(const QString& sifra)
{
    // Pads to three digits: 7 becomes "0007" and then "007". Of a longer number only the last
    // three digits remain.
    return (QStringLiteral("000") + plainNumber(readNumber(sifra))).right(3);
}

// A stored code of nine characters or more, counted before trimming, is used as it is. Otherwise
// the code is built around vrsta: "01" gives "101101000", the same as the default for an empty
// vrsta.
QString employeeCode(const Employee& e)
{
    if (e.sifraVrstePrihoda.size() >= 9)
        return trimBlanks(e.sifraVrstePrihoda);
    if (e.vrsta.isEmpty())
        return QStringLiteral("101101000");
    return QStringLiteral("1") + trimBlanks(e.vrsta) + QStringLiteral("101000");
}

// Unlike for employees, vrsta plays no part here: a short code falls straight back to the fixed
// one.
QString ownerCode(const Employee& e)
{
    return e.sifraVrstePrihoda.size() < 9 ? QStringLiteral("103106000") : trimBlanks(e.sifraVrstePrihoda);
}

}  // namespace

// Holidays are not taken out. A 31-day month starting on a Monday has 23 weekdays, so 184 hours.
int mesecniFondSati(int mesec, int godina)
{
    int radnih = 0;
    const int dana = VratiBrojDana(mesec, godina);
    for (int d = 1; d <= dana; ++d)
        if (QDate(godina, mesec, d).dayOfWeek() <= 5)
            ++radnih;
    return radnih * 8;
}

void PuniPPPPD(const RunList& list, bool ownerShown, Database& plate, Database* preduzece,
               const PPPPDFillSettings& settings, PPPPDFiller& filler)
{
    // The period comes from the labels of what is shown, so the rows and the month always belong
    // together even if the choosers have since been moved.
    const int mesec = leadingCode(list.lblMesec);
    const int godina = leadingCode(list.lblGodina);
    const int deo = leadingCode(list.lblISplata);
    const RunListModel& spisak = *list.listSpisak;
    const RunListModel& pre = *list.listPRE;

    filler.Isprazni();
    const QHash<qint64, Employee> employees = readEmployees(plate);

    // Tax, PIO, ZO, NEZ; asked once, before any row, when a new employee is listed.
    std::array<Money, 4> k{Money(1), Money(1), Money(1), Money(1)};
    for (int r = 0; r < spisak.rowCount(); ++r) {
        const auto it = employees.constFind(idOf(spisak.cell(r, 0)));
        if (it != employees.cend() && trimBlanks(it->sifraVrstePrihoda) == kNovozaposleni) {
            const char* const prompts[] = {"Unesite procenat oslobadjanja za novozaposlene POREZ!",
                                           "Unesite procenat oslobadjanja za novozaposlene PIO!",
                                           "Unesite procenat oslobadjanja za novozaposlene ZO!",
                                           "Unesite procenat oslobadjanja za novozaposlene NEZ!"};
            // A closed dialog answers 0, as the program's number dialog does.
            for (size_t p = 0; p < k.size(); ++p)
                k[p] = factor(messages()
                                  .askNumber(QString::fromLatin1(prompts[p]), std::nullopt, false, NumberRange::rate())
                                  .value_or(Money()));
            // One new employee is enough, since the same four factors serve all of them.
            break;
        }
    }

    // A non-zero fixed fund wins over the calendar and is passed on in its stored text form.
    const double fiksni = readNumber(settings.fiksniSati);
    const QString fond = fiksni != 0 ? settings.fiksniSati : QString::number(mesecniFondSati(mesec, godina));
    const int dana = VratiBrojDana(mesec, godina);
    const bool mfp = settings.nacinObracuna && deo == 2;
    const QHash<qint64, Advance> advances = mfp ? readAdvances(plate, mesec, godina) : QHash<qint64, Advance>();
    const QHash<qint64, std::vector<LinkedAdvance>> links =
        settings.nacinObracuna ? QHash<qint64, std::vector<LinkedAdvance>>() : readLinkedAdvances(plate);
    std::optional<PPPPDIsplatilac> isplatilac;
    if (preduzece)
        isplatilac = readPPPPDIsplatilac(*preduzece);

    // No rule caps the contribution base at the month's maximum: a row above
    // it is said once the rows stand, never passed on silently.
    const Money najvisa = maksimalnaOsnovica(plate, mesec, godina);
    QStringList iznadNajvise;

    bool konacna = false;
    for (int r = 0; r < spisak.rowCount(); ++r) {
        // The indexes 0 to 24 are the filler's columns; cells not set below stay empty.
        ListCells c(25);
        c[0] = QString::number(r + 1);
        const auto it = employees.constFind(idOf(spisak.cell(r, 0)));
        // An employee not found still gets a row with only its number, so the numbering keeps step
        // with the run list.
        if (it == employees.cend()) {
            filler.DodajRed(c);
            continue;
        }
        const Employee& e = *it;
        auto cell = [&](int col) { return spisak.cell(r, col); };
        // The list's own cell, an amount as an amount.
        auto listed = [&](int col) { return spisak.rows()[std::size_t(r)].cells[std::size_t(col)]; };
        auto amount = [&](int col) { return spisak.amount(r, col); };
        const QString code = employeeCode(e);
        const bool novi = code == kNovozaposleni;
        c[1] = QStringLiteral("1");
        c[2] = e.jmbg;
        c[3] = e.prezime;
        c[4] = e.ime;
        c[5] = opstina(e.sifraOpstine);
        c[6] = code;
        c[7] = readNumber(cell(5)) != 0 ? cell(5) : QString::number(dana);
        c[8] = cell(43);
        c[9] = fond;
        c[10] = listed(27);
        // The taxable base is floored at zero: 20000 less 25000 gives 0, not -5000.
        const Money osnovica = amount(27) - amount(41);
        c[11] = std::max(osnovica, Money());
        c[12] = novi ? exempted(k[0], amount(28)) : listed(28);
        c[13] = listed(51);
        // Columns 29 to 31 are paired with 33 to 35. The exemption is applied to the sum, so each
        // total is rounded once, not once per part.
        for (int d = 0; d < 3; ++d) {
            const Money zbir = amount(29 + d) + amount(33 + d);
            c[14 + d] = novi ? exempted(k[1 + d], zbir) : ListCell(zbir);
        }
        Money neto = amount(4);
        if (mfp) {
            const auto a = advances.constFind(idOf(cell(0)));
            if (a != advances.cend()) {
                c[17] = a->oslobodjenje;
                // An advance with a zero contribution base is given its gross as the base.
                c[18] = a->osnovicaDoprinosa.amount() != Money() ? a->osnovicaDoprinosa : a->bruto;
                c[19] = a->bruto;
                c[20] = a->oslobodjenje;
                c[21] = c[13].amount() + c[18].amount();
            }
        }
        if (!settings.nacinObracuna) {
            // Set by any found employee in a calculation from gross, with or without linked
            // advances; a list without such a row leaves the marker off.
            konacna = true;
            const auto l = links.constFind(idOf(cell(74)));
            if (l != links.cend()) {
                auto less = [&c](int col, Money v) { c[col] = c[col].amount() - v; };
                auto more = [&c](int col, Money v) { c[col] = c[col].amount() + v; };
                // Each advance moves from the row's own columns to the advance columns. With a
                // gross of 80000 and advances of 20000 and 10000, column 10 ends at 50000 and
                // column 19 at 30000.
                for (const LinkedAdvance& a : *l) {
                    less(10, a.bruto);
                    less(11, a.osnovicaPorez);
                    less(12, a.porez);
                    less(13, a.osnovicaDoprinosi);
                    less(14, a.pio);
                    less(15, a.zo);
                    less(16, a.nez);
                    c[17] = Money();
                    more(18, a.osnovicaDoprinosi);
                    more(19, a.bruto);
                    c[20] = Money();
                    // Column 13 has lost exactly what column 18 gained, so the sum stays at the
                    // month's full base however many advances are linked. It must be taken after
                    // both have changed.
                    c[21] = c[13].amount() + c[18].amount();
                    // The advances were paid already: the net-pay orders pay the rest.
                    if (deo == 0)
                        neto -= a.neto;
                }
            }
        }
        c[22] = neto;
        c[23] = amount(47);
        c[24] = QString::number(spisak.code(r, 0));
        // The month's base: with the parts' or the advances' bases where the row carries them.
        const Money osnovicaMeseca = (c[21].isEmpty() ? c[13] : c[21]).amount();
        // A maximum of zero switches the check off. A base equal to the maximum is not reported.
        if (najvisa > Money() && osnovicaMeseca > najvisa)
            iznadNajvise << QStringLiteral("%1 %2 (%3)").arg(trimBlanks(e.ime), trimBlanks(e.prezime), c[24]);
        filler.DodajRed(c);
    }

    // In the parts the owner stays among the rows and listPRE is shown empty.
    if (ownerShown && pre.rowCount() > 0) {
        // The owner is numbered right after the last employee, and a number-only row is added here
        // too when the owner is not among the employees.
        ListCells c(25);
        c[0] = QString::number(spisak.rowCount() + 1);
        const auto it = employees.constFind(idOf(pre.cell(0, 0)));
        if (it != employees.cend()) {
            const Employee& e = *it;
            c[1] = QStringLiteral("1");
            c[2] = e.jmbg;
            c[3] = e.prezime;
            c[4] = e.ime;
            c[5] = opstina(e.sifraOpstine);
            c[6] = ownerCode(e);
            c[7] = QString::number(dana);
            c[8] = fond;
            c[9] = fond;
            // listPRE has its own column layout: its column 3 fills what column 27 fills for an
            // employee, and it also serves as the contribution base in column 13.
            const ListCells& vlasnik = pre.rows().front().cells;
            c[10] = vlasnik[3];
            c[11] = pre.amount(0, 3) - pre.amount(0, 4);
            c[12] = vlasnik[5];
            c[13] = vlasnik[3];
            c[14] = vlasnik[6];
            c[15] = vlasnik[7];
            c[16] = vlasnik[8];
            c[22] = pre.amount(0, 9);
            c[23] = Money();
            c[24] = QString::number(pre.code(0, 0));
            // The owner's row has no advance columns, so column 13 alone is the month's base.
            if (najvisa > Money() && c[13].amount() > najvisa)
                iznadNajvise << QStringLiteral("%1 %2 (%3)").arg(trimBlanks(e.ime), trimBlanks(e.prezime), c[24]);
        }
        filler.DodajRed(c);
    }

    if (konacna)
        filler.PokaziOznaku(PPPPDFiller::Oznaka::Konacna);
    filler.PostaviPeriod(mesec, godina);
    if (isplatilac)
        filler.PostaviIsplatioca(*isplatilac);
    // Comes after the last DodajRed, when all the rows are in place.
    filler.StiklirajSve();
    if (!iznadNajvise.isEmpty())
        messages().message(iznadNajviseOsnovice(najvisa, iznadNajvise), MessageIcon::Warning);
}
