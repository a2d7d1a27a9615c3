/*
 * Defines the columns of the payroll run's lists, adds a filled list up into the total boxes and
 * turns those totals into named figures for the recapitulation. Columns are known by position
 * alone: sumList reads the main list, and recapitulationBoxes the owner's list, by the indexes
 * that spisakColumns and preColumns lay down, so moving a column means changing both sides.
 * RunList creates the two lists; once rows are in, SaberiZarade or SaberiPlate fills
 * RunListTotals, and recapitulationBoxes comes after that.
 */
#include "payroll/runlist.h"
#include "platform/numbers.h"
#include <QtGui/QColor>
#include <algorithm>
#include <array>

namespace {
// An owner's row shows its first three columns in blue.
std::vector<RunListColumn> ownerInBlue(std::vector<RunListColumn> columns)
{
    // Needs at least three columns, since operator[] does not check the index; both callers pass
    // more.
    for (int c = 0; c < 3; ++c)
        columns[std::size_t(c)].tinted = true;
    return columns;
}
}  // namespace

const QColor kOwnerColor(0, 0, 255);

// The columns and their order are the same in both forms, so one set of indexes serves either.
// Only the header of column 12 and the visibility of column 73 differ.
std::vector<RunListColumn> spisakColumns(int nacinObracuna)
{
    const bool bruto = nacinObracuna == 0;
    struct C {
        const char* header;
        int width;
        bool right;
    };
    // The position in this table is the column index, such as 28 for "15.Porez" and 73 for
    // "Akontacija". Gross and net each appear twice, at 3 and 27 and at 4 and 32; the totals use 3
    // and 4. One entry too few would still compile and leave a hidden column without a header at
    // the end.
    static const C fixed[kSpisakColumns] = {
        {"ID", 900, false},              {"Prezime i ime", 2500, false},   {"Radno mesto", 1500, false},
        {"14.BRUTO", 1200, false},       {"19.NETO", 1200, false},         {"Rad.dani", 1, false},
        {"1.Red.rad", 1200, false},      {"Osn.zarada", 1200, false},      {"2.Prod.rad", 1200, false},
        {"Iznos 2", 1200, false},        {"3.Praznikom", 1200, false},     {"Iznos 3", 1200, false},
        {"4.Nedeljom", 1200, false},     {"Iznos 4", 1200, false},         {"5.No}ni rad", 1200, false},
        {"Iznos 5", 1200, false},        {"6.Minuli rad", 1200, false},    {"7.Bolovanje 65", 1200, false},
        {"Iznos 7", 1200, false},        {"8.Bolovanje 100", 1200, false}, {"Iznos 8", 1200, false},
        {"9.God.odmor", 1200, false},    {"Iznos 9", 1200, false},         {"10.Topli obrok", 1200, false},
        {"11.Regres", 1200, false},      {"12.Fiksna plata", 1200, false}, {"13.Stimulacija", 1200, false},
        {"14.BRUTO", 1200, false},       {"15.Porez", 1200, false},        {"16.Dop.PIO", 1200, false},
        {"17.Dop.ZO", 1200, false},      {"18.Dop.NEZ", 1200, false},      {"19.NETO", 1200, false},
        {"20.Dop.F.PIO", 1200, false},   {"21.Dop.F.ZO", 1200, false},     {"22.Dop.F.NEZ", 1200, false},
        {"22.Dop.RO", 1200, false},      {"Prezime", 1, false},            {"Ime", 1, false},
        {"Tekuci racun", 1, false},      {"Tip", 1, false},                {"Oslobodjenje", 1200, false},
        {"ID_RJ", 1000, false},          {"Ef.sati", 1200, false},         {"God.staza", 1200, false},
        {"S.sprema", 1200, false},       {"Uk.koef", 1200, false},         {"Uk.obustave", 1200, false},
        {"Ocena RU", 1200, false},       {"RU NETO", 1200, false},         {"Umanjenje NETO", 1500, true},
        {"Osnovica Dopinosa", 1500, true}, {"Uk god.sta`a", 1500, true},   {"23.Dop.RO2", 1200, false},
        {"24.Dop.RO3", 1200, false},     {"25.Rad.nedeljom", 1200, false}, {"Iznos 25", 1200, false},
        {"Razlika do min", 1200, false}, {"26.Stim.Uredba", 1200, true},   {"27. Na ruke", 1200, true},
        {"Dezurstvo S", 0, true},        {"Dezurstvo n", 0, true},         {"Prekovremeni S", 0, true},
        {"Prekovremeni n", 0, true},     {"Pasivna prip. S", 0, true},     {"Pasivna prip. n", 0, true},
        {"Aktivna prip. S", 0, true},    {"Aktivna prip. n", 0, true},     {"Osn.koef", 0, true},
        {"Stimulacija", 0, true},        {"Odvojeni ziv", 0, true},        {"Sindikalni", 0, true},
        {"Ostali", 0, true},             {"Akontacija", 1200, true},       {"ID Obracun", 0, true},
    };
    std::vector<RunListColumn> columns;
    columns.reserve(kSpisakColumns);
    // Width 0 makes a column hidden, width 1 does not. Hidden columns still hold their place, so
    // the indexes do not shift.
    for (const C& c : fixed)
        columns.push_back({QString::fromLatin1(c.header), c.width, c.right, c.width == 0});
    if (!bruto) {
        columns[12].header = QStringLiteral("4.Praznik no}.");
        // Width and flag change together, to keep the rule that a hidden column has width 0.
        // sumList still reads column 73 when it is hidden.
        columns[73].width = 0;
        columns[73].hidden = true;
    }
    return ownerInBlue(std::move(columns));
}

