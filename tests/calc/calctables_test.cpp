/*
 * Checks that salary calculations reach the database and come back without loss. The first tests
 * hold the declared columns against the template database, then check that deleting or posting a
 * calculation is all or nothing. NetRoundTrip builds on the same fixture: start() adds the month
 * and the employee, open() makes a session for one way of paying, and store() writes a row by
 * hand. The session loads that row, it is posted again, and expectUnchanged() compares the
 * snapshots that row() took before and after.
 */
#include "calc/grosscalculation.h"
#include "calc/grossposting.h"
#include "calc/netposting.h"
#include "calc/netsession.h"
#include "calc/postingmap.h"
#include "db/calctables.h"
#include "platform/database.h"
#include "testsupport.h"
#include <QtCore/QMap>
#include <gtest/gtest.h>

namespace {

// Adds two readers to the payroll database fixture: row() for a snapshot of one calculation and
// count() for a single number.
class CalcTablesTest : public PayrollDatabaseTest {
protected:
    // Every column of a table's row but its key, by name, NULL as "NULL".
    QMap<QString, QString> row(const QString& table, qint64 id)
    {
        QMap<QString, QString> values;
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM %1 WHERE id_obracun = ?").arg(table), {id});
        // Starts at 1 because column 0 is the key the row was looked up by.
        for (int i = 1; i < rs.fieldCount(); ++i) {
            const Field f = rs.field(i);
            // NULL gets a text of its own, so a column that turns from NULL into 0 or an empty
            // text counts as a change.
            values.insert(rs.fieldName(i), f.isNull() ? QStringLiteral("NULL") : f.text());
        }
        return values;
    }
    // Reads the first value of any query as an integer, so it also serves to fetch a stored amount
    // such as BRUTO.
    int count(const QString& sql) { return db().queryValue(sql).toInt(); }
};

TEST_F(CalcTablesTest, EveryDeclaredColumnIsInTheTemplateWithItsKindAndEveryFieldIsASheetField)
{
    for (const CalcTable* table : {&obracuniTable(), &akontacijaObracuniTable()}) {
        // Names are lowered on both sides, since the template and the declarations may differ in
        // letter case.
        QMap<QString, FieldKind> template_;
        for (const FieldDef& f : db().fields(table->name()))
            template_.insert(f.name.toLower(), f.kind);
        for (const CalcColumn& c : table->columns()) {
            // Fatal, because value() on an absent name would hand the next check a default kind
            // and blur the message.
            ASSERT_TRUE(template_.contains(c.name.toLower())) << table->name().toStdString() << "." << c.name.toStdString();
            EXPECT_EQ(int(template_.value(c.name.toLower())), int(c.kind)) << c.name.toStdString();
        }
        // Every column of the template is declared, so no reader spells one of its own.
        EXPECT_EQ(template_.size(), qsizetype(table->columns().size())) << table->name().toStdString();
    }
    // The maps name their fields when they are made: a misspelt one throws.
    EXPECT_NO_THROW(grossPostingMap());
    // Making a map resolves its names, so the call alone is the check; nothing is posted.
    EXPECT_NO_THROW(netAdvancePostingMap());
    EXPECT_NO_THROW(netFinalPostingMap());
    // II_deo is a column of the advance table, and asking the final table for it must throw rather
    // than give some other column.
    EXPECT_THROW(obracuniTable().column(SalaryColumn::II_deo), DbError);
}

TEST_F(CalcTablesTest, DeletingACalculationTakesItsOwnPartsLinesAndLinksInOneGo)
{
    // Both tables get a calculation with key 4 on purpose. Their lines share one table, where the
    // akontacija flag alone tells the advance's line of 20 from the final one's 10 and 30.
    db().execute("INSERT INTO obracuni (id_obracun, ID_RADNIK) VALUES (4, 7)");
    db().execute("INSERT INTO akontacija_obracuni (id_obracun, ID_RADNIK) VALUES (4, 7)");
    db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) VALUES (4, 0, 10), (4, 1, 20), (4, 0, 30)");
    db().execute("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (4, 11)");

