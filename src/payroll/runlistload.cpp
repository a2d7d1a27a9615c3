/*
 * Reads one month's salary calculations, turns each into a row of cells, and fills the run list,
 * its rates and its totals. PrikaziMesec drives a showing: UcitajSpisak loads the rows,
 * UcitajParametre the rates, then the totals are summed and the rows sorted by name. UcitajSpisak
 * first reads employees and deductions into hashes, so that the calculations can be streamed once
 * and matched in memory. spisakRow and drugiDeoRow fill the same column layout from different
 * sources, so a change to a column in one has to be weighed in the other. SrediDoprinosPIO goes
 * the other way and writes contributions corrected from the list's cells back to the database.
 */
#include "payroll/runlistload.h"
#include "common/typedcodes.h"
#include "calc/exact.h"
#include "db/bookeddeductions.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "platform/messages.h"
#include "platform/numbers.h"
#include <QtCore/QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

// The calculation fields the rows read, in the order of the select list.
#define CALC_FIELDS(X)                                                                                   \
    X(id_obracun) X(ID_RADNIK) X(BRUTO) X(NETO) X(broj_sati) X(produzeni_rad_s) X(nocni_rad_s)            \
    X(rad_na_praznik_s) X(rad_nedeljom_s) X(osnovna_bruto) X(produzeni_rad_i) X(rad_na_praznik_i)         \
    X(rad_nedeljom_i) X(nocni_rad_i) X(minuli_rad) X(bolovnje65_s) X(bolovnje65_i) X(bolovanje100_s)      \
    X(bolovanje100_i) X(godisnji_s) X(godisnji_i) X(topli_obrok) X(regres) X(fiksna_plata) X(stimulacije) \
    X(porez_na_zaradu) X(Doprinosi_PIO) X(Doprinosi_zo) X(doprinosi_nezaposlenost) X(Doprinosi_PIO_F)     \
    X(Doprinosi_zo_F) X(doprinosi_nezaposlenost_f) X(doprinosi_ro_f) X(tekuci_Racun) X(tip_obracuna)      \
    X(Oslobodjenje) X(dezurstvo_s) X(placeno_odsustvo_s) X(god_staza) X(KOEFICIJENT)                      \
    X(funkcijski_dodatak) X(otezani_uslovi) X(ocena_radnog_ucinka) X(dezurstvo_i) X(pripravnost_i)        \
    X(solidarni_porez) X(osnovica_doprinosa) X(ukradni_staz) X(doprinosi_ro_f2) X(doprinosi_ro_f3)        \
    X(rad_nedeljomstvarno_s) X(rad_nedeljomstvarno_i) X(razlika_do_min) X(stimulacije_uredba) X(na_ruke)  \
    X(pripravnost_s) X(pripravnostaktivna_s) X(pripravnostaktivna_i) X(odvojeni)

// Each enumerator is the position of its field in a record, because the enum and the select list
// expand the same macro. A field added to CALC_FIELDS therefore lands at the same place in both,
// but SalaryColumn must have a member of that name too.
enum F {
#define X(name) name,
    CALC_FIELDS(X)
#undef X
    kFieldCount
};
// A keys-only month selects just the key and the employee, in this order, and is read through the
// same two enumerators. Moving either of them in CALC_FIELDS would make those short records be
// read at the wrong positions.
static_assert(id_obracun == 0 && ID_RADNIK == 1, "the keys lead the select list");

// The select list, under the names the table declares.
QString selectList(const CalcTable& table)
{
    QStringList names;
#define X(name) names << table.column(SalaryColumn::name);
    CALC_FIELDS(X)
#undef X
    return names.join(QStringLiteral(", "));
}

// The month's rows of a calculation table; with `keysOnly` just the first two
// fields (id_obracun, ID_RADNIK), which is all the final list needs of an advance.
QString monthSql(const CalcTable& table, bool keysOnly)
{
    using S = SalaryColumn;
    // The computed column makes it a read-only result. No order: the database
    // would sort the whole wide rows through a temporary file.
    return QStringLiteral("SELECT ")
           + (keysOnly ? table.key() + QStringLiteral(", ") + table.column(S::ID_RADNIK) : selectList(table))
           + QStringLiteral(", 0 AS snapshot FROM ") + table.name()
           + QStringLiteral(" WHERE %1 = ? AND %2 = ?").arg(table.column(S::MEsec), table.column(S::GODINA));
}

// The names and kinds of the fields read, for the views of every row.
struct CalcColumns {
    // Indexed by F. After a keys-only read the entries from position 2 on keep their default
    // values.
    std::array<QString, kFieldCount> names;
    std::array<FieldKind, kFieldCount> kinds{};
};

// One calculation row's values in place, in the month's recordset or in the
// record being read, which outlive it. A keys-only month has just its first
// two fields.
struct CalcRow {
    // Points at the first value of the record; the others are reached by offset. The row owns
    // neither the values nor the columns.
    const QVariant* values = nullptr;
    const CalcColumns* columns = nullptr;

    // The index is not checked against the record, so with a keys-only month f may be id_obracun
    // or ID_RADNIK and nothing else.
    FieldView operator[](F f) const { return FieldView(columns->names[f], columns->kinds[f], values[f]); }
};

// A month held in memory. The columns sit on the heap because each CalcRow keeps their address,
// which must stay the same when the whole struct is moved.
struct MonthRows {
    Recordset rs;
    std::unique_ptr<CalcColumns> columns = std::make_unique<CalcColumns>();
    std::vector<CalcRow> rows;  // in the order they were written
};