// recapitulationBoxes takes gross from column 3, tax and the three contributions from 5 to 8 and
// net from 9. Column 4 enters no figure there.
std::vector<RunListColumn> preColumns()
{
    return ownerInBlue({
        {QStringLiteral("ID"), 900, false},        {QStringLiteral("Prezime i ime"), 2500, false},
        {QStringLiteral("Radno mesto"), 1500, false}, {QStringLiteral("Bruto"), 1200, false},
        {QStringLiteral("Neoporezivo"), 1200, false}, {QStringLiteral("Porez"), 1200, false},
        {QStringLiteral("Dop.PIO"), 1200, false},  {QStringLiteral("Dop.ZO"), 1200, false},
        {QStringLiteral("Dop.NEZ"), 1200, false},  {QStringLiteral("NETO"), 1200, false},
        {QStringLiteral("Prezime"), 1, false},     {QStringLiteral("Ime"), 1, false},
        {QStringLiteral("ID_RJ"), 1, false},
    });
}

// List 1 alone begins with RB, which moves JMBG from column 0 to 1. Values other than 1 and 2 get
// the third set of headers. Each set ends with NETO IZNOS, BRUTO 1 and BRUTO 2.
std::vector<RunListColumn> auxiliaryColumns(int list)
{
    std::vector<RunListColumn> columns;
    auto left = [&columns](const char* header, int width) {
        columns.push_back({QString::fromLatin1(header), width, false});
    };
    auto right = [&columns](std::initializer_list<const char*> headers) {
        for (const char* h : headers)
            columns.push_back({QString::fromLatin1(h), 1500, true});
    };
    if (list == 1)
        left("RB", 800);
    left("JMBG", 2000);
    left("IME", 2000);
    left("PREZIIME", 3000);
    switch (list) {
    case 1:
        right({"FOND SATI", "KOEFICIJENT", "NETO IZNOS", "BRUTO 1", "BRUTO 2"});
        break;
    case 2:
        right({"OSN.KOEFICIJENT", "UK.KOEFICIJENT", "FOND SATI", "PREK.SATI", "DEZ.SATI", "A.PRIP.SATI",
               "PREK.NETO", "DEZ.NETO", "A.PRIP.NETO", "P.PRIP.SATI", "P.PRIP.NETO", "NETO IZNOS", "BRUTO 1",
               "BRUTO 2"});
        break;
    default:
        right({"STIMULACIJA", "ODVOJENI ZIVOT", "SINDIKALNI DODATAK", "OSTALI", "NETO IZNOS", "BRUTO 1",
               "BRUTO 2"});
        break;
    }
    return columns;
}

namespace {

// Every box but txtOsnov.
std::array<Money*, 16> boxesOf(RunListTotals& t)
{
    // Pointers into t, valid only as long as t itself. Clearing and rounding both go through this
    // list, so a new total box left out here would miss both.
    return {&t.txtBruto, &t.txtPZ,   &t.txtPIO,  &t.txtZDR,  &t.txtNEZ,  &t.txtPIOF,          &t.txtZDRF,
            &t.txtNEZF,  &t.txtNeto, &t.txtROF,  &t.txtRof2, &t.txtRoF3, &t.txtZbirOSlobodjen, &t.txtObustave,
            &t.txtSolidarni, &t.txtZaIsplatu};
}

}  // namespace

void RunListTotals::PobrisiUkupno()
{
    for (Money* box : boxesOf(*this))
        *box = Money();
}

