/*
 * Supplies the contents of the return grids: column definitions, the fixed rows of each form, the
 * derived lines of PP OPJ, and the accounts and bases read from the database. For the contribution
 * forms the accounts are read first and then passed to the function that builds the rows. SaberiPZ
 * works later, on a filled model, and rewrites its count and amount columns in place. Both the
 * sums and the printing address rows and cells by position, so the order of the tables and the
 * cell numbers is a contract between them.
 */
#include "returns/returnrows.h"
#include "db/records.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/yuascii.h"
#include <iterator>

// ---------------------------------------------------------------------------

namespace {

struct ColumnDef {
    const char* header;  // stored form
    int width;           // twips; 1 keeps a column out of sight
    bool right;
};

// A heading row shows its description (column 1) bold.
std::vector<ReturnColumn> returnColumns(std::initializer_list<ColumnDef> defs)
{
    // The hidden flag is derived from the width: 1 hides a column, 800 shows it. Hidden columns
    // still hold cells, which the printing reads.
    std::vector<ReturnColumn> columns;
    for (const ColumnDef& d : defs)
        columns.push_back({QString::fromLatin1(d.header), d.width, d.right, d.width <= 1});
    // Needs at least two definitions in the list, as the description is always the second.
    columns[1].emphasised = true;
    return columns;
}

QString field(const Recordset& record, const char* name)
{
    return record.field(QString::fromLatin1(name)).text();
}

}  // namespace

// Text that reads as an amount becomes a money cell, which can be added exactly; anything else is
// kept as the text it was.
ListCell amountCell(const QString& text)
{
    if (const std::optional<Money> amount = readWholeMoney(text))
        return *amount;
    return text;
}