// The month's rows kept, in the order they were written.
MonthRows readMonth(Database& db, const CalcTable& table, int mesec, int godina, bool keysOnly = false)
{
    MonthRows month{db.openRecordset(monthSql(table, keysOnly), {mesec, godina})};
    const int count = month.rs.recordCount();
    // The last field is the constant snapshot column, which has no place in F, hence the minus
    // one. A keys-only record has three fields, so positions 0 and 1 are filled.
    for (int i = 0; i < std::min(int(kFieldCount), month.rs.fieldCount() - 1); ++i) {
        month.columns->names[std::size_t(i)] = month.rs.fieldName(i);
        month.columns->kinds[std::size_t(i)] = month.rs.fieldDef(i).kind;
    }
    month.rows.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        month.rows.push_back({month.rs.recordValues(i), month.columns.get()});
    // id_obracun is the row id; mostly they come in order.
    auto byId = [](const CalcRow& a, const CalcRow& b) { return a[id_obracun].integer() < b[id_obracun].integer(); };
    // The query asks for no order, so it is restored here. UcitajSpisak depends on it to find the
    // advance an employee was given first.
    if (!std::is_sorted(month.rows.begin(), month.rows.end(), byId))
        std::sort(month.rows.begin(), month.rows.end(), byId);
    return month;
}

// The month's rows one at a time, none kept, as the month's index gives them.
void forEachOfMonth(Database& db, const CalcTable& table, int mesec, int godina,
                    const std::function<void(const CalcRow&)>& each)
{
    CalcColumns columns;
    bool named = false;
    db.forEachRecord(monthSql(table, false), {mesec, godina}, [&](const std::vector<FieldView>& fields) {
        // Names and kinds are the same for the whole result, so they are taken from the first
        // record and reused for the rest.
        if (!named) {
            for (std::size_t i = 0; i < std::min<std::size_t>(kFieldCount, fields.size() - 1); ++i) {
                columns.names[i] = fields[i].name();
                columns.kinds[i] = fields[i].kind();
            }
            named = true;
        }
        // The row handed over indexes onward from the address of the first value, so the values of
        // a record must lie side by side in memory. It is good for the length of this call; the
        // callback has to copy what it wants to keep.
        each(CalcRow{&fields.front().value(), &columns});
    });
}

// What the rows need of an employee, read once per load. The unit stays a Field with its kind,
// because the row builders write it sometimes in its stored form and sometimes as a number.
struct Employee {
    QString prezime, ime, radnoMesto, sss;
    Field idRj;
    bool vlasnik = false;
    // Made once, shared by the employee's rows.
    QString naziv;       // "Prezime Ime"
    QString sssRazmak;   // sss with a blank after it
};

// The employees by id_radnik. The rowid order of the query settles which row is kept when an id
// occurs twice: the one with the lowest rowid.
QHash<qint64, Employee> readEmployees(Database& db)
{
    QHash<qint64, Employee> employees;
    db.forEachRecord(
        QStringLiteral("SELECT id_radnik, Prezime, Ime, radno_mesto, sss, id_rj, vlasnik FROM radnici ORDER BY rowid"),
        {}, [&employees](const std::vector<FieldView>& f) {
            const qint64 id = f[0].integer();
            if (employees.contains(id))
                return;  // the first match counts
            Employee e{f[1].text(), f[2].text(), f[3].text(), f[4].text(),
                       Field(f[5].name(), f[5].kind(), f[5].value()), f[6].yes()};
            e.naziv = e.prezime + QLatin1Char(' ') + e.ime;
            e.sssRazmak = e.sss + QLatin1Char(' ');
            employees.insert(id, std::move(e));
        });
    return employees;
}

// Packs a calculation id and its part into one hash key, as final and advance calculations are
// numbered in tables of their own. Id 7 gives 14 as a final calculation and 15 as an advance, so
// the two never meet.
qint64 deductionKey(qint64 idObracun, bool akontacija)
{
    return idObracun * 2 + (akontacija ? 1 : 0);
}

// Every deduction line of the month's calculations of both parts, summed per calculation and part.
QHash<qint64, Money> readDeductions(Database& db, int mesec, int godina)
{
    QHash<qint64, Money> sums;
    // Each line read as an amount and added exactly, as money_total adds;
    // summed here, as grouping in the database sorts the lines first.
    using S = SalaryColumn;
    const CalcTable& k = obracuniTable();
    const CalcTable& a = akontacijaObracuniTable();
    // Filled in twice, once per table: %2 is the constant that comes back as the part flag, %4 the
    // test on akontacija. Any nonzero akontacija counts as an advance line.
    const QString part = QStringLiteral(
        "SELECT c.%1, %2, l.Iznos "
        "FROM %3 AS c INNER JOIN obracun_obustava AS l ON l.id_obracun = c.%1 AND l.akontacija %4 "
        "WHERE c.%5 = ? AND c.%6 = ?");
    db.forEachRecord(
        part.arg(k.key(), QStringLiteral("0"), k.name(), QStringLiteral("= 0"), k.column(S::MEsec), k.column(S::GODINA))
            + QStringLiteral(" UNION ALL ")
            + part.arg(a.key(), QStringLiteral("1"), a.name(), QStringLiteral("<> 0"), a.column(S::MEsec),
                       a.column(S::GODINA)),
        {mesec, godina, mesec, godina}, [&sums](const std::vector<FieldView>& line) {
            // The first line of a calculation creates its entry at zero. A calculation without
            // lines gets no entry, and the lookups with value() then yield a zero amount.
            sums[deductionKey(line[0].integer(), line[1].yes())] += line[2].money();
        });
    return sums;
}