namespace {

// Column sums as they come, before any rounding; the two Saberi functions decide what is rounded
// and which sum goes to txtSolidarni.
struct Sums {
    Money bruto, neto, oslobodjenje, porez, pio, zdr, nez, piof, zdrf, nezf, rof, rof2, rof3, obustave;
    Money akontacije, umanjenje, osnov;
};

Sums sumList(const RunListModel& list)
{
    auto cell = [](const RunListModel& l, int row, int column) { return l.amount(row, column); };
    Sums s;
    for (int r = 0; r < list.rowCount(); ++r) {
        s.bruto += cell(list, r, 3);
        s.porez += cell(list, r, 28);
        s.neto += cell(list, r, 4);
        s.pio += cell(list, r, 29);
        s.zdr += cell(list, r, 30);
        s.nez += cell(list, r, 31);
        s.piof += cell(list, r, 33);
        s.zdrf += cell(list, r, 34);
        s.nezf += cell(list, r, 35);
        s.rof += cell(list, r, 36);
        s.oslobodjenje += cell(list, r, 41);
        s.obustave += cell(list, r, 47);
        s.rof2 += cell(list, r, 53);
        s.rof3 += cell(list, r, 54);
        s.akontacije += cell(list, r, 73);
        s.umanjenje += cell(list, r, 50);
        s.osnov += cell(list, r, 51);
    }
    return s;
}

// The exemption and txtSolidarni are passed in because the two callers fill them differently.
// Whatever arrives as solidarni also lowers the payout: net 1000 with obustave 100 and solidarni
// 50 leaves 850.
void writeBoxes(const Sums& s, Money zbirOslobodjen, Money solidarni, RunListTotals& t)
{
    t.txtBruto = s.bruto;
    t.txtNeto = s.neto;
    t.txtZbirOSlobodjen = zbirOslobodjen;
    t.txtPZ = s.porez;
    t.txtPIO = s.pio;
    t.txtZDR = s.zdr;
    t.txtNEZ = s.nez;
    t.txtPIOF = s.piof;
    t.txtZDRF = s.zdrf;
    t.txtNEZF = s.nezf;
    t.txtROF = s.rof;
    t.txtRof2 = s.rof2;
    t.txtRoF3 = s.rof3;
    t.txtObustave = s.obustave;
    t.txtSolidarni = solidarni;
    t.txtZaIsplatu = s.neto - s.obustave - solidarni;
}

}  // namespace

// Here txtSolidarni carries the advances of column 73, so they come off the payout. Only the
// exemption sum is rounded, to whole units; txtOsnov is not set.
void SaberiZarade(const RunListModel& listSpisak, RunListTotals& totals)
{
    const Sums s = sumList(listSpisak);
    writeBoxes(s, s.oslobodjenje.rounded(0), s.akontacije, totals);
}

// Here txtSolidarni carries the reduction of column 50, and the advances are not subtracted.
void SaberiPlate(const RunListModel& listSpisak, RunListTotals& totals)
{
    // The tax total covers every row, as every other total does: the tax
    // orders and returns take it as the month's whole tax.
    const Sums s = sumList(listSpisak);
    // The payout is worked out before the boxes are rounded, so it can differ from the rounded
    // parts: 100 less 10.005 and 5.005 gives 84.99, while 10.01 and 5.01 would give 84.98.
    writeBoxes(s, s.oslobodjenje, s.umanjenje, totals);
    // This layout's boxes hold whole para, as its "#0.00" form always showed
    // them and every reader took them.
    for (Money* box : boxesOf(totals))
        *box = box->roundedAwayFromZero(2);
    // Rounded by itself because boxesOf leaves it out.
    totals.txtOsnov = s.osnov.roundedAwayFromZero(2);
}

std::vector<std::pair<const char*, Money>> recapitulationBoxes(const RunListTotals& t, const RunListModel* owner)
{
    // Without an owner's list the added part is zero; with one, row 0 is taken as the owner's.
    auto o = [owner](int column) { return owner ? owner->amount(0, column) : Money(); };
    // The owner adds to gross, tax, employee contributions, net and payout, but not to the
    // employer's contributions. With gross 1000, employer contributions 160 and an owner's gross
    // of 200, txtOBAVEZA is 1360. txtRof2 and txtRoF3 enter none of these figures.
    return {
        {"txtPZ", t.txtPZ + o(5)},
        {"txtDPIO", t.txtPIO + o(6)},
        {"txtDZO", t.txtZDR + o(7)},
        {"txtDNEZ", t.txtNEZ + o(8)},
        {"txtDUK", t.txtPIO + t.txtZDR + t.txtNEZ + o(6) + o(7) + o(8)},
        {"txtNeto", t.txtNeto + o(9)},
        {"txtBruto", t.txtBruto + o(3)},
        {"txtObustave", t.txtObustave},
        {"txtSolidarni", t.txtSolidarni},
        {"txtISplata", t.txtZaIsplatu + o(9)},
        {"txtDPIOF", t.txtPIOF},
        {"txtDZOF", t.txtZDRF},
        {"txtDNEZF", t.txtNEZF},
        {"txtDRO", t.txtROF},
        {"txtDUKUF", t.txtPIOF + t.txtZDRF + t.txtNEZF + t.txtROF},
        {"txtOBAVEZA", t.txtBruto + t.txtPIOF + t.txtZDRF + t.txtNEZF + t.txtROF + o(3)},
    };
}

// The form is fixed at construction and shapes the main list alone; the owner's list has the same
// columns in both.
RunList::RunList(int nacinObracuna)
    : listSpisak(std::make_unique<RunListModel>(spisakColumns(nacinObracuna))),
      listPRE(std::make_unique<RunListModel>(preColumns()))
{
}
