/*
 * Checks how the calculation parameters are copied into one snapshot row per month and year, and
 * how that row is read, changed and compared later. The column map Parametri::columns() drives
 * most checks: it is held against the real tables, the boxes of the monthly window and the copied
 * values. Snapshot tests depend on order: any change to the table layout comes first, then
 * fillParametri, then makeMonthSnapshot, and only then the edits whose effect is examined. The
 * last test covers the columns of the neighbouring settings tables.
 */
#include "db/parametri.h"
#include "masterfixture.h"
#include <algorithm>

namespace {

// Keeps the order in which the database lists the fields, so comparing the result checks position
// as well as presence. QString equality also makes upper and lower case count.
QStringList fieldNames(Database& db, const QString& table)
{
    QStringList names;
    for (const FieldDef& f : db.fields(table))
        names << f.name;
    return names;
}

class CalculationParameters : public PayrollDatabaseTest {};

TEST_F(CalculationParameters, TemplateTablesKeepTheColumnOrderOfTheMap)
{
    QStringList mapped;
    for (const Parametri::Column& c : Parametri::columns())
        mapped << name(c.parametri);
    // A fatal check, because the comparisons below mean little if the map itself has gained or
    // lost a column.
    ASSERT_EQ(mapped.size(), 43);
    EXPECT_EQ(fieldNames(db(), Parametri::kTabela), mapped);

    const QStringList snapshot = fieldNames(db(), Parametri::kTabelaPoMesecima);
    // 46 is the 43 mapped columns plus three in front that only the snapshot has. Stopping here
    // also keeps the indexing of defs below within its range.
    ASSERT_EQ(snapshot.size(), 46);
    EXPECT_EQ(snapshot.mid(0, 2), (QStringList{QStringLiteral("mesec"), QStringLiteral("godina")}));
    EXPECT_EQ(snapshot.mid(3), mapped);

    // Amounts are currency, names text, rates and grades plain numbers.
    const QList<FieldDef> defs = db().fields(Parametri::kTabelaPoMesecima);
    for (const Parametri::Column& c : Parametri::columns()) {
        // Both names are C strings, so EXPECT_STREQ is needed to compare their characters;
        // EXPECT_EQ would compare the pointers.
        EXPECT_STREQ(c.parametri, c.snapshot);
        // c.k is the position in the parameter table, so it has to be shifted past the leading
        // columns to reach the same column in the snapshot.
        const FieldKind kind = defs[c.k + Parametri::kLeadingSnapshotColumns].kind;
        // Any unit other than Money and Text ends in the Double branch, so a new unit is expected
        // to be a plain number until it gets a case here.
        const FieldKind expected = c.unit == Parametri::Unit::Money  ? FieldKind::Currency
                                   : c.unit == Parametri::Unit::Text ? FieldKind::Text
                                                                     : FieldKind::Double;
        EXPECT_EQ(kind, expected) << c.parametri;
        EXPECT_EQ(db().fields(Parametri::kTabela)[c.k].kind, expected) << c.parametri;
    }
}

TEST_F(CalculationParameters, BoxesOfTheMonthlyWindow)
{
    // Boxes 0 to 26, 31 and 35 to 45 make 27 + 1 + 11 = 39 boxes for 43 columns, so at least four
    // columns cannot be reached through a box.
    QList<int> expected;
    for (int i = 0; i <= 26; ++i)
        expected << i;
    expected << 31;
    for (int i = 35; i <= 45; ++i)
        expected << i;
    EXPECT_EQ(Parametri::boxes(), expected);
    EXPECT_STREQ(Parametri::columnOfBox(31)->parametri, "rad_nedeljomstvarno");
    // From here box and column number run in step: cena_rada1 is box 35 and cena_rada10 is box 44,
    // that is 34 plus the number.
    EXPECT_STREQ(Parametri::columnOfBox(35)->parametri, "cena_rada1");
    EXPECT_STREQ(Parametri::columnOfBox(44)->parametri, "cena_rada10");
    EXPECT_STREQ(Parametri::columnOfBox(45)->parametri, "maksimalna_osnovica");
    // 27 and 34 lie at the edges of the gaps in the numbering. A box without a column gives null,
    // so callers have to test the pointer before using it.
    EXPECT_EQ(Parametri::columnOfBox(27), nullptr);
    EXPECT_EQ(Parametri::columnOfBox(34), nullptr);
}

TEST_F(CalculationParameters, FirstConfirmationAddsOneSnapshotLaterOnesNone)
{
    // With no parameters entered, the call reports that and leaves the snapshot table empty
    // instead of storing a blank month.
    EXPECT_EQ(Parametri::makeMonthSnapshot(db(), 3, 2015), Parametri::SnapshotResult::NoParameters);
    EXPECT_EQ(snapshotRows(db()), 0);

    fillParametri(db());
    EXPECT_EQ(Parametri::makeMonthSnapshot(db(), 3, 2015), Parametri::SnapshotResult::Added);
    for (const Parametri::Column& c : Parametri::columns())
        EXPECT_EQ(snapshotValue(db(), 3, 2015, name(c.snapshot)), sampleValue(c)) << c.parametri;

    // A later change of the parameters leaves the month as it was.
    setParametar(db(), QStringLiteral("porez_zarade"), 99.0);
    EXPECT_EQ(Parametri::makeMonthSnapshot(db(), 3, 2015), Parametri::SnapshotResult::Exists);
    EXPECT_EQ(snapshotRows(db()), 1);
    // 20.25 is the sample value from fillParametri; 99.0 here would mean that the second call had
    // overwritten the month.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, QStringLiteral("porez_zarade")).toDouble(), 20.25);

    // The year is part of what identifies a snapshot: March 2016 is not blocked by March 2015, and
    // it takes the current 99.0.
    EXPECT_EQ(Parametri::makeMonthSnapshot(db(), 3, 2016), Parametri::SnapshotResult::Added);
    EXPECT_EQ(snapshotValue(db(), 3, 2016, QStringLiteral("porez_zarade")).toDouble(), 99.0);
    EXPECT_EQ(snapshotRows(db()), 2);
}

TEST_F(CalculationParameters, SnapshotGoesByNameWhateverTheColumnOrder)
{
    shuffleSnapshotTable(db());
    const QStringList layout = fieldNames(db(), Parametri::kTabelaPoMesecima);
    // Index 4 is position 1 after the three leading columns. The column must not be there, or a
    // copy made by position could look right too.
    ASSERT_NE(layout.indexOf(QStringLiteral("POREZ_ZARADE")), 4);
    // A parameter added later to both tables travels too.
    db().addField(Parametri::kTabela, {QStringLiteral("novi_parametar"), FieldKind::Double});
    // The two names differ only in case, so 7.5 arriving in the snapshot shows that columns are
    // matched without regard to case.
    db().addField(Parametri::kTabelaPoMesecima, {QStringLiteral("NOVI_PARAMETAR"), FieldKind::Double});
    fillParametri(db());
    setParametar(db(), QStringLiteral("novi_parametar"), 7.5);

    ASSERT_EQ(Parametri::makeMonthSnapshot(db(), 5, 2015), Parametri::SnapshotResult::Added);
    for (const Parametri::Column& c : Parametri::columns())
        EXPECT_EQ(snapshotValue(db(), 5, 2015, name(c.snapshot)), sampleValue(c)) << c.parametri;
    EXPECT_EQ(snapshotValue(db(), 5, 2015, QStringLiteral("novi_parametar")).toDouble(), 7.5);
    // The snapshot does not number its row: rb stays null.
    EXPECT_TRUE(snapshotValue(db(), 5, 2015, QStringLiteral("rb")).isNull());

    // Read and written by name as well.
    const auto month = Parametri::readMonthSnapshot(db(), 5, 2015);
    ASSERT_TRUE(month.has_value());
    // The values are keyed by box number, not by column position, so these keys agree with
    // columnOfBox. The three sample amounts differ, which would expose a mix-up.
    EXPECT_EQ(month->values.value(1), 20.25);    // porez_zarade
    EXPECT_EQ(month->values.value(31), 320.25);  // rad_nedeljomstvarno
    EXPECT_EQ(month->values.value(45), 430.25);  // maksimalna_osnovica
    EXPECT_EQ(month->nazivi[1], QStringLiteral("Doprinos 28 ^"));

    // Only the boxes passed in are written. Boxes 1 and 45 change, while cena_rada10, box 44,
    // keeps its 420.25.
    ASSERT_TRUE(Parametri::writeMonthSnapshot(db(), 5, 2015, {{1, 21.0}, {45, 1000.5}}));
    EXPECT_EQ(snapshotValue(db(), 5, 2015, QStringLiteral("porez_zarade")).toDouble(), 21.0);
    EXPECT_EQ(snapshotValue(db(), 5, 2015, QStringLiteral("maksimalna_osnovica")).toDouble(), 1000.5);
    EXPECT_EQ(snapshotValue(db(), 5, 2015, QStringLiteral("cena_rada10")).toDouble(), 420.25);
    // June 2015 has no snapshot, and writing reports false; a month has to be added by
    // makeMonthSnapshot first.
    EXPECT_FALSE(Parametri::writeMonthSnapshot(db(), 6, 2015, {{1, 21.0}}));
}

TEST_F(CalculationParameters, DifferencesAreListedByColumnInOrder)
{
    fillParametri(db());
    // A missing snapshot and an unchanged one both give an empty list, so the result alone cannot
    // tell a caller whether the month exists.
    EXPECT_TRUE(Parametri::snapshotDifferences(db(), 3, 2015).isEmpty()) << "no row yet";
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    EXPECT_TRUE(Parametri::snapshotDifferences(db(), 3, 2015).isEmpty());

    // The three real changes are made in reverse column order, so the expected list proves that
    // the result follows the columns and not the sequence of edits.
    setParametar(db(), QStringLiteral("cena_rada5"), 1.0);
    setParametar(db(), QStringLiteral("Naziv_doprinosi_ro2"), QStringLiteral("Novi naziv"));
    setParametar(db(), QStringLiteral("porez_zarade"), 12.0);
    setParametar(db(), QStringLiteral("regres"), QVariant());  // empty: not a difference
    setParametar(db(), QStringLiteral("doprinosi_ro"), 16.75);  // the same value again
    EXPECT_EQ(Parametri::snapshotDifferences(db(), 3, 2015),
              (QStringList{QStringLiteral("porez_zarade"), QStringLiteral("Naziv_doprinosi_ro2"),
                           QStringLiteral("cena_rada5")}));
}

TEST_F(CalculationParameters, DifferencesNameTheSnapshotsColumnsInAnyLayout)
{
    shuffleSnapshotTable(db());
    fillParametri(db());
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    // Here the empty value is on the snapshot's side. cena_rada1 becomes 5.0 in the parameters
    // below and is still not listed. No WHERE is needed, as the table holds a single row.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET cena_rada1 = NULL"));
    setParametar(db(), QStringLiteral("porez_zarade"), 12.0);
    setParametar(db(), QStringLiteral("cena_rada1"), 5.0);
    setParametar(db(), QStringLiteral("maksimalna_osnovica"), 5.0);
    // The name comes back as the snapshot table spells it, in capitals here, although the
    // parameter was set in lower case.
    EXPECT_EQ(Parametri::snapshotDifferences(db(), 3, 2015),
              (QStringList{QStringLiteral("POREZ_ZARADE"), QStringLiteral("maksimalna_osnovica")}));
}

// The settings and payment-account tables, each with its columns in order.
TEST_F(CalculationParameters, SettingsAndPaymentAccountTablesHaveTheirColumns)
{
    const QString revenues[][2] = {{"porez_na_plate", "porez"}, {"pio", "pio"}, {"zo", "zo"},
                                   {"nezaposlenost", "nez"}, {"pio_firma", "piof"},
                                   {"zo_firma", "zof"}, {"nezaposlenost_firma", "nezf"}};
    QStringList sevenRevenues;
    // Each pair yields five names. {"porez_na_plate", "porez"} gives racun_porez_na_plate,
    // poziv_na_broj_porez, pozivZad_porez, sifra_porez and model_porez; only the account column
    // uses the long form.
    for (const auto& r : revenues)
        sevenRevenues << "racun_" + r[0] << "poziv_na_broj_" + r[1] << "pozivZad_" + r[1]
                      << "sifra_" + r[1] << "model_" + r[1];
    // Written out because it breaks the pattern above: the suffix is dro and pozivzad is all lower
    // case, which the exact comparison notices.
    const QStringList dodatni = {"racun_doprinosi_ro", "poziv_na_broj_dro", "pozivzad_dro",
                                 "sifra_dro", "model_dro"};
    const QStringList racuni2 = {"racun_za_isplatu", "racun_za_isplatu_bolovanje",
                                 "racun_za_isplatu_porodiljsko", "poziv_zad_porodiljsko",
                                 "racun_za_isplatu_ostale", "opstina", "sifra_opstine", "reg_broj_pio"};
    const QList<std::pair<QString, QStringList>> tables = {
        {"postavke", {"nacin_obracuna", "na_pola_meseca", "fiksni_sati", "bruto_osnovna",
                      "solidarni_porez", "stimulacije_uredba", "ukupan_minuli_rad", "x_pomeranje_nalog"}},
        {"kurs", {"kurs_eur", "kurs_chf", "kurs_usd"}},
        {"parametri3", {"poziv_na_broj_banke", "poziv_na_broj_krediti"}},
        {"podaci_ppppd", {"tip_isplatioca", "uk_radnika", "sifra_opstine", "email", "JIBK",
                          "sledeci_placanje", "sledeci_preuzimanje"}},
        {"parametri2", racuni2 + sevenRevenues + dodatni},
        {"parametri_bolovanje", sevenRevenues},
        {"parametri_porodilje", sevenRevenues},
        {"parametri_invalidi", sevenRevenues.mid(0, 5) + QStringList{"sifra_zof", "poziv_na_broj_zof",
                                                                      "pozivZad_zof", "model_zof"}},
        {"parametri_vlasnik", {"iznos_poreskog_oslobojenja", "porez_zarade", "Doprinosi_PIO",
                               "Doprinosi_zo", "doprinosi_nezaposlenost", "najniza_osnovica",
                               "najvisa_osnovica", "racun_porez_na_plate", "poziv_na_broj_porez",
                               "racun_pio", "poziv_na_broj_pio", "racun_zo", "poziv_na_broj_zo",
                               "racun_nezaposlenost", "poziv_na_broj_nez", "racun_pio_firma",
                               "poziv_na_broj_piof", "racun_zo_firma", "poziv_na_broj_zof",
                               "racun_nezaposlenost_firma", "poziv_na_broj_nezf"}},
    };
    for (const auto& [table, columns] : tables) {
        ASSERT_TRUE(db().hasTable(table)) << table.toStdString();
        EXPECT_EQ(fieldNames(db(), table), columns) << table.toStdString();
        // The tables are created without a default row, so code reading them has to cope with
        // finding none.
        EXPECT_EQ(db().openRecordset(table).recordCount(), 0) << "nothing entered yet";
    }
    // 8 general columns, 7 revenues of 5 columns each and 5 additional ones: 8 + 35 + 5 = 48.
    EXPECT_EQ(fieldNames(db(), "parametri2").size(), 48);

    // Accounts, references, codes and models keep leading zeros.
    const auto kindOf = [this](const QString& table, const QString& column) {
        for (const FieldDef& f : db().fields(table))
            if (f.name == column)
                return f.kind;
        // Counter stands for "not found". None of the checks below expects it, so a missing or
        // differently spelled column fails instead of passing by chance.
        return FieldKind::Counter;
    };
    EXPECT_EQ(kindOf("parametri2", "sifra_porez"), FieldKind::Text);
    EXPECT_EQ(kindOf("parametri2", "model_porez"), FieldKind::Text);
    EXPECT_EQ(kindOf("parametri_vlasnik", "najniza_osnovica"), FieldKind::Currency);
    EXPECT_EQ(kindOf("postavke", "stimulacije_uredba"), FieldKind::Currency);
    EXPECT_EQ(kindOf("postavke", "fiksni_sati"), FieldKind::Double);
}

}  // namespace