// Other-income advances linked to each of the month's final calculations.
QHash<qint64, Money> readLinkedAdvances(Database& db, int mesec, int godina)
{
    // Keyed by the final calculation's id. One calculation may have several links, whose nets are
    // added up: 3000 and 2000 give 5000, which ends up in column 73.
    QHash<qint64, Money> sums;
    using S = SalaryColumn;
    const CalcTable& k = obracuniTable();
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT Obracuni_Ostale_Zarade_Veza.ID_obracun, Obracun_OStale_Zarade.NETO "
                       "FROM Obracun_OStale_Zarade INNER JOIN Obracuni_Ostale_Zarade_Veza "
                       "ON Obracun_OStale_Zarade.ID_OOZ = Obracuni_Ostale_Zarade_Veza.ID_OOz "
                       "WHERE Obracuni_Ostale_Zarade_Veza.ID_obracun IN "
                       "(SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?)")
            .arg(k.key(), k.name(), k.column(S::MEsec), k.column(S::GODINA)),
        {mesec, godina});
    for (; !rs.eof(); rs.moveNext())
        sums[rs.field(0).integer()] += rs.field(1).money();
    return sums;
}

// Cell forms. Whole values and amounts take a short road to the same text as
// the 15-digit plain form. Small whole numbers (hours, days, rates, units, and
// 0 in most cells of a month) share one text each, so a list of thousands of
// rows does not allocate and free a string for each of them.
constexpr int kSharedWholes = 1024;

// Values from 0 to 1023 come from a table built at the first call, and QString's implicit sharing
// makes the returned copy cheap. Negative values and those from 1024 up get a string of their own.
QString wholeText(qint64 value)
{
    if (value >= 0 && value < kSharedWholes) {
        static const std::vector<QString> shared = [] {
            std::vector<QString> texts(kSharedWholes);
            for (int i = 0; i < kSharedWholes; ++i)
                texts[std::size_t(i)] = QString::number(i);
            return texts;
        }();
        return shared[std::size_t(value)];
    }
    return QString::number(value);
}

// 8.0 gives "8" and 7.5 goes to plainNumber. Below 1e15 a whole double is exact and fits a qint64,
// so the cast loses nothing. Negative zero comes out as "0", and NaN fails the comparison and
// takes the long road.
QString numberText(double value)
{
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return wholeText(qint64(value));
    return plainNumber(value);
}

// Like numberText for a double, but a field of another type keeps its own text instead of being
// read as a number first.
QString storedText(FieldView f)
{
    if (f.isDouble()) {
        const double d = f.number();
        if (d == std::trunc(d) && std::fabs(d) < 1e15)
            return wholeText(qint64(d));
    }
    return f.text();
}

// A list cell of a stored field: an amount column's value is an amount,
// shown in the one form; any other its text.
ListCell stored(FieldView f)
{
    // A null amount gives an empty cell, not a written 0. This is what sets this form apart from
    // asNumber, which puts in whatever the field reads as.
    if (f.kind() == FieldKind::Currency)
        return f.isNull() ? ListCell() : ListCell(f.money());
    return storedText(f);
}

// A text with a blank after it, in one allocation.
QString withBlank(const QString& text)
{
    QString result;
    result.reserve(text.size() + 1);
    result.append(text).append(QLatin1Char(' '));
    return result;
}

// The number form of a field. An amount still goes in as an amount, so it keeps its exact value;
// anything else is read as a double and written out afresh.
ListCell asNumber(FieldView f)
{
    if (f.kind() == FieldKind::Currency)
        return ListCell(f.money());
    return numberText(f.number());
}

QString asNumber(double value)
{
    return numberText(value);
}

// Final minus advance, each in its stored type: amounts in money, hours as numbers.
ListCell difference(FieldView konacni, FieldView akontacija)
{
    // Both sides must be amounts for the exact subtraction: 60000 less 25000 gives the amount
    // 35000. If either is not, both are read as doubles, so 176 hours less 80 gives the text "96".
    if (konacni.kind() == FieldKind::Currency && akontacija.kind() == FieldKind::Currency)
        return ListCell(konacni.money() - akontacija.money());
    return numberText(konacni.number() - akontacija.number());
}

// Final minus advance, both read as numbers, exact to the digits they hold;
// an amount stays an amount.
ListCell numberDifference(FieldView konacni, FieldView akontacija)
{
    // Subtracting doubles directly can leave a binary remainder: 0.3 less 0.1 is
    // 0.19999999999999998. Working on the digits gives 0.2.
    const Exact razlika = Exact::ofNumber(konacni.number()) - Exact::ofNumber(akontacija.number());
    // Here the kind of the final value alone decides, unlike in difference. A result with more
    // than four decimals does not fit an amount and is written as plain text instead of being
    // rounded.
    if (konacni.kind() == FieldKind::Currency && razlika.hasAtMostFourDecimals())
        return ListCell(razlika.money());
    return razlika.plain();
}

// Floating point on purpose: the rating factor 0.00392 and its product with
// the money sum are not amounts of their own.
double ruIznos(const CalcRow& r)
{
    // A rating of 10 gives a factor of 0.0392, and with amounts adding up to 50000 the result is
    // 1960. The amounts are first added exactly as money; floating point comes in at the final
    // product.
    const double faktor = r[ocena_radnog_ucinka].number() * 0.00392;
    const Money zbir = r[osnovna_bruto].money() + r[nocni_rad_i].money() + r[rad_na_praznik_i].money()
                       + r[rad_nedeljom_i].money() + r[dezurstvo_i].money() + r[pripravnost_i].money()
                       + r[produzeni_rad_i].money();
    return zbir.toDouble() * faktor;
}

// The rated net at two decimals, as the list always rounded it.
ListCell ruCell(double value)
{
    // The value passes through its formatted text and back, so the formatter does the rounding and
    // the cell still holds an amount.
    return ListCell(readMoney(formatNumber(value, QStringLiteral("##0.00"))));
}