namespace PPOPJ {

namespace {

// Bits to be combined with |. In rows() TwoLines becomes the "1" in cell 4, Locked the "1" in cell
// 5, and Heading the row's bold mark.
enum Flag { None = 0, TwoLines = 1, Locked = 2, Heading = 4 };

struct FixedRow {
    const char* key;
    const char* opis;
    int flags;
};

const char* const kNaslovI = "ZARADA I DRUGA PRIMANJA ZAPOSLENIH";
const char* const kPremija =
    "Premija za dobrovoljno zdravstveno osiguranje odnosno penzijski doprinos u dobrovoljni penzijski fond "
    "(~l.21a Zakona)";

// SaberiPZ addresses these rows by position counted from 1, not by key: "2." is row 3, "8." is row
// 15 and "15." is row 27. Inserting or moving a row means renumbering the sums there.
const FixedRow kRows[] = {
    {"I", kNaslovI, Heading | Locked},
    {"1.", "Ispla}ena zarada zaposlenima - osnovica poreza (~l.13.st1.Zakona)", None},
    {"2.", "Iznos zarade oslobo|en pla}anja poreza (2.1+2.2+2.3)", Locked},
    {"2.1.", "Poresko oslobo|enje od________ dinara (~l.15a st.2 Zakona)", None},
    {"2.2.", kPremija, TwoLines},
    {"2.3.",
     "Zarada osoba sa invaliditetom zaposlenih u preduze}u za radno osposobljavanje i zapo{ljavanje osoba sa "
     "invaliditetom (~l.21 Zakona)",
     TwoLines},
    {"3.", "Oporezivi iznos zarade - osnovica poreza (1-2)", Locked},
    {"4.", "Ostala primanja zaposlenih - osnovica poreza (~l.14 do 14b Zakona)", None},
    {"5.", "Obra~unati porez na zarade zaposlenih (3+4)x___%", Locked},
    {"6.", "Umanjenje obra~unatog poreza po osnovu novozaposlenih radnika (6.1.+6.2.+6.3.)", Locked},
    {"6.1.", "Umanjenje obra~unatog poreza po osnovu ~l.21.v Zakona", None},
    {"6.2.", "Umanjenje obra~unatog poreza po osnovu ~l.21.g Zakona", None},
    {"6.3.", "Umanjenje obra~unatog poreza po osnovu ~l.21.d Zakona", None},
    {"7.", "Porez na zarade pla}en u drugoj dr`avi", None},
    {"8.", "Pla}eni porez na zarade zaposlenih (5-6-7)", Locked},
    {"II", "UGOVORENA NAKNADA I DRUGA PRIMANJA ZA PRIVREMENE I POVREMENE POSLOVE", Heading | Locked},
    {"9.",
     "Zarada - ugovorena naknada i druga primanja za privremene i povremene poslove - osnovica "
     "poreza(~l.13 stav 2.Zakona)",
     TwoLines},
    {"10.", "Obra~unati i pla}eni porez na zarade za privremene i povremene poslove (10.x___%)",
     TwoLines | Locked},
    {"I", kNaslovI, Heading | Locked},
    {"11.", "Ispla}ena zarada preduzetnika - osnovica poreza (~l.13.st3.Zakona)", None},
    {"12.", "Iznos li~ne zarade oslobo|en pla}anja poreza (12.1+12.2)", Locked},
    {"12.1.", "Poresko oslobo|enje od________ dinara (~l.15a st.2 Zakona)", None},
    {"12.2.", kPremija, TwoLines},
    {"13.", "Oporezivi iznos li~ne zarade - osnovica poreza (11-12)", Locked},
    {"14.", "Obra~unati porez na li~nu zaradu preduzetnika (13)x___%", Locked},
    {"III", "UKUPNO PLA]ENI POREZ", Heading | Locked},
    {"15.", "Ukupno pla}eni porez na zarade (8+10+14)", Locked},
};
// Catches an added or dropped row at compile time, but not two rows that changed places.
static_assert(std::size(kRows) == 27);

// Cell positions counted from 0, matching the order in columns().
constexpr int kCount = 2;
constexpr int kAmount = 3;

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// last two columns have width 1 and are hidden; they carry the marks that rows() sets.
const std::vector<ReturnColumn>& columns()
{
    static const std::vector<ReturnColumn> list = returnColumns({
        {"Red.br.", 900, false}, {"OPIS", 7400, false}, {"Br.zaposlenih", 1300, true},
        {"Iznos", 1500, true},   {"Dva reda", 1, false}, {"Zakljucan", 1, false},
    });
    return list;
}

std::vector<ReturnRow> rows()
{
    std::vector<ReturnRow> list;
    for (const FixedRow& f : kRows) {
        ReturnRow row;
        // One cell for each entry of columns(), in the same order. Count and amount start out
        // empty.
        row.cells = {QString::fromLatin1(f.key), QString::fromLatin1(f.opis), QString(), QString(),
                     (f.flags & TwoLines) ? QStringLiteral("1") : QString(),
                     (f.flags & Locked) ? QStringLiteral("1") : QString()};
        row.bold = (f.flags & Heading) != 0;
        list.push_back(row);
    }
    return list;
}

// Derives the sums of PP OPJ from the other rows. With 1000 in row 2, 100 in row 4 and 50 in row
// 5, row 3 becomes 150 and row 7 becomes 850. Rows 9, 18 and 25, the taxes with an open percentage
// in their text, are not worked out here but taken as they stand: 85 in row 9 with no deductions
// gives 85 in row 15 and, with rows 18 and 25 empty, 85 in row 27.
void SaberiPZ(ReturnRowsModel& model)
{
    // Every cell is worked out before any is written, so a sum beyond the
    // money range throws with the rows as they were.
    const int rows = model.rowCount();
    // Working copies: counts as text, amounts as typed cells, so that money is not turned into
    // text and back.
    QStringList counts;
    std::vector<ListCell> amounts;
    amounts.reserve(std::size_t(rows));
    for (int r = 0; r < rows; ++r) {
        counts << model.cell(r, kCount);
        amounts.push_back(model.rows()[std::size_t(r)].cells[kAmount]);
    }
    // Rows as the form numbers them, from 1; amounts added exactly.
    auto count = [&counts](int red) { return readNumber(counts.value(red - 1)); };
    // Rows beyond the end of a short list read as zero here and are ignored by `put`, so the sums
    // below need no checks of their own.
    auto amount = [&amounts](int red) {
        return red <= int(amounts.size()) ? amounts[std::size_t(red - 1)].amount() : Money();
    };
    auto put = [&amounts](int red, Money v) {
        if (red <= int(amounts.size()))
            amounts[std::size_t(red - 1)] = v;
    };
    // Unlike `put`, direct indexing has no range check, hence the condition. Row 3 is the only row
    // whose count is derived.
    if (rows >= 3)
        counts[2] = plainNumber(count(4) + count(5) + count(6));
    // The order matters, since later sums read earlier results from `amounts`: row 7 needs the new
    // row 3, row 15 the new row 10, row 24 the new row 21, and row 27 the new row 15.
    put(3, amount(4) + amount(5) + amount(6));
    put(7, amount(2) - amount(3));
    put(10, amount(11) + amount(12) + amount(13));
    put(15, amount(9) - amount(10) - amount(14));
    put(21, amount(22) + amount(23));
    put(24, amount(20) - amount(21));
    put(27, amount(15) + amount(18) + amount(25));
    for (int red = 1; red <= rows; ++red) {
        // Zeros are shown as blanks, and this goes for entered values as well as sums: a typed 0
        // is cleared too.
        if (count(red) == 0)
            counts[red - 1].clear();
        if (amount(red) == Money())
            amounts[std::size_t(red - 1)].clear();
    }

    for (int r = 0; r < rows; ++r) {
        // Only cells whose value differs are written back.
        if (model.cell(r, kCount) != counts[r])
            model.setCell(r, kCount, counts[r]);
        if (!(model.rows()[std::size_t(r)].cells[kAmount] == amounts[std::size_t(r)]))
            model.setCell(r, kAmount, amounts[std::size_t(r)]);
    }
}

// No value means there is no `parametri2` record; a record with an empty account gives an empty
// string instead.
std::optional<QString> racunPoreza(Database& db)
{
    const std::optional<Records::Parametri2> p = Records::parametri2(db);
    if (!p)
        return std::nullopt;
    return p->racunPorezNaPlate;
}

}  // namespace PPOPJ

namespace PPOD {

namespace {

// Says which payment account a row shows. The names ending in F belong to the rows charged to the
// employer, the others to those charged to the employee.
enum Account { NoAccount, Pio, Zo, Nez, PioF, ZoF, NezF };

struct FixedRow {
    const char* key;
    const char* opis;
    const char* drugiRed;  // nullptr: none
    Account racun;
};

const char* const kPrethodni = "   iz PPOD po kona~nom obra~unu za prethodni mesec)";
const char* const kSadrzani = "(sadr`ani u red.broju 2)";

// Positions count here as well: holdsCount() names rows by number, and StampajPPOD() ends its
// first page after row 33, "8.2.3.". Accounts appear only in the detail rows of 11 and 14, the
// amounts to be paid.
const FixedRow kRows[] = {
    {"I", "OBRA^UNATE ZARADE/NAKNADE, OSNOVICE ZA", "OBRA^UN DOPRINOSA I OBRA^UN DOPRINOSA", NoAccount},
    {"1.", "Obra~unate zarade/naknade", nullptr, NoAccount},
    {"2.", "Broj zaposlenih/primalaca naknade", nullptr, NoAccount},
    {"2.1.", "Zaposleni sa nepunim radnim vremenom (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"2.2.", "Zaposleni za koje se ostvaruje oslobo|enje od pla}anja doprinosa", kSadrzani, NoAccount},
    {"2.2.1.", "Zaposleni po ~lanu 45 stav 1 Zakona (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"2.2.2.", "Zaposleni po ~lanu 45 stav 2 Zakona (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"2.2.3.", "Zaposleni po ~lanu 45a stav 1 Zakona (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"2.2.4.", "Zaposleni po ~lanu 45a stav 2 Zakona (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"2.2.5.", "Zaposleni po ~lanu 45b stav 1 Zakona (sadr`ani u red.broju 2)", nullptr, NoAccount},
    {"3.", "Osnovica za obra~un doprinosa", nullptr, NoAccount},
    {"4.", "Ukupno obra~unati doprinosi (r.br. 4.1 + r.br. 4.2)", nullptr, NoAccount},
    {"4.1.", "Na teret zaposlen.primalaca naknade (r.br. 4.1.1. do r.br. 4.1.3.)", nullptr, NoAccount},
    {"4.1.1.", "Za PIO", nullptr, NoAccount},
    {"4.1.2.", "Za zdravstveno osiguranje", nullptr, NoAccount},
    {"4.1.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr, NoAccount},
    {"4.2.", "Na teret poslodavca(r.br. 4.2.1. do r.br. 4.2.3.)", nullptr, NoAccount},
    {"4.2.1.", "Za PIO", nullptr, NoAccount},
    {"4.2.2.", "Za zdravstveno osiguranje", nullptr, NoAccount},
    {"4.2.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr, NoAccount},
    {"5.", "Broj zaposlenih za koje se pla}a doprinos za sta` osiguranja",
     "sa uve}anim trajanjem-beneficirani sta` (sadr`ani u red.broju 2)", NoAccount},
    {"6.", "Doprinos za PIO za beneficirani sta`", nullptr, NoAccount},
    {"II", "RANIJE ISPLA]ENI DEO ZA ZARADE/NAKNADE IPLA]ENI DOPRINOSI", nullptr, NoAccount},
    {"7.", "Ranije ispla}eni deo zarade/nakvande", nullptr, NoAccount},
    {"8.", "Ukupno pla}eni doprinosi (r.br. 8.1. + r.br. 8.2.)", nullptr, NoAccount},
    {"8.1.", "Na teret zaposlen.primalaca naknade (r.br. 8.1.1. do r.br. 8.1.3.)", nullptr, NoAccount},
    {"8.1.1.", "Za PIO", nullptr, NoAccount},
    {"8.1.2.", "Za zdravstveno osiguranje", nullptr, NoAccount},
    {"8.1.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr, NoAccount},
    {"8.2.", "Na teret poslodavca (r.br. 8.2.1. do r.br. 8.2.3.)", nullptr, NoAccount},
    {"8.2.1.", "Za PIO", nullptr, NoAccount},
    {"8.2.2.", "Za zdravstveno osiguranje", nullptr, NoAccount},
    {"8.2.3.", "Za osiguranje za slu~aj nezaposlenosti", nullptr, NoAccount},
    {"9.", "Pla}eni doprinosi za PIO za beneficirani radni sta`", nullptr, NoAccount},
    {"III", "ZARADA ZA ISPLATU I DOPRINOSI ZA UPLATU", nullptr, NoAccount},
    {"10.", "Zarada za isplatu   (r.br. 1. - r.br. 7.) > od 0", nullptr, NoAccount},
    {"11.", "Doprinosi za uplatu   (r.br. 4. - r.br. 8.) > od 0", nullptr, NoAccount},
    {"11.1", "Na teret zaposlenih primalaca naknade (r.br. 4.1. - r.br. 8.1.)", nullptr, NoAccount},
    {"11.1.1.", "Za PIO   (r.br. 4.1.1. - r.br. 8.1.1.)", nullptr, Pio},
    {"11.1.2.", "Za zdravstveno osiguranje   (r.br. 4.1.2. - r.br. 8.1.2.)", nullptr, Zo},
    {"11.1.3.", "Za osiguranje za slu~aj nezaposlenosti (r.br. 4.1.3. - r.br. 8.1.3.)", nullptr, Nez},
    {"11.2", "Na teret poslodavca (r.br. 4.2. - r.br. 8.2.)", nullptr, NoAccount},
    {"11.2.1.", "Za PIO   (r.br. 4.2.1. - r.br. 8.2.1.)", nullptr, PioF},
    {"11.2.2.", "Za zdravstveno osiguranje   (r.br. 4.2.2. - r.br. 8.2.2.)", nullptr, ZoF},
    {"11.2.3.", "Za osiguranje za slu~aj nezaposlenosti (r.br. 4.2.3. - r.br. 8.2.3.)", nullptr, NezF},
    {"12.", "Doprinos za uplatu PIO za beneficirani radni sta` (r.br. 6. - r.br. 9.)", nullptr, NoAccount},
    {"IV", "VI[E PLA]ENI DOPRINOSI", nullptr, NoAccount},
    {"13", "Vi{e pla}eni doprinosi   (r.br. 13.1. + r.br 13.2.)", nullptr, NoAccount},
    {"13.1", "Na teret zaposlenih primalaca naknade (r.br. 4.1. - r.br. 8.1.)", nullptr, NoAccount},
    {"13.1.1.", "Za PIO   (r.br. 4.1.1. - r.br. 8.1.1.)", nullptr, NoAccount},
    {"13.1.2.", "Za zdravstveno osiguranje   (r.br. 4.1.2. - r.br. 8.1.2.)", nullptr, NoAccount},
    {"13.1.3.", "Za osiguranje za slu~aj nezaposlenosti (r.br. 4.1.3. - r.br. 8.1.3.)", nullptr, NoAccount},
    {"13.2", "Na teret poslodavca (r.br. 4.2. - r.br. 8.2.)", nullptr, NoAccount},
    {"13.2.1.", "Za PIO   (r.br. 4.2.1. - r.br. 8.2.1.)", nullptr, NoAccount},
    {"13.2.2.", "Za zdravstveno osiguranje   (r.br. 4.2.2. - r.br. 8.2.2.)", nullptr, NoAccount},
    {"13.2.3.", "Za osiguranje za slu~aj nezaposlenosti (r.br. 4.2.3. - r.br. 8.2.3.)", nullptr, NoAccount},
    {"V", "IZNOS DOPRINOSA ZA UPLATU PO UMANJENJU ZA", "VI[E PLA]ENEDOPRINOSE", NoAccount},
    {"14.", "Doprinosi za uplatu  (r.br. 11. - r.br. 13.)", kPrethodni, NoAccount},
    {"14.1.", "Na teret zaposlenih primalaca naknade  (r.br. 11.1. - r.br. 13.1.)", kPrethodni, NoAccount},
    {"14.1.1.", "Za PIO     (r.br. 11.1.1. - r.br. 13.1.1.)", kPrethodni, Pio},
    {"14.1.2.", "Za zdravstveno osiguranje  (r.br. 11.1.2. - r.br. 13.1.2.)", kPrethodni, Zo},
    {"14.1.3.", "Za osiguranje za slu~aj nezaposlenosti(r.br. 11.1.3. - r.br. 13.1.3.)", kPrethodni, Nez},
    {"14.2.", "Na teret poslodavca  (r.br. 11.2. - r.br. 13.2.)", kPrethodni, NoAccount},
    {"14.2.1.", "Za PIO     (r.br. 11.2.1. - r.br. 13.2.1.)", kPrethodni, PioF},
    {"14.2.2.", "Za zdravstveno osiguranje  (r.br. 11.2.2. - r.br. 13.2.2.)", kPrethodni, ZoF},
    {"14.2.3.", "Za osiguranje za slu~aj nezaposlenosti(r.br. 11.2.3. - r.br. 13.2.3.)", kPrethodni, NezF},
};
static_assert(std::size(kRows) == 66);

// rowsODP() fills the fourth and fifth rows, "2.2." and "2.3.", by position.
const FixedRow kRowsODP[] = {
    {"1.", "Ispla}ena li~na zarada preduzetnika, odnosno poljoprivrednika", "(~lan 22. stav 1. ta~ka 1 Zakona)",
     NoAccount},
    {"2.", "Osnovica doprinosa", nullptr, NoAccount},
    {"2.1.", "Ispla}ena li~na zarada", nullptr, NoAccount},
    {"2.2.", "Najni`a mese~na osnovica doprinosa", nullptr, NoAccount},
    {"2.3.", "Najvi`a mese~na osnovica doprinosa", nullptr, NoAccount},
    {"3.", "Ukupno obra~unati doprinosi (3.1 + 3.2 + 3.3 +3.4)", nullptr, NoAccount},
    {"3.1", "Za PIO (2 x __%)", nullptr, Pio},
    {"3.2", "Za zdravstveno osiguranje (2 x __%)", nullptr, Zo},
    {"3.3", "Za osiguranje za slu~aj nezaposlenosti (2 x __%)", nullptr, Nez},
    {"3.4", "Dodatni doprinos za pio za sta` osiguranja koji se ra~una ", "sa uve}anim trajanjem (2 x ___%)",
     NoAccount},
    {"4.", "Ukupno pla}eni doprinosi ", "(3.1 + 3.2 +3.3 +3.4)", NoAccount},
};
// StampajPPODP() expects the same number and refuses a shorter list.
static_assert(std::size(kRowsODP) == 11);

// Roman numerals mark the section headings, which carry no AOP code.
bool isHeading(const char* key)
{
    // The whole key is compared, so "11." or "13" can't match. A new section numeral has to be
    // added here, or it would take an AOP code and shift all the codes after it.
    const QString k = QString::fromLatin1(key);
    return k == QLatin1String("I") || k == QLatin1String("II") || k == QLatin1String("III")
           || k == QLatin1String("IV") || k == QLatin1String("V");
}

ReturnRow baseRow(const FixedRow& f)
{
    ReturnRow row;
    // Ten cells, one for each entry of columns(); callers set cells up to 9 without resizing.
    row.cells.resize(10);
    row.cells[0] = QString::fromLatin1(f.key);
    row.cells[1] = QString::fromLatin1(f.opis);
    if (f.drugiRed)
        row.cells[7] = QString::fromLatin1(f.drugiRed);
    return row;
}

// NoAccount gives an empty string, and so would a new enumerator until it gets a case of its own.
QString accountOf(Account a, const QString& pio, const QString& zo, const QString& nez, const QString& pioF,
                  const QString& zoF, const QString& nezF)
{
    switch (a) {
    case Pio: return pio;
    case Zo: return zo;
    case Nez: return nez;
    case PioF: return pioF;
    case ZoF: return zoF;
    case NezF: return nezF;
    case NoAccount: break;
    }
    return QString();
}

// A base of zero leaves the cell empty rather than showing 0.
ListCell baseCell(Money osnovica)
{
    return osnovica == Money() ? ListCell() : ListCell(osnovica);
}

}  // namespace

// The last three columns are hidden. Of these, 7 is the description's second line and 9 the
// account, both read by the printing.
const std::vector<ReturnColumn>& columns()
{
    static const std::vector<ReturnColumn> list = returnColumns({
        {"Red.br.", 800, false},
        {"OPIS", 4500, false},
        {"AOP", 800, false},
        {"Ukupno", 1500, true},
        {"Obr.na ispl.zaradu", 2000, true},
        {"Obr.na najni`u osn.", 2000, true},
        {"Obr.na najvi{u osn.", 2000, true},
        {"Drugi red", 1, false},
        {"Zakljucan", 1, false},
        {"Racun", 1, false},
    });
    return list;
}

std::vector<ReturnRow> rows(const ContributionAccounts& r)
{
    std::vector<ReturnRow> list;
    int aop = 0;
    for (const FixedRow& f : kRows) {
        ReturnRow row = baseRow(f);
        // The counter moves on only for rows that are not headings. "1." in row 2 gets "01"; "6."
        // in row 22 gets "21"; the heading "II" is passed over, so "7." in row 24 gets "22". Five
        // headings among 66 rows make "61" the last code.
        if (!isHeading(f.key))
            row.cells[2] = QStringLiteral("%1").arg(++aop, 2, 10, QLatin1Char('0'));
        row.cells[9] = accountOf(f.racun, r.pio, r.zo, r.nezaposlenost, r.pioFirma, r.zoFirma,
                                 r.nezaposlenostFirma);
        list.push_back(row);
    }
    // Only the first row gets the mark in the "Zakljucan" column.
    list[0].cells[8] = QStringLiteral("1");
    return list;
}

// Takes the row's position counted from 1. Rows 3 to 10 are "2." to "2.2.5." and row 21 is "5.":
// they hold numbers of people, where the other rows hold amounts. A caller with a model index has
// to add 1.
bool holdsCount(int red)
{
    return (red >= 3 && red <= 10) || red == 21;
}

std::vector<ReturnRow> rowsODP(const OwnerParameters& v)
{
    std::vector<ReturnRow> list;
    const QString blank = QStringLiteral(" ");
    for (const FixedRow& f : kRowsODP) {
        ReturnRow row = baseRow(f);
        // This form has no employer's rows, so the last three accounts are passed empty. The
        // appended blank means that a row with an account slot never has an empty cell, even when
        // the account itself is.
        if (f.racun != NoAccount)
            row.cells[9] = accountOf(f.racun, v.pio, v.zo, v.nezaposlenost, {}, {}, {}) + blank;
        list.push_back(row);
    }
    // Indexes from 0: these are the rows "2.2." and "2.3.", the lowest and highest base.
    list[3].cells[3] = baseCell(v.najnizaOsnovica);
    list[4].cells[3] = baseCell(v.najvisaOsnovica);
    return list;
}

std::optional<ContributionAccounts> racuniDoprinosa(Database& db)
{
    const std::optional<Records::Parametri2> p = Records::parametri2(db);
    if (!p)
        return std::nullopt;
    // Filled by position, so the order has to match the fields of ContributionAccounts; two
    // accounts swapped here would still compile.
    return ContributionAccounts{p->racunPio,     p->racunZo,     p->racunNezaposlenost,
                                p->racunPioFirma, p->racunZoFirma, p->racunNezaposlenostFirma};
}

std::optional<OwnerParameters> parametriVlasnika(Database& db)
{
    Recordset record = db.openRecordset(QStringLiteral("parametri_vlasnik"));
    // An empty table gives no value. Otherwise only the record current after opening is read, and
    // any further ones are ignored.
    if (record.eof())
        return std::nullopt;
    // The accounts are taken as text but the two bases as money, which baseCell() can compare with
    // zero.
    return OwnerParameters{field(record, "racun_pio"), field(record, "racun_zo"),
                           field(record, "racun_nezaposlenost"),
                           record.field(QStringLiteral("najniza_osnovica")).money(),
                           record.field(QStringLiteral("najvisa_osnovica")).money()};
}

}  // namespace PPOD