    // Deleting the advance takes its single line; the two final lines and the other-earnings link
    // belong to the final calculation and stay.
    EXPECT_TRUE(deleteCalculation(db(), akontacijaObracuniTable(), 4));
    EXPECT_EQ(count("SELECT count(*) FROM akontacija_obracuni"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE akontacija <> 0"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE akontacija = 0"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Obracuni_Ostale_Zarade_Veza"), 1);
    // Nothing is left under that key, which is reported as false and not as an error.
    EXPECT_FALSE(deleteCalculation(db(), akontacijaObracuniTable(), 4));

    // A failure half way leaves everything.
    db().execute("CREATE TRIGGER kvar BEFORE DELETE ON obracuni BEGIN SELECT RAISE(ABORT, 'kvar'); END");
    // The trigger stops the delete of the calculation's own row. Two lines and one link must still
    // be there afterwards, so whatever was removed before the failure has to be rolled back.
    EXPECT_THROW(deleteCalculation(db(), obracuniTable(), 4), DbError);
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM Obracuni_Ostale_Zarade_Veza"), 1);
    db().execute("DROP TRIGGER kvar");
    EXPECT_TRUE(deleteCalculation(db(), obracuniTable(), 4));
    // Counts can't be negative, so a sum of 0 means that all three tables are empty.
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava") + count("SELECT count(*) FROM Obracuni_Ostale_Zarade_Veza")
                  + count("SELECT count(*) FROM obracuni"),
              0);
}

TEST_F(CalcTablesTest, AColumnTheFirmsTableLacksIsNamedAndNothingIsWrittenOrRead)
{
    using enum GrossField;
    // A calculation with one deduction line, posted while the table is still whole, gives a stored
    // state to compare with after the column is gone.
    GrossSheet s;
    s.setText(txtID_Radnik, "7");
    s.setText(lblMesec, "3");
    s.setText(lblGodina, "2025");
    s.setText(txtBruto, "1000");
    s.setText(txtZNocni, "55");
    DeductionLine line;
    line[DeductionLine::IznosDin] = Money(10);
    s.listObustave = {line};
    const qint64 id = postGrossCalculation(db(), s, {});

    db().execute("ALTER TABLE obracuni DROP COLUMN nocni_rad_i");
    // The new gross makes a partial write visible: if the second posting got as far as the row,
    // BRUTO would be 2000 instead of 1000.
    s.setText(txtBruto, "2000");
    try {
        postGrossCalculation(db(), s, {});
        ADD_FAILURE() << "posted without nocni_rad_i";
    } catch (const DbError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("nocni_rad_i"))) << e.what();
    }
    // One calculation, the old gross and one line: the refused posting neither added a row nor
    // replaced the earlier one.
    EXPECT_EQ(count("SELECT count(*) FROM obracuni"), 1);
    EXPECT_EQ(count("SELECT BRUTO FROM obracuni"), 1000);
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava"), 1);

    // The sheet starts with a value that isn't stored. It must still read 5 after the failed read,
    // which shows that no field is filled before the column is found to be absent.
    GrossSheet back;
    back.setText(txtBruto, "5");
    try {
        grossPostingMap().read(db(), id, back);
        ADD_FAILURE() << "read without nocni_rad_i";
    } catch (const DbError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String("nocni_rad_i"))) << e.what();
    }
    EXPECT_EQ(back.text(txtBruto), "5");
}

// The net window's session over a firm paying in two parts or at once.
class NetRoundTrip : public CalcTablesTest {
protected:
    // Puts the month's parameters and employee 5 in place, then opens a session. Call it once in a
    // test; to change the way of paying later, call open(), which inserts nothing.
    void start(bool naPolaMeseca)
    {
        db().execute("INSERT INTO parametri_po_mesecima (mesec, godina, iznos_poreskog_oslobojenja, cena_Rada, "
                     "cena_rada_pre_umanjenja) VALUES (3, 2024, 25000, 50000, 50000)");
        db().execute("INSERT INTO radnici (ID_RADNIK, Prezime, Ime, KOEFICIJENT, funkcijski_dodatak, otezani_uslovi, "
                     "tekuci_Racun, isplata_preko_racuna) VALUES (5, 'R', 'I', 1.5, 0.25, 0.5, '160-9', 1)");
        open(naPolaMeseca);
    }