// The larger of ukradni_staz and god_staza, for column 52: 0 and 12 give 12. When they are equal
// ukradni_staz is used, in its number form.
ListCell ukupniStaz(const CalcRow& r)
{
    if (r[ukradni_staz].number() < r[god_staza].number())
        return stored(r[god_staza]);
    return asNumber(r[ukradni_staz]);
}

// Night, holiday and Sunday hours are not added here. With broj_sati 160, overtime 8, bolovnje65_s
// 16 and the others 0, the sum is 184 with overtime and 176 without. The final list leaves
// overtime out, the rows of both parts count it in.
double efektivniSati(const CalcRow& r, bool saProduzenim)
{
    return r[broj_sati].number() + (saProduzenim ? r[produzeni_rad_s].number() : 0.0) + r[dezurstvo_s].number()
           + r[bolovnje65_s].number() + r[bolovanje100_s].number() + r[godisnji_s].number()
           + r[placeno_odsustvo_s].number();
}

// The sum may carry a small binary remainder, but it disappears when the cell is written with 15
// digits.
double ukupniKoeficijent(const CalcRow& r)
{
    return r[KOEFICIJENT].number() + r[funkcijski_dodatak].number() + r[otezani_uslovi].number();
}

// Called once for each calculation that has no employee, so an id with two such calculations is
// reported twice.
void missingEmployee(qint64 id)
{
    messages().message(QStringLiteral("Greska kod pronalazenja ranika sa ID: ") + QString::number(id)
                           + QStringLiteral(" u bazi!"),
                       MessageIcon::Error, QStringLiteral("Dralen"));
}

// Holds references only, to objects that UcitajSpisak keeps alive while it makes rows. The links
// are empty unless the final list is loaded in gross mode.
struct Context {
    const RunListSettings& settings;
    const QHash<qint64, Employee>& employees;
    const QHash<qint64, Money>& deductions;
    const QHash<qint64, Money>& links;
};

// A row of the final calculation (part 0) or the first part (part 1).
RunListModel::Row spisakRow(const CalcRow& r, const Employee& e, bool prviDeo, Money obustave,
                            const Context& ctx)
{
    RunListModel::Row row;
    // The full width is set at once, so cells can be assigned by number. Those not assigned, such
    // as 5 and 72, stay empty and read as 0.
    row.cells.resize(kSpisakColumns);
    auto& c = row.cells;
    c[0] = stored(r[ID_RADNIK]);
    c[1] = e.naziv;
    c[2] = e.radnoMesto;
    c[3] = stored(r[BRUTO]);
    c[4] = stored(r[NETO]);
    // The final list shows the hours left after the special ones: 176 less 8 overtime, 16 night, 8
    // holiday and 0 Sunday hours gives 144. With prviDeo set the stored hours go in unreduced.
    c[6] = prviDeo ? storedText(r[broj_sati])
                   : asNumber(r[broj_sati].number() - r[produzeni_rad_s].number() - r[nocni_rad_s].number()
                              - r[rad_na_praznik_s].number() - r[rad_nedeljom_s].number());
    c[7] = stored(r[osnovna_bruto]);
    c[8] = stored(r[produzeni_rad_s]);
    c[9] = stored(r[produzeni_rad_i]);
    c[10] = stored(r[rad_na_praznik_s]);
    c[11] = stored(r[rad_na_praznik_i]);
    c[12] = stored(r[rad_nedeljom_s]);
    c[13] = stored(r[rad_nedeljom_i]);
    c[14] = stored(r[nocni_rad_s]);
    c[15] = stored(r[nocni_rad_i]);
    c[16] = stored(r[minuli_rad]);
    c[17] = stored(r[bolovnje65_s]);
    c[18] = stored(r[bolovnje65_i]);
    c[19] = stored(r[bolovanje100_s]);
    c[20] = stored(r[bolovanje100_i]);
    c[21] = stored(r[godisnji_s]);
    c[22] = stored(r[godisnji_i]);
    c[23] = stored(r[topli_obrok]);
    c[24] = stored(r[regres]);
    c[25] = stored(r[fiksna_plata]);
    c[26] = stored(r[stimulacije]);
    // Gross is repeated here and net in column 32, for readers such as the spreadsheet lists that
    // take them from these columns. Column 3 has to be set before this line.
    c[27] = c[3];
    c[28] = stored(r[porez_na_zaradu]);
    c[29] = stored(r[Doprinosi_PIO]);
    c[30] = stored(r[Doprinosi_zo]);
    c[31] = stored(r[doprinosi_nezaposlenost]);
    c[32] = c[4];
    c[33] = stored(r[Doprinosi_PIO_F]);
    c[34] = stored(r[Doprinosi_zo_F]);
    c[35] = stored(r[doprinosi_nezaposlenost_f]);
    c[36] = asNumber(r[doprinosi_ro_f]);
    c[37] = e.prezime;
    c[38] = e.ime;
    c[39] = withBlank(stored(r[tekuci_Racun]));
    c[40] = asNumber(r[tip_obracuna]);
    c[41] = asNumber(r[Oslobodjenje]);
    c[42] = asNumber(e.idRj.view());
    c[43] = asNumber(efektivniSati(r, prviDeo));
    c[44] = asNumber(r[god_staza]);
    c[45] = prviDeo ? e.sss : e.sssRazmak;
    c[46] = asNumber(ukupniKoeficijent(r));
    c[47] = ListCell(obustave);
    c[48] = asNumber(r[ocena_radnog_ucinka]);
    c[49] = ruCell(ruIznos(r));
    // In the final list the cell stays empty when naPolaMeseca is set, and so counts as 0 in sums.
    if (prviDeo || !ctx.settings.naPolaMeseca)
        c[50] = asNumber(r[solidarni_porez]);
    // A base of 0 means none was stored, and the gross stands in for it: with a gross of 60000 and
    // a base of 0 the cell is 60000. SrediDoprinosPIO later computes its contribution from this
    // cell.
    c[51] = r[osnovica_doprinosa].number() != 0 ? ListCell(stored(r[osnovica_doprinosa])) : c[3];
    c[52] = ukupniStaz(r);
    c[53] = asNumber(r[doprinosi_ro_f2]);
    c[54] = asNumber(r[doprinosi_ro_f3]);
    c[55] = asNumber(r[rad_nedeljomstvarno_s]);
    c[56] = asNumber(r[rad_nedeljomstvarno_i]);
    c[57] = asNumber(r[razlika_do_min]);
    c[58] = asNumber(r[stimulacije_uredba]);
    c[59] = asNumber(r[na_ruke]);
    c[60] = asNumber(r[dezurstvo_s]);
    c[61] = asNumber(r[dezurstvo_i]);
    c[62] = c[8];
    c[63] = c[9];
    c[64] = asNumber(r[pripravnost_s]);
    c[65] = asNumber(r[pripravnost_i]);
    c[66] = asNumber(r[pripravnostaktivna_s]);
    c[67] = asNumber(r[pripravnostaktivna_i]);
    c[68] = stored(r[KOEFICIJENT]);
    c[69] = c[26];
    c[70] = asNumber(r[odvojeni]);
    c[71] = asNumber(r[fiksna_plata]);
    // For the final list only: a calculation without linked advances gets 0, and so does every one
    // in net mode. In the rows of a part the cell stays empty.
    if (!prviDeo) {
        c[73] = ListCell(ctx.settings.nacinObracuna != 0 ? Money() : ctx.links.value(r[id_obracun].integer()));
    }
    c[74] = stored(r[id_obracun]);
    return row;
}

