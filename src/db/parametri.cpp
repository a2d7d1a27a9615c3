/*
 * Keeps a copy of the current parameters for a month and year, and compares, reads and rewrites
 * that copy. A constant table ties a column's name to its box number, caption and unit; reading
 * and writing a month walk it, with the box number as the key of the values exchanged. Creating
 * and comparing walk the fields of the actual table instead, so columns the constant table lacks
 * take part as well. A month must first be created before it can be read or written.
 */
#include "db/parametri.h"
#include "platform/database.h"
#include <QtCore/QSet>

namespace Parametri {

namespace {

// The name is passed twice, for the current table and for the monthly one, so both are looked up
// under the same spelling.
constexpr Column col(int k, const char* name, int box, const char* caption, Unit unit, bool keepsEmpty = false)
{
    // A snapshot column carries the name of the column it was copied from.
    return Column{k, name, name, box, caption, unit, keepsEmpty};
}

// Marks the columns whose empty field must stay distinguishable from 0 when a month is read.
constexpr bool kKeepsEmpty = true;

// The first number is the entry's place in the array; the box number is separate and drifts from
// it: entry 32 has box 35 and entry 42 has box 45. Box -1 means no box, and those four text
// entries have no caption either. Boxes 27 to 30 and 32 to 34 belong to no column.
constexpr std::array<Column, kColumnCount> kColumns = {{
    col(0, "iznos_poreskog_oslobojenja", 0, "Iznos_poreskog_oslobojenja", Unit::Money),
    col(1, "porez_zarade", 1, "Porez_Zarade", Unit::Percent),
    col(2, "Doprinosi_PIO", 2, "Doprinosi_PIO", Unit::Percent),
    col(3, "Doprinosi_zo", 3, "Doprinosi_ZO", Unit::Percent),
    col(4, "doprinosi_nezaposlenost", 4, "Doprinosi_Nezaposlenost", Unit::Percent),
    col(5, "cena_Rada", 5, "Cena_Rada", Unit::Money),
    col(6, "regres", 6, "Regres", Unit::Money),
    col(7, "topli_obrok", 7, "Topli_obrok", Unit::Money),
    col(8, "minuli_rad", 8, "Minuli_Rad", Unit::Percent),
    col(9, "produzeni_rad", 9, "Produ`eni_rad", Unit::Surcharge),
    col(10, "rad_na_praznik", 10, "Rad_na_praznik", Unit::Surcharge),
    col(11, "rad_nedeljom", 11, "Rad_na_praznik_no}u", Unit::Surcharge),
    col(12, "nocni_rad", 12, "Nocni_Rad", Unit::Surcharge),
    col(13, "minimalna_osnovica", 13, "Minimalna_Osnovica", Unit::Money),
    col(14, "DEZURSTVO", 14, "Dezurstvo", Unit::Surcharge),
    col(15, "PRIPRAVNOST", 15, "Pripravnost", Unit::Surcharge),
    col(16, "doprinosi_ro", 16, "Doprinosi_RO", Unit::Percent),
    col(17, "placeno_odsustvo", 17, "Pla}eno odsustvo", Unit::Surcharge),
    col(18, "prosecna_ocena_RU", 18, "Prose~na ocena radnog u~inka:", Unit::Number, kKeepsEmpty),
    col(19, "Doprinosi_PIO_F", 19, "Doprinosi_PIO_firma", Unit::Percent),
    col(20, "Doprinosi_zo_F", 20, "Doprinosi_ZO_firma", Unit::Percent),
    col(21, "doprinosi_nezaposlenost_f", 21, "Doprinosi_Nez_firma", Unit::Percent),
    col(22, "minimalna_osnovna", 22, "Minimalna NETO osnovna zarada", Unit::Money),
    col(23, "cena_rada_pre_umanjenja", 23, "Cena rada pre umanjenja", Unit::Money),
    col(24, "doprinosi_ro2", 24, "Doprinosi_RO2", Unit::Percent),
    col(25, "doprinosi_ro3", 25, "Doprinosi_RO3", Unit::Percent),
    col(26, "doprinosi_ro4", 26, "Doprinosi_RO4", Unit::Percent),
    col(27, "Naziv_doprinosi_ro", -1, nullptr, Unit::Text),
    col(28, "Naziv_doprinosi_ro2", -1, nullptr, Unit::Text),
    col(29, "Naziv_doprinosi_ro3", -1, nullptr, Unit::Text),
    col(30, "Naziv_doprinosi_ro4", -1, nullptr, Unit::Text),
    col(31, "rad_nedeljomstvarno", 31, "Rad_nedeljom", Unit::Surcharge),
    col(32, "cena_rada1", 35, "CR1", Unit::Money, kKeepsEmpty),
    col(33, "cena_rada2", 36, "CR2", Unit::Money, kKeepsEmpty),
    col(34, "cena_rada3", 37, "CR3", Unit::Money, kKeepsEmpty),
    col(35, "cena_rada4", 38, "CR4", Unit::Money, kKeepsEmpty),
    col(36, "cena_rada5", 39, "CR5", Unit::Money, kKeepsEmpty),
    col(37, "cena_rada6", 40, "CR6", Unit::Money, kKeepsEmpty),
    col(38, "cena_rada7", 41, "CR7", Unit::Money, kKeepsEmpty),
    col(39, "cena_rada8", 42, "CR8", Unit::Money, kKeepsEmpty),
    col(40, "cena_rada9", 43, "CR9", Unit::Money, kKeepsEmpty),
    col(41, "cena_rada10", 44, "CR10", Unit::Money, kKeepsEmpty),
    col(42, "maksimalna_osnovica", 45, "Maksimalna_Osnovica", Unit::Money),
}};

const QString kMesec = QStringLiteral("mesec");
const QString kGodina = QStringLiteral("godina");

// The snapshot column that keeps a column of `parametri`.
QString snapshotNameOf(const QString& parametriColumn)
{
    // A column not in the table keeps its own name, so it can still be copied and compared if the
    // monthly table has a column of that name.
    const Column* c = columnNamed(parametriColumn);
    return c ? QString::fromLatin1(c->snapshot) : parametriColumn;
}

// Month and year identify the copy, so they are neither overwritten from the current parameters
// nor reported as a difference.
bool isLeading(const QString& name)
{
    return name.compare(kMesec, Qt::CaseInsensitive) == 0
           || name.compare(kGodina, Qt::CaseInsensitive) == 0;
}

// Takes variants because creating and comparing pass int while reading and writing pass double.
// Should a month have several rows, callers work on the one with the lowest rowid.
Recordset openMonth(Database& db, const QVariant& mesec, const QVariant& godina)
{
    return db.openRecordset(
        QStringLiteral("SELECT * FROM parametri_po_mesecima WHERE mesec = ? AND godina = ? ORDER BY rowid"),
        {mesec, godina});
}

bool isNumber(const QVariant& v)
{
    const int id = v.metaType().id();
    return id == QMetaType::LongLong || id == QMetaType::Double || id == QMetaType::Int;
}

bool differ(const Field& current, const Field& month)
{
    // An empty field on either side counts as equal: 5 against an empty month field is not
    // reported.
    if (current.isNull() || month.isNull())
        return false;
    // Compared as numbers, an integer 10 and a double 10.0 are equal even though their types
    // differ. If only one side is a number, the texts decide.
    if (isNumber(current.value()) && isNumber(month.value()))
        return current.number() != month.number();
    return current.text() != month.text();
}

}  // namespace

const std::array<Column, kColumnCount>& columns()
{
    return kColumns;
}

// Ignores case, as the spelling of column names is mixed. The pointer leads into the constant
// table, so it stays valid and is not the caller's to free.
const Column* columnNamed(const QString& parametriColumn)
{
    for (const Column& c : kColumns)
        if (parametriColumn.compare(QLatin1String(c.parametri), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const Column* columnOfBox(int box)
{
    // Without this check, -1 would match the first column that has no box, Naziv_doprinosi_ro.
    if (box < 0)
        return nullptr;
    for (const Column& c : kColumns)
        if (c.box == box)
            return &c;
    return nullptr;
}

QList<int> boxes()
{
    // Follows the table's order, which gives 0 to 26, 31, then 35 to 45.
    QList<int> list;
    for (const Column& c : kColumns)
        if (c.box >= 0)
            list << c.box;
    return list;
}

SnapshotResult makeMonthSnapshot(Database& db, int mesec, int godina)
{
    // Covers the check for an existing month as well as the insertion, so the two belong to one
    // unit.
    Transaction t(db);
    Recordset current = db.openRecordset(kTabela);
    if (current.eof())
        return SnapshotResult::NoParameters;
    // Comes after the check for parameters, so with no parameters the answer is NoParameters even
    // if the month exists.
    if (!openMonth(db, mesec, godina).eof())
        return SnapshotResult::Exists;

    Recordset months = db.openRecordset(kTabelaPoMesecima);
    months.addNew();
    months.setValue(kMesec, mesec);
    months.setValue(kGodina, godina);
    // Goes by the fields really present, so the text columns without a box are copied too. A field
    // with no counterpart in the monthly table is skipped.
    for (int i = 0; i < current.fieldCount(); ++i) {
        const QString name = current.fieldName(i);
        const QString target = snapshotNameOf(name);
        if (isLeading(target) || !months.hasField(target))
            continue;
        months.setValue(target, current.field(i).value());
    }
    months.update();
    t.commit();
    return SnapshotResult::Added;
}

QStringList snapshotDifferences(Database& db, int mesec, int godina)
{
    QStringList names;
    Recordset current = db.openRecordset(kTabela);
    Recordset month = openMonth(db, mesec, godina);
    // An empty list therefore means either no difference or nothing to compare; the caller cannot
    // tell which from the result.
    if (current.eof() || month.eof())
        return names;
    for (int i = 0; i < current.fieldCount(); ++i) {
        const int m = month.fieldIndex(snapshotNameOf(current.fieldName(i)));
        if (m < 0 || isLeading(month.fieldName(m)))
            continue;
        if (differ(current.field(i), month.field(m)))
            names << month.fieldName(m);
    }
    return names;
}

QString caption(const QString& snapshotColumn)
{
    // A column without a caption, or one not in the table, comes back under its own name:
    // cena_rada1 gives CR1, Naziv_doprinosi_ro stays as it is.
    for (const Column& c : kColumns)
        if (snapshotColumn.compare(QLatin1String(c.snapshot), Qt::CaseInsensitive) == 0 && c.caption)
            return QString::fromLatin1(c.caption);
    return snapshotColumn;
}

std::optional<MonthSnapshot> readMonthSnapshot(Database& db, double mesec, double godina)
{
    Recordset month = openMonth(db, mesec, godina);
    if (month.eof())
        return std::nullopt;
    MonthSnapshot snapshot;
    for (const Column& c : kColumns) {
        if (c.box < 0)
            continue;
        const int i = month.fieldIndex(QLatin1String(c.snapshot));
        // A column missing from the monthly table reads as 0, so each box has an entry in values.
        snapshot.values[c.box] = i >= 0 ? month.field(i).number() : 0.0;
        // Tells an empty field from a stored 0: with cena_rada3 empty, box 37 is put into empty.
        // Columns without the mark are not listed there.
        if (c.keepsEmpty && (i < 0 || month.field(i).isNull()))
            snapshot.empty.insert(c.box);
    }
    // These names have no box, so they travel in their own array, at the same index as in
    // kNaziviDoprinosa.
    for (size_t n = 0; n < kNaziviDoprinosa.size(); ++n) {
        const int i = month.fieldIndex(QLatin1String(kNaziviDoprinosa[n]));
        if (i >= 0)
            snapshot.nazivi[n] = month.field(i).text();
    }
    return snapshot;
}

// Changes an existing month only; false means there is no such row, and none is added.
bool writeMonthSnapshot(Database& db, double mesec, double godina, const QMap<int, std::optional<double>>& values)
{
    Recordset month = openMonth(db, mesec, godina);
    if (month.eof())
        return false;
    month.edit();
    for (const Column& c : kColumns) {
        // A box absent from values leaves its column untouched, so a caller may pass just the
        // boxes it changed.
        if (c.box < 0 || !values.contains(c.box))
            continue;
        const int i = month.fieldIndex(QLatin1String(c.snapshot));
        // A box present without a value clears the field: 37 with nothing empties cena_rada3,
        // while 37 with 0 stores 0.
        if (const std::optional<double> value = values.value(c.box); i >= 0)
            month.setValue(i, value ? QVariant(*value) : QVariant());
    }
    month.update();
    return true;
}

}  // namespace Parametri