    void open(bool naPolaMeseca)
    {
        // The context is filled by hand rather than from the program's settings, so these tests
        // don't depend on the global state.
        NetContext ctx;
        ctx.baza = &db();
        ctx.postavke.nacinObracuna = 1;
        ctx.postavke.naPolaMeseca = naPolaMeseca;
        ctx.postavke.fiksniSati = 176;
        // Replaces any earlier session, so a pointer or reference into its sheet must not be kept
        // across open().
        session = std::make_unique<NetCalcSession>(ctx, NetCalcServices{});
    }

    // A row whose every mapped column holds a value no reaction would give.
    qint64 store(const QString& table, const QString& columns, const QString& values)
    {
        // The second and third placeholders take the columns that just one of the two tables has,
        // and their values. The figures disagree on purpose: 98765.43 less 8001 tax and 18703
        // contributions is 72061.43, yet NETO holds 71234.56, so a net worked out anew during
        // loading or posting would show.
        db().execute(QStringLiteral(
                         "INSERT INTO %1 (ID_RADNIK, MEsec, GODINA, KOEFICIJENT, funkcijski_dodatak, otezani_uslovi, "
                         "ocena_radnog_ucinka, radni_staz, god_staza, broj_sati, cena_Rada, osnovna_neto, "
                         "osnovna_bruto, dezurstvo_s, dezurstvo_i, pripravnost_s, pripravnost_i, pripravnostaktivna_s, "
                         "pripravnostaktivna_i, produzeni_rad_s, produzeni_rad_i, nocni_rad_s, nocni_rad_i, "
                         "rad_na_praznik_s, rad_na_praznik_i, rad_nedeljom_s, rad_nedeljom_i, rad_nedeljomstvarno_s, "
                         "rad_nedeljomstvarno_i, minuli_rad, bolovnje65_s, bolovnje65_i, bolovanje100_s, "
                         "bolovanje100_i, godisnji_s, godisnji_i, placeno_odsustvo_s, placeno_odsustvo_i, "
                         "topli_obrok, regres, fiksna_plata, odvojeni, stimulacije, stimulacije_uredba, "
                         "stimulacije_procenat, stimulacije_procenat_uredba, BRUTO, porez_na_zaradu, Doprinosi_PIO, "
                         "Doprinosi_zo, doprinosi_nezaposlenost, ukupno_doprinosa, NETO, Doprinosi_PIO_F, "
                         "Doprinosi_zo_F, doprinosi_nezaposlenost_f, doprinosi_ro_f, ukupno_doprinosa_F, "
                         "ukupno_obaveza, solidarni_porez, tip_obracuna, prosek_3_meseca, osnovica_doprinosa, "
                         "Oslobodjenje, tekuci_Racun, %2) VALUES (5, 3, 2024, 1.5, 0.25, 0.5, 96, 7, 7, 150.5, 301.25, "
                         "45001, 61001, 3, 301, 4, 401, 5, 501, 6, 601, 7, 701, 8, 801, 9, 901, 10, 1001, 1101, 11, "
                         "1201, 12, 1301, 13, 1401, 14, 1501, 1601, 1701, 1801, 1901, 2001, 2101, 12.5, 7.5, 98765.43, "
                         "8001, 13001, 5001, 701, 18703, 71234.56, 11001, 4001, 601, 301, 15904, 114669.43, 1234, 0, "
                         "612.34, 99000, 25000, '160-9', %3)")
                         .arg(table, columns, values));
        // Must follow the insert directly, because another insert on this connection would change
        // the answer.
        return db().queryValue("SELECT last_insert_rowid()").toLongLong();
    }

    // Goes through the earlier snapshot and reports each differing column by its name, so one run
    // lists all the losses. A column absent from the new snapshot reads as an empty text.
    void expectUnchanged(const QString& table, qint64 id, const QMap<QString, QString>& was)
    {
        const QMap<QString, QString> now = row(table, id);
        for (auto it = was.begin(); it != was.end(); ++it)
            EXPECT_EQ(now.value(it.key()).toStdString(), it.value().toStdString()) << it.key().toStdString();
    }