// The owner's row for listPRE in the final list, in a narrower layout of its own. Its unit is in
// column 12, not 42, and filterByUnit has to be told so.
RunListModel::Row preRow(const CalcRow& r, const Employee& e)
{
    RunListModel::Row row;
    row.cells.resize(kPreColumns);
    auto& c = row.cells;
    c[0] = stored(r[ID_RADNIK]);
    c[1] = e.naziv;
    c[2] = QStringLiteral("PREDUZETNIK");
    c[3] = stored(r[BRUTO]);
    c[4] = asNumber(r[Oslobodjenje]);
    c[5] = stored(r[porez_na_zaradu]);
    c[6] = stored(r[Doprinosi_PIO]);
    c[7] = stored(r[Doprinosi_zo]);
    c[8] = stored(r[doprinosi_nezaposlenost]);
    c[9] = stored(r[NETO]);
    c[10] = e.prezime;
    c[11] = e.ime;
    c[12] = asNumber(e.idRj.view());
    return row;
}

// A row of the second part: the final calculation less its advance, or the
// final calculation whole when there is no advance.
RunListModel::Row drugiDeoRow(const CalcRow& k, const CalcRow* a, const Employee& e, Money obustave,
                              const Context& ctx)
{
    // Without an advance nothing is subtracted, so the row is built like one of the first part.
    // Some cells are then replaced by the stored form, in which a null amount stays empty.
    if (!a) {
        RunListModel::Row row = spisakRow(k, e, true, obustave, ctx);
        auto& c = row.cells;
        c[36] = stored(k[doprinosi_ro_f]);
        c[42] = stored(e.idRj.view());
        c[58] = stored(k[stimulacije_uredba]);
        c[60] = stored(k[dezurstvo_s]);
        c[61] = stored(k[dezurstvo_i]);
        c[64] = stored(k[pripravnost_s]);
        c[65] = stored(k[pripravnost_i]);
        c[66] = stored(k[pripravnostaktivna_s]);
        c[67] = stored(k[pripravnostaktivna_i]);
        c[70] = stored(k[odvojeni]);
        c[71] = c[25];
        return row;
    }
    RunListModel::Row row;
    row.cells.resize(kSpisakColumns);
    auto& c = row.cells;
    // From here on an advance exists. d subtracts in the stored types, nd through the decimal
    // digits; which one a column uses decides how its text comes out.
    auto d = [&](F f) { return difference(k[f], (*a)[f]); };
    auto nd = [&](F f) { return numberDifference(k[f], (*a)[f]); };
    c[0] = stored(k[ID_RADNIK]);
    c[1] = e.naziv;
    c[2] = e.radnoMesto;
    c[3] = d(BRUTO);
    c[4] = d(NETO);
    // Columns 6, 8, 10, 12, 14, 17, 19 and 21 keep the final calculation's hours whole, while the
    // amounts next to them are reduced by the advance.
    c[6] = stored(k[broj_sati]);
    c[7] = d(osnovna_bruto);
    c[8] = stored(k[produzeni_rad_s]);
    c[9] = d(produzeni_rad_i);
    c[10] = stored(k[rad_na_praznik_s]);
    c[11] = d(rad_na_praznik_i);
    c[12] = stored(k[rad_nedeljom_s]);
    c[13] = d(rad_nedeljom_i);
    c[14] = stored(k[nocni_rad_s]);
    c[15] = d(nocni_rad_i);
    c[16] = d(minuli_rad);
    c[17] = stored(k[bolovnje65_s]);
    c[18] = d(bolovnje65_i);
    c[19] = stored(k[bolovanje100_s]);
    c[20] = d(bolovanje100_i);
    c[21] = stored(k[godisnji_s]);
    c[22] = d(godisnji_i);
    c[23] = d(topli_obrok);
    c[24] = d(regres);
    c[25] = d(fiksna_plata);
    c[26] = d(stimulacije);
    c[27] = c[3];
    c[28] = d(porez_na_zaradu);
    c[29] = d(Doprinosi_PIO);
    c[30] = d(Doprinosi_zo);
    c[31] = d(doprinosi_nezaposlenost);
    c[32] = c[4];
    c[33] = d(Doprinosi_PIO_F);
    c[34] = d(Doprinosi_zo_F);
    c[35] = d(doprinosi_nezaposlenost_f);
    c[36] = d(doprinosi_ro_f);
    c[37] = e.prezime;
    c[38] = e.ime;
    c[39] = withBlank(stored(k[tekuci_Racun]));
    c[40] = asNumber(k[tip_obracuna]);
    c[41] = nd(Oslobodjenje);
    // A unit of 0 is written as -1, and filterByUnit compares against this written value.
    c[42] = e.idRj.number() == 0 ? QStringLiteral("-1") : storedText(e.idRj.view());
    c[43] = asNumber(efektivniSati(k, true));
    c[44] = asNumber(k[god_staza]);
    c[45] = e.sss;
    c[46] = asNumber(ukupniKoeficijent(k));
    c[47] = ListCell(obustave);
    c[48] = asNumber(k[ocena_radnog_ucinka]);
    // Subtracts the unrounded values and rounds the result once; rounding each side first could
    // shift the last digit.
    c[49] = ruCell(ruIznos(k) - ruIznos(*a));
    // Where a base is missing the gross takes its place, on the side that lacks it. With a final
    // base of 70000 and an advance that has no base but a gross of 25000, the cell is 45000. If
    // the final one has no base, the difference of the two gross amounts is used.
    if (k[osnovica_doprinosa].number() == 0)
        c[51] = c[3];
    else if ((*a)[osnovica_doprinosa].number() == 0)
        c[51] = difference(k[osnovica_doprinosa], (*a)[BRUTO]);
    else
        c[51] = d(osnovica_doprinosa);
    c[52] = ukupniStaz(k);
    c[53] = nd(doprinosi_ro_f2);
    c[54] = nd(doprinosi_ro_f3);
    c[55] = asNumber(k[rad_nedeljomstvarno_s]);
    c[56] = nd(rad_nedeljomstvarno_i);
    c[57] = asNumber(k[razlika_do_min]);
    c[58] = nd(stimulacije_uredba);
    c[59] = asNumber(k[na_ruke]);
    c[60] = d(dezurstvo_s);
    c[61] = d(dezurstvo_i);
    // Unlike column 8, this holds the overtime hours less those of the advance: with 10 in the
    // final calculation and 4 in the advance, column 8 shows 10 and this one 6.
    c[62] = d(produzeni_rad_s);
    c[63] = c[9];
    c[64] = d(pripravnost_s);
    c[65] = d(pripravnost_i);
    c[66] = d(pripravnostaktivna_s);
    c[67] = d(pripravnostaktivna_i);
    c[68] = stored(k[KOEFICIJENT]);
    c[69] = c[26];
    c[70] = d(odvojeni);
    c[71] = c[25];
    c[74] = stored(k[id_obracun]);
    return row;
}