    std::unique_ptr<NetCalcSession> session;
};

TEST_F(NetRoundTrip, AStoredAdvanceLoadedAndPostedAgainChangesNoColumn)
{
    // The row and its line are written straight into the tables, so the first load meets values
    // the session has not calculated.
    start(true);
    const qint64 id = store(QStringLiteral("akontacija_obracuni"), QStringLiteral("II_deo"), QStringLiteral("800"));
    db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, 1, 3, 556.78)",
                 {id});
    const QMap<QString, QString> was = row(QStringLiteral("akontacija_obracuni"), id);

    ASSERT_TRUE(session->open(3, 2024, false));
    session->ucitaj(5);
    // The same key must come back: the posting replaces the loaded calculation instead of adding a
    // second one.
    ASSERT_EQ(postNetCalculation(db(), session->sheet).idObracun, id);
    expectUnchanged(QStringLiteral("akontacija_obracuni"), id, was);
    // The line is checked apart, since row() covers the calculation's table alone. Exactly one
    // line of 556.78 means it was neither doubled nor recalculated.
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE akontacija <> 0 AND Iznos = 556.78"), 1);
}

TEST_F(NetRoundTrip, AStoredFinalLoadedAndPostedAgainChangesNoColumn)
{
    // The firm pays at once here, and the row carries razlika_do_min and ukradni_staz, the two
    // columns it has in place of the advance's II_deo.
    start(false);
    const qint64 id = store(QStringLiteral("obracuni"), QStringLiteral("razlika_do_min, ukradni_staz"), QStringLiteral("12.5, 9"));
    db().execute("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, 0, 3, 556.78)",
                 {id});
    const QMap<QString, QString> was = row(QStringLiteral("obracuni"), id);

    ASSERT_TRUE(session->open(3, 2024, true));
    session->ucitaj(5);
    ASSERT_EQ(postNetCalculation(db(), session->sheet).idObracun, id);
    expectUnchanged(QStringLiteral("obracuni"), id, was);
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE akontacija = 0 AND Iznos = 556.78"), 1);
}

// What the session calculates and posts, loaded and posted again: the
// advance of a firm paying twice a month, the month of a firm paying once.
TEST_F(NetRoundTrip, ACalculationPostedThenLoadedAndPostedAgainChangesNoColumn)
{
    start(true);
    for (const bool konacni : {false, true}) {
        SCOPED_TRACE(konacni ? "final" : "advance");
        const QString table = konacni ? QStringLiteral("obracuni") : QStringLiteral("akontacija_obracuni");
        // Replaces the session that start() made: a firm paying in two parts for the advance, one
        // paying at once for the final. The employee and parameters stay as they are.
        open(!konacni);
        ASSERT_TRUE(session->open(3, 2024, konacni));
        session->ucitaj(5);
        // Overtime hours and a meal allowance are typed before the calculation, so the stored row
        // has more in it than loaded defaults.
        session->sheet.setText(NetField::txtSatiProduzeni, QStringLiteral("6.5"));
        session->sheet.setText(NetField::txtTopli, QStringLiteral("3100"));
        ASSERT_TRUE(session->izracunaj());
        ASSERT_TRUE(session->knjizi()) << ui.texts().join(QLatin1Char('\n')).toStdString();
        // Each pass posts to its own table, so there is one row here and no condition is needed.
        const qint64 id = db().queryValue(QStringLiteral("SELECT id_obracun FROM %1").arg(table)).toLongLong();
        const QMap<QString, QString> was = row(table, id);
        // Guards against comparing two empty calculations, which would also be equal.
        ASSERT_GT(was.value(QStringLiteral("NETO")).toDouble(), 0);

        // Loaded and posted with no calculation between them: a freshly loaded calculation must
        // count as ready for posting.
        session->ucitaj(5);
        ASSERT_TRUE(session->knjizi());
        expectUnchanged(table, id, was);
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1").arg(table)), 1);
    }
}

}  // namespace