// Keeps the rows whose unit equals the one given. An empty cell reads as 0 and so does not match a
// nonzero unit. Comparing doubles exactly works because unit numbers are whole.
void filterByUnit(std::vector<RunListModel::Row>& rows, int column, double unit)
{
    std::erase_if(rows, [column, unit](const RunListModel::Row& r) {
        return readNumber(r.cells[std::size_t(column)]) != unit;
    });
}

}  // namespace

// Fills both lists for the final payout (0), the first part (1) or the second (2). imaPreduzetnika
// is only ever set to true here, so the caller must clear it first. It is set before the unit
// filter runs, so it can be true although the owner's row was filtered out.
void UcitajSpisak(Database& db, const RunListSettings& settings, int mesec, int godina, int& isplata,
                  qint32 idRJ, const QString& bezRJ, RunListModel& listSpisak, RunListModel& listPRE,
                  bool& imaPreduzetnika)
{
    // Any other value means the final list, and the caller sees the corrected number because
    // isplata is a reference.
    if (isplata != 1 && isplata != 2)
        isplata = 0;
    listSpisak.clear();
    listPRE.clear();

    const QHash<qint64, Employee> employees = readEmployees(db);
    const QHash<qint64, Money> deductions = readDeductions(db, mesec, godina);
    QHash<qint64, Money> links;

    // The calculations come as the month's index gives them and are listed
    // in the order they were written (id_obracun); a missing employee is told
    // of once the reading is over.
    struct Listed {
        qint64 key;
        bool owner;  // to listPRE
        RunListModel::Row row;
    };
    std::vector<Listed> listed;
    std::vector<std::pair<qint64, qint64>> missing;  // id_obracun, ID_RADNIK
    // The pointer returned leads into the employees hash, which is const and so keeps its entries
    // in place during the load. A null result tells the caller to skip the row, which has by then
    // been noted as missing.
    auto employeeOf = [&employees, &missing](const CalcRow& r) -> const Employee* {
        const qint64 id = r[ID_RADNIK].integer();
        const auto e = employees.constFind(id);
        if (e != employees.cend())
            return &*e;
        missing.emplace_back(r[id_obracun].integer(), id);
        return nullptr;
    };
    // Used for the two parts, where an owner stays among the other employees and is marked by
    // colour. That is why the owner flag of the entry is false even for an owner.
    auto list = [&listed, &imaPreduzetnika](const CalcRow& r, const Employee& e, RunListModel::Row row) {
        if (e.vlasnik) {
            imaPreduzetnika = true;
            row.color = kOwnerColor;
        }
        listed.push_back({r[id_obracun].integer(), false, std::move(row)});
    };
    // The number of employees serves as an estimate; more calculations than that just make the
    // vector grow.
    listed.reserve(std::size_t(employees.size()));

    if (isplata == 1) {
        const Context ctx{settings, employees, deductions, links};
        forEachOfMonth(db, akontacijaObracuniTable(), mesec, godina, [&](const CalcRow& r) {
            if (const Employee* e = employeeOf(r))
                list(r, *e, spisakRow(r, *e, true, deductions.value(deductionKey(r[id_obracun].integer(), true)), ctx));
        });
    } else {
        // The second part subtracts the advance field by field and needs whole records. The final
        // list uses an advance's id alone, to find its deductions.
        const MonthRows advanceMonth = readMonth(db, akontacijaObracuniTable(), mesec, godina, isplata == 0);
        const std::vector<CalcRow>& advances = advanceMonth.rows;
        // The pointers lead into the rows of advanceMonth, which must neither change nor go away
        // until the final calculations have been read.
        QHash<qint64, const CalcRow*> advanceOf;
        advanceOf.reserve(qsizetype(advances.size()));
        // Walking backwards makes this work, since insert replaces an existing entry. If one
        // employee has advances 5 and 9, 9 goes in first and is then replaced by 5.
        for (auto it = advances.rbegin(); it != advances.rend(); ++it)
            advanceOf.insert((*it)[ID_RADNIK].integer(), &*it);  // the first one written wins
        // Column 73 of the final list in gross mode is the one place that uses the links, so the
        // query is spared otherwise.
        if (isplata == 0 && settings.nacinObracuna == 0)
            links = readLinkedAdvances(db, mesec, godina);
        const Context ctx{settings, employees, deductions, links};
        forEachOfMonth(db, obracuniTable(), mesec, godina, [&](const CalcRow& r) {
            const Employee* e = employeeOf(r);
            if (!e)
                return;
            // Null when the employee has no advance this month; drugiDeoRow and the final branch
            // both test for it.
            const CalcRow* advance = advanceOf.value(r[ID_RADNIK].integer());
            Money obustave = deductions.value(deductionKey(r[id_obracun].integer(), false));
            if (isplata == 2) {
                list(r, *e, drugiDeoRow(r, advance, *e, obustave, ctx));
            } else if (e->vlasnik) {
                // The owner's row goes to listPRE, whose layout has no column for deductions.
                imaPreduzetnika = true;
                listed.push_back({r[id_obracun].integer(), true, preRow(r, *e)});
            } else {
                // The final list covers the whole month, so the advance's deductions are added:
                // 2000 of its own and 1500 of the advance give 3500. The second part keeps just
                // the 2000.
                if (advance)
                    obustave += deductions.value(deductionKey((*advance)[id_obracun].integer(), true));
                listed.push_back({r[id_obracun].integer(), false, spisakRow(r, *e, false, obustave, ctx)});
            }
        });
    }

    auto byKey = [](const Listed& a, const Listed& b) { return a.key < b.key; };
    if (!std::is_sorted(listed.begin(), listed.end(), byKey))
        std::sort(listed.begin(), listed.end(), byKey);
    // Sorts by id_obracun first, so the messages come in the order in which the calculations were
    // written.
    std::sort(missing.begin(), missing.end());
    for (const auto& [key, id] : missing)
        missingEmployee(id);

    std::vector<RunListModel::Row> spisak, pre;
    spisak.reserve(listed.size());
    for (Listed& l : listed)
        (l.owner ? pre : spisak).push_back(std::move(l.row));
    // A unit given by idRJ wins over bezRJ. With idRJ 0 and bezRJ "12" the rows of unit 12 are
    // kept; with neither set no row is removed.
    const double bez = readNumber(bezRJ);
    if (idRJ != 0 || bez > 0) {
        const double unit = idRJ != 0 ? double(idRJ) : bez;
        filterByUnit(spisak, 42, unit);
        filterByUnit(pre, 12, unit);
    }
    listSpisak.setRows(std::move(spisak));
    listPRE.setRows(std::move(pre));
}

// Sums the booked deduction lines of a single calculation straight from the database. The flag
// must tell the part, as the same id can stand for a final calculation and for an advance.
Money SaberiObustave(Database& db, qint32 idObracun, bool akontacija)
{
    return bookedLinesSum(db,
                          akontacija ? QStringLiteral("id_obracun = ? AND akontacija <> 0")
                                     : QStringLiteral("id_obracun = ? AND akontacija = 0"),
                          {idObracun});
}

// Returns false when the month has no row, and then leaves the rates as they were. If there are
// several rows the one with the lowest rowid is used.
bool UcitajParametre(Database& db, int mesec, int godina, MonthRates& rates)
{
    Recordset rs = db.openRecordset(
        QStringLiteral("SELECT * FROM parametri_po_mesecima WHERE mesec = ? AND godina = ? ORDER BY rowid LIMIT 1"),
        {mesec, godina});
    if (rs.eof())
        return false;
    // text passes the field on as it reads, while number writes it out anew through plainNumber.
    auto text = [&rs](const char* name) { return rs.field(QString::fromLatin1(name)).text(); };
    auto number = [&rs](const char* name) { return plainNumber(rs.field(QString::fromLatin1(name)).number()); };
    rates.lblPIO = text("Doprinosi_PIO");
    rates.lblZO = text("Doprinosi_zo");
    rates.lblNEz = text("doprinosi_nezaposlenost");
    rates.lblPIOF = text("Doprinosi_PIO_F");
    rates.lblZOF = text("Doprinosi_zo_F");
    rates.lblNEZF = text("doprinosi_nezaposlenost_f");
    rates.lblPZ = text("porez_zarade");
    rates.lblPO = rs.field(QStringLiteral("iznos_poreskog_oslobojenja")).money();
    rates.lblProduzeni = text("produzeni_rad");
    rates.lblNocni = text("nocni_rad");
    rates.lblPraznik = text("rad_na_praznik");
    rates.lblNedelja = text("rad_nedeljom");
    rates.lblNedeljaStvarno = number("rad_nedeljomstvarno");
    rates.lblMinuli = text("minuli_rad");
    rates.lblRO = number("doprinosi_ro");
    if (const QString naziv = text("Naziv_doprinosi_ro"); !naziv.isEmpty())
        rates.lblDodatni1 = naziv;
    rates.lblDezurstvo = number("DEZURSTVO");
    rates.lblPripravnost = number("PRIPRAVNOST");
    rates.lblCenaRada = rs.field(QStringLiteral("cena_Rada")).money();
    rates.lblRo2 = number("doprinosi_ro2");
    rates.lblRo3 = number("doprinosi_ro3");
    // A rate other than 0 decides whether the obligation is shown. At 0 the name is not touched,
    // so the label keeps its earlier text while hidden.
    rates.ro2Visible = rs.field(QStringLiteral("doprinosi_ro2")).number() != 0;
    if (rates.ro2Visible)
        rates.lblDodatni2 = text("Naziv_doprinosi_ro2");
    rates.ro3Visible = rs.field(QStringLiteral("doprinosi_ro3")).number() != 0;
    if (rates.ro3Visible)
        rates.lblDodatni3 = text("Naziv_doprinosi_ro3");
    return true;
}

// Brings the employer's pension contribution in the final calculations to the fixed percentage of
// the base in column 51. The result counts the rows written, including those whose difference was
// 0.
int SrediDoprinosPIO(Database& db, const RunListModel& listSpisak, int mesec, int godina)
{
    // The current amounts of one calculation. They are updated along with the database, so a
    // second list row for the same employee builds on the first one's result.
    struct Amounts {
        qint64 idObracun;
        Money pio, ukupnoDoprinosa, ukupnoObaveza;
    };
    using S = SalaryColumn;
    const CalcTable& k = obracuniTable();
    Transaction transaction(db);
    QHash<qint64, Amounts> rows;
    {
        // The block ends the recordset's life before the updates to the same table begin.
        Recordset rs = db.openRecordset(
            QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = ? AND %8 = ? ORDER BY rowid")
                .arg(k.key(), k.column(S::ID_RADNIK), k.column(S::Doprinosi_PIO_F), k.column(S::ukupno_doprinosa_F),
                     k.column(S::ukupno_obaveza), k.name(), k.column(S::MEsec), k.column(S::GODINA)),
            {mesec, godina});
        for (; !rs.eof(); rs.moveNext()) {
            const qint64 id = rs.field(1).integer();
            // With several calculations for one employee the first by rowid is kept, and it is the
            // one updated.
            if (!rows.contains(id))
                rows.insert(id, {rs.field(0).integer(), rs.field(2).money(), rs.field(3).money(),
                                 rs.field(4).money()});
        }
    }
    int changed = 0;
    for (int r = 0; r < listSpisak.rowCount(); ++r) {
        const Money shown = listSpisak.amount(r, 33);
        // A fixed 11 %, not the month's employer rate.
        const Money due = listSpisak.amount(r, 51).share(Money(11), 2);
        // The difference is added to the stored amounts instead of overwriting them, so the two
        // totals move by the same sum. With a base of 50000 the amount due is 5500; if 5400 is
        // shown, 100 is added to all three. A contribution that is too high gives a negative
        // difference and lowers them.
        const Money razlika = due - shown;
        const auto it = rows.find(qint64(listSpisak.code(r, 0)));
        if (it == rows.end())
            continue;
        it->pio += razlika;
        it->ukupnoDoprinosa += razlika;
        it->ukupnoObaveza += razlika;
        db.execute(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ?")
                       .arg(k.name(), k.column(S::Doprinosi_PIO_F), k.column(S::ukupno_doprinosa_F),
                            k.column(S::ukupno_obaveza), k.key()),
                   {QVariant::fromValue(it->pio), QVariant::fromValue(it->ukupnoDoprinosa),
                    QVariant::fromValue(it->ukupnoObaveza), it->idObracun});
        ++changed;
    }
    // The commit comes after the last row, so the corrections of the whole list are stored
    // together.
    transaction.commit();
    return changed;
}

// Loads and shows the chosen month. The order matters: the flag and the totals are cleared before
// loading, and summing waits until the rows and rates are there.
ShowResult PrikaziMesec(Database& db, const RunListSettings& settings, const MonthChoice& choice, RunList& list)
{
    list.imaPreduzetnika = false;
    list.totals.PobrisiUkupno();
    const int mesec = leadingCode(choice.mesec);
    const int godina = leadingCode(choice.godina);
    int isplata = leadingCode(choice.isplata);
    UcitajSpisak(db, settings, mesec, godina, isplata, leadingCode(choice.rj), choice.bezRJ, *list.listSpisak,
                 *list.listPRE, list.imaPreduzetnika);
    // Without rates the showing stops here. The rows are already loaded, but unsorted, the cleared
    // totals stay at 0, and the labels still name the previous showing.
    if (!UcitajParametre(db, mesec, godina, list.rates))
        return ShowResult::NoParameters;
    if (settings.nacinObracuna == 0)
        SaberiZarade(*list.listSpisak, list.totals);
    else
        SaberiPlate(*list.listSpisak, list.totals);
    // Replaces the order by calculation id with one by the name in column 1. The totals do not
    // depend on the order of the rows.
    list.listSpisak->sortByText(1);
    list.lblGodina = plainNumber(double(godina));
    // The labels keep the choosers' texts as they were, not the codes read from them, and are set
    // only once the showing has succeeded.
    list.lblMesec = choice.mesec;
    list.lblISplata = choice.isplata;
    list.lblRJ = choice.rj;
    return ShowResult::Shown;
}
