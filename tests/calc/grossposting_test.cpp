/*
 * Checks how a gross calculation is written to the database, shown again from there and deleted.
 * The tests fill a GrossSheet, hand it with a list of advances to postGrossCalculation, and read
 * the calculation row, its deduction lines and its advance links back with plain SQL. The first
 * fixture works on a bare sheet; GrossLoad reuses its rows and adds a GrossCalculation, which
 * needs its database and month parameters before it can show a stored month. The queries on
 * obracuni carry no WHERE clause, so they rely on the test holding a single calculation row.
 */
#include "app/adminprocedures.h"
#include "app/calcpopup.h"
#include "calc/grosscalculation.h"
#include "calc/grossposting.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <QtCore/QStringList>

namespace {

using enum GrossField;
using Col = DeductionLine::Column;

// Builds a deduction line in dinars at rate 1, so a test has to choose only the number, the amount
// and, where one line must stand out, the kreditor.
DeductionLine line(const char* ido, const char* iznos, const char* kreditor = "Sindikat")
{
    DeductionLine l;
    l[Col::IDO] = QString::fromLatin1(ido);
    l[Col::Kreditor] = QString::fromLatin1(kreditor);
    l[Col::IznosDin] = readMoney(QString::fromLatin1(iznos));
    l[Col::Valuta] = QStringLiteral("RSD");
    l[Col::Kurs] = QStringLiteral("1");
    l[Col::IdOr] = QStringLiteral("4");
    return l;
}

// Gives each test employee 7 with two advances and a sheet for March 2025, net 60000 and payout
// 59000. The tests change only the fields they are about, so these starting values turn up in
// their expectations.
class GrossPosting : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO radnici (ID_RADNIK, Ime, Prezime, tekuci_Racun) "
                                    "VALUES (7, 'Ana', 'Peri}', '160-1')"));
        // Only orders with tip_noz 99 count as advances. Order 3 has type 5 and is there to be
        // left out, although it is the latest of the three.
        db().execute(QStringLiteral("INSERT INTO nalozi_ostale_Zarade (id_noz, tip_noz, Datum) VALUES "
                                    "(1, 99, '2025-03-10'), (2, 99, '2025-03-25'), (3, 5, '2025-03-26')"));
        // Rows 11 and 12 are the advances of employee 7. Row 13 hangs on the order of the other
        // type and row 14 belongs to employee 8, so a query that forgets either condition returns
        // too many rows.
        db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, id_noz, id_radnik, NETO) VALUES "
                                    "(11, 1, 7, 1234.5), (12, 2, 7, 500), (13, 3, 7, 999), (14, 2, 8, 100)"));
        s.setMonth(3, 2025);
        s.setText(txtID_Radnik, QStringLiteral("7"));
        s.setText(txtNeto, QStringLiteral("60000"));
        s.setText(txtISplata, QStringLiteral("59000"));
        s.setText(lblTIP, QStringLiteral("0 - Puno radno vreme"));
    }
    QVariant value(const char* sql) { return db().queryValue(QString::fromLatin1(sql)); }

    GrossSheet s;
};

// The employee and month on the sheet identify the calculation: a second posting must edit the row
// found for them, keep its number and exchange the lines and links instead of adding to them.
TEST_F(GrossPosting, PostingAgainEditsTheRowAndReplacesItsLinesAndLinks)
{
    s.listObustave = {line("1", "500"), line("2", "300")};
    // Money counts in ten-thousandths, so 12345000 units are the 1234.5 stored as NETO of row 11.
    const qint64 first = postGrossCalculation(db(), s, {{"10.03.2025", 11, Money::fromUnits(12345000)}});
    // A line of the advance table that happens to share the number.
    db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, Iznos) VALUES (?, 1, 77)"),
                 {first});

    s.listObustave = {line("3", "200")};
    s.setText(txtNeto, QStringLiteral("61000"));
    const qint64 second = postGrossCalculation(db(), s, {{"25.03.2025", 12, Money(500)}});

    EXPECT_EQ(second, first);
    EXPECT_EQ(value("SELECT COUNT(*) FROM obracuni").toInt(), 1);
    EXPECT_EQ(value("SELECT NETO FROM obracuni").toDouble(), 61000);
    EXPECT_EQ(value("SELECT group_concat(id_obustava) FROM obracun_obustava WHERE akontacija = 0").toString(),
              QStringLiteral("3"));
    // The advance line with the same id_obracun must survive, which fails if the old lines are
    // deleted by number alone.
    EXPECT_EQ(value("SELECT Iznos FROM obracun_obustava WHERE akontacija <> 0").toDouble(), 77);
    EXPECT_EQ(value("SELECT group_concat(ID_OOz) FROM Obracuni_Ostale_Zarade_Veza").toString(), QStringLiteral("12"));
    EXPECT_EQ(value("SELECT doprinosi_ro_f4 FROM obracuni").toDouble(), 0);
    // Joining with || gives NULL as soon as one part is NULL, so this also proves that month, year
    // and type were all written. The type 0 is the leading number of the text in lblTIP.
    EXPECT_EQ(value("SELECT MEsec || '/' || GODINA || ' ' || tip_obracuna FROM obracuni").toString(),
              QStringLiteral("3/2025 0"));
}

TEST_F(GrossPosting, CashPartAndAccount)
{
    struct Case {
        bool ticked;
        const char* naRuke;
        const char* isplata;
        double stored;
        const char* racun;
    };
    // Without the tick the whole payout is stored as cash and the account stays empty. With it,
    // the cash part is held between 0 and the payout: 70000 against 59000 stores 59000, and -5
    // stores 0. A negative payout stores 0 either way, so 10 against -20 does not end up as -20.
    const Case cases[] = {
        {false, "1000", "59000", 59000, ""},
        {true, "1000", "59000", 1000, "160-1"},
        {true, "0", "59000", 0, "160-1"},
        {true, "70000", "59000", 59000, "160-1"},
        {true, "-5", "59000", 0, "160-1"},
        {false, "0", "-20", 0, ""},
        {true, "10", "-20", 0, "160-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.ticked).arg(c.naRuke, c.isplata).toStdString());
        s.setFlag(chkTekuci, c.ticked);
        // The blanks around the number are deliberate: the expected value is the trimmed account.
        s.setText(txtTekuci, QStringLiteral(" 160-1 "));
        s.setText(txtNaRuke, QString::fromLatin1(c.naRuke));
        s.setText(txtISplata, QString::fromLatin1(c.isplata));
        // Each case posts for the same employee and month, so it overwrites the row of the case
        // before. An account left over from a ticked case would show up in the unticked one that
        // follows.
        postGrossCalculation(db(), s, {});
        EXPECT_EQ(value("SELECT na_ruke FROM obracuni").toDouble(), c.stored);
        EXPECT_EQ(value("SELECT tekuci_Racun FROM obracuni").toString(), QString::fromLatin1(c.racun));
    }
}

// The flag of lblDani says whether the days are shown. While it is off, 0 is stored even though
// the text still reads 22; once it is on, the leading number of the text is stored.
TEST_F(GrossPosting, HiddenDaysStoreZero)
{
    s.setText(lblDani, QStringLiteral("22 - dana"));
    s.setFlag(lblDani, false);
    postGrossCalculation(db(), s, {});
    EXPECT_EQ(value("SELECT m4dani FROM obracuni").toInt(), 0);
    s.setFlag(lblDani, true);
    postGrossCalculation(db(), s, {});
    EXPECT_EQ(value("SELECT m4dani FROM obracuni").toInt(), 22);
}

TEST_F(GrossPosting, AFailureInTheLinesLeavesTheOldRowLinesAndLinks)
{
    s.listObustave = {line("1", "500")};
    postGrossCalculation(db(), s, {{"10.03.2025", 11, Money::fromUnits(12345000)}});
    // The trigger refuses only a line with kreditor X, so the posting fails at the lines and not
    // at the calculation row. That makes it possible to see whether work done earlier in the same
    // posting is undone.
    db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON obracun_obustava WHEN NEW.kreditor = 'X' "
                                "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    s.listObustave = {line("2", "100"), line("3", "100", "X")};
    s.setText(txtNeto, QStringLiteral("99999"));
    // The empty advance list would remove the link to row 11, and the new net would replace 60000.
    // Both must still be in place after the exception.
    EXPECT_ANY_THROW(postGrossCalculation(db(), s, {}));
    EXPECT_EQ(value("SELECT NETO FROM obracuni").toDouble(), 60000);
    EXPECT_EQ(value("SELECT group_concat(id_obustava) FROM obracun_obustava").toString(), QStringLiteral("1"));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Obracuni_Ostale_Zarade_Veza").toInt(), 1);
    // A depth other than 0 would mean that the failed posting left its transaction open, and later
    // statements would then run inside it.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(GrossPosting, AdvancesOfAnEmployeeAndOfACalculation)
{
    // The latest advance comes first, and the ISO date of the order is returned in the
    // day.month.year form used on the screen.
    const LinkedAdvances all = advancesOfEmployee(db(), 7);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].datum, QStringLiteral("25.03.2025"));
    EXPECT_EQ(all[0].idOoz, 12);
    EXPECT_EQ(all[0].iznos, Money(500));
    EXPECT_EQ(all[1].iznos, Money::fromUnits(12345000));
    // 1234.5 and 500 make 1734.5, or 17345000 units. An empty list adds up to zero.
    EXPECT_EQ(advancesTotal(all), Money::fromUnits(17345000));
    EXPECT_EQ(advancesTotal({}), Money());

    // The advances are passed oldest first with the unknown number 99 between them. The two real
    // ones come back as 11 and 12, the reverse of the order advancesOfEmployee gives.
    const qint64 id = postGrossCalculation(db(), s, {all[1], {"", 99, Money(1)}, all[0]});
    // A link whose other-income row is gone is not shown.
    const LinkedAdvances linked = linkedAdvances(db(), id);
    ASSERT_EQ(linked.size(), 2u);
    EXPECT_EQ(linked[0].idOoz, 11);
    EXPECT_EQ(linked[1].idOoz, 12);
}

TEST_F(GrossPosting, DeletingACalculationDeletesItsLinks)
{
    const qint64 id = postGrossCalculation(db(), s, {{"10.03.2025", 11, Money::fromUnits(12345000)}});
    CalculationTable gross;
    gross.table = QStringLiteral("obracuni");
    // The links are kept in a table of their own, so deleting the calculation has to clear them
    // too; otherwise they would point to a number that no longer exists.
    ASSERT_TRUE(deleteCalculation(db(), gross, 7, 3, 2025));
    EXPECT_EQ(value("SELECT COUNT(*) FROM Obracuni_Ostale_Zarade_Veza").toInt(), 0);

    s.setText(txtID_Radnik, QStringLiteral("0"));
    // The table is empty at this point, so a number different from the deleted one shows that
    // numbers are not used again. A reused number could pick up links left by an older
    // calculation.
    const qint64 zero = postGrossCalculation(db(), s, {{"10.03.2025", 12, Money(500)}});
    EXPECT_NE(zero, id);
    // Removes calculations stored for employee 0 and returns how many there were. The links of
    // such a row must go with it, as in the ordinary deletion above.
    EXPECT_EQ(AdminProcedures::ObrisiNulteObracune(db()), 1);
    EXPECT_EQ(value("SELECT COUNT(*) FROM Obracuni_Ostale_Zarade_Veza").toInt(), 0);
}

// A stored calculation shown again.
class GrossLoad : public GrossPosting {
protected:
    void SetUp() override
    {
        GrossPosting::SetUp();
        // This row has to exist before ucitajParametre runs below, since the parameters are looked
        // up by month and year.
        db().execute(QStringLiteral("INSERT INTO parametri_po_mesecima (mesec, godina, Doprinosi_PIO, Doprinosi_zo, "
                                    "doprinosi_nezaposlenost, porez_zarade, iznos_poreskog_oslobojenja, produzeni_rad) "
                                    "VALUES (3, 2025, 14, 5.15, 0.75, 10, 19300, 26)"));
        calc = std::make_unique<GrossCalculation>(GrossContext{});
        // The context starts without a database, so it is set before the first call that reads
        // one.
        calc->ctx.baza = &db();
        calc->setMonth(3, 2025);
        calc->sheet.mFondSati = Money(168);
        calc->sheet.mPoreskoOslobodjenje = Money(19300);
        ASSERT_TRUE(calc->ucitajParametre());
    }
    // Writes a calculation directly, bypassing the posting code, so a test can store values that
    // posting would not produce. Columns left out stay empty or take their default. The new row
    // has the highest number, which is why MAX finds it.
    qint64 store(const QString& columns, const QString& values)
    {
        db().execute(QStringLiteral("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, %1) VALUES (7, 3, 2025, %2)")
                         .arg(columns, values));
        return value("SELECT MAX(id_obracun) FROM obracuni").toLongLong();
    }
    QString t(GrossField f) { return calc->sheet.text(f); }

    std::unique_ptr<GrossCalculation> calc;
};

TEST_F(GrossLoad, HoursDaysAndTypeAsStored)
{
    store(QStringLiteral("broj_sati, produzeni_rad_s, nocni_rad_s, rad_na_praznik_s, rad_nedeljom_s, nerad_praznik, "
                         "m4dani, tip_obracuna"),
          QStringLiteral("176, 8, 0, 8, 0, 8, 22, 1"));
    // Starts with the days hidden, so the flag checked below can only have been switched on by
    // loading the stored 22 days.
    calc->sheet.setFlag(lblDani, false);
    ASSERT_TRUE(calc->ucitajObracun(7, 3, 2025));
    // Regular hours have no value of their own in the row; they are what remains of the total: 176
    // less 8 overtime, 8 worked on a holiday and 8 holiday hours not worked gives 152.
    EXPECT_EQ(t(txtpreRedovan), QStringLiteral("152"));
    EXPECT_EQ(t(txtRadni_Sati), QStringLiteral("176"));
    EXPECT_EQ(t(txtSatiProduzeni), QStringLiteral("8"));
    EXPECT_EQ(t(lblDani), QStringLiteral("22 - dana"));
    EXPECT_TRUE(calc->sheet.flag(lblDani));
    EXPECT_EQ(t(lblTIP), QStringLiteral("1 - Nepuno radno vreme"));
}

TEST_F(GrossLoad, EmptyColumnsAndTheRulesOfAverageAccountAndDays)
{
    // The account consists of blanks only and must count as no account, which leaves chkTekuci
    // off. The type, days and average are not given at all.
    store(QStringLiteral("broj_sati, tekuci_Racun"), QStringLiteral("84, '   '"));
    calc->sheet.setText(lblProsek, QStringLiteral("512.25"));
    calc->sheet.setFlag(lblDani, true);
    ASSERT_TRUE(calc->ucitajObracun(7, 3, 2025));
    EXPECT_EQ(t(lblTIP), QStringLiteral("0 - Puno radno vreme"));
    EXPECT_EQ(t(txtPreNeradPraznik), QStringLiteral("0"));
    EXPECT_EQ(t(txtNaRuke), QStringLiteral("0"));
    // No stored days means the days are hidden, even though the flag was on before loading.
    EXPECT_FALSE(calc->sheet.flag(lblDani));
    EXPECT_FALSE(calc->sheet.flag(chkTekuci));
    // An empty average does not overwrite the one already on the sheet, unlike the hours and cash
    // fields above, which become 0.
    EXPECT_EQ(t(lblProsek), QStringLiteral("512.25"));
}

TEST_F(GrossLoad, PartTimeShowsItsShareOfTheTaxFreeAmount)
{
    store(QStringLiteral("broj_sati, tip_obracuna"), QStringLiteral("84, 1"));
    ASSERT_TRUE(calc->ucitajObracun(7, 3, 2025));
    // 84 of the 168 hours in the fund is half, so 19300 is shown as 9650.
    EXPECT_EQ(t(lblPO), QStringLiteral("9650"));
}

TEST_F(GrossLoad, ShowsWhatWasStoredAndPostingAgainChangesNoColumn)
{
    // Values no reaction would give: the screen must still show them.
    const qint64 id = store(
        QStringLiteral("KOEFICIJENT, radni_staz, god_staza, broj_sati, nerad_praznik, cena_Rada, osnovna_neto, osnovna_bruto, "
                       "produzeni_rad_s, produzeni_rad_i, rad_na_praznik_s, rad_na_praznik_i, minuli_rad, "
                       "bolovnje65_s, bolovnje65_i, godisnji_s, godisnji_i, topli_obrok, regres, stimulacije, "
                       "stimulacije_procenat, BRUTO, porez_na_zaradu, Doprinosi_PIO, Doprinosi_zo, "
                       "doprinosi_nezaposlenost, ukupno_doprinosa, NETO, Doprinosi_PIO_F, ukupno_doprinosa_F, "
                       "ukupno_obaveza, prosek_3_meseca, tekuci_Racun, na_ruke, tip_obracuna, m4dani, Oslobodjenje"),
        QStringLiteral("1.5, 7, 7, 176, 8, 250.5, 70001, 99999, 8, 1234, 4, 777, 3210, 16, 9876, 8, 4321, 5000, 1000, "
                       "2500, 12.5, 123456.78, 9000, 17000, 6000, 900, 23900, 90556.78, 15000, 22000, 145456.78, "
                       "612.34, '160-1', 40000, 2, 0, 19300"));
    db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) VALUES (?, 0, 3, 556.78)"),
                 {id});
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza VALUES (?, 12)"), {id});
    // Both snapshots use SELECT *, so an index stands for the same column before and after the
    // posting.
    Recordset before = db().openRecordset(QStringLiteral("SELECT * FROM obracuni"));
    // An empty column reads 0 and is stored so.
    auto shown = [](const Field& f) { return f.isNull() ? QStringLiteral("0") : f.value().toString(); };
    QStringList was;
    for (int i = 0; i < before.fieldCount(); ++i)
        was << shown(before.field(i));
    before.close();

    // Chosen as the window chooses him: the stored road.
    calc->sheet.setText(txtID_Radnik, QStringLiteral("7"));
    EXPECT_EQ(t(txtONeto), QStringLiteral("70001"));
    EXPECT_EQ(t(txtOBruto), QStringLiteral("99999"));
    EXPECT_EQ(t(txtZProduzeni), QStringLiteral("1234"));
    EXPECT_EQ(t(txtBol65), QStringLiteral("9876"));
    EXPECT_EQ(t(txtStimulacijaProc), QStringLiteral("12.5"));
    // 90556.78 net less the 556.78 deduction is 90000. The linked advance of 500 appears in its
    // own total and does not lower this payout.
    EXPECT_EQ(t(txtISplata), QStringLiteral("90000"));
    EXPECT_EQ(t(txtNaRuke), QStringLiteral("40000"));
    EXPECT_TRUE(calc->sheet.flag(chkTekuci));
    EXPECT_EQ(t(lblUkAkontacije), QStringLiteral("500"));
    // The added blank must be trimmed again on posting, or the account column would differ from
    // the snapshot.
    calc->sheet.setText(txtTekuci, QStringLiteral("160-1 "));

    // The cash part of 40000 lies below the payout of 90000, so the limit applied on posting
    // leaves it as stored.
    EXPECT_EQ(postGrossCalculation(db(), calc->sheet, calc->listAkontacije), id);
    Recordset after = db().openRecordset(QStringLiteral("SELECT * FROM obracuni"));
    for (int i = 0; i < after.fieldCount(); ++i) {
        const QString name = after.fieldName(i);
        if (name == QStringLiteral("doprinosi_ro_f4"))
            continue;
        EXPECT_EQ(shown(after.field(i)), was[i]) << name.toStdString();
    }
    EXPECT_EQ(value("SELECT group_concat(ID_OOz) FROM Obracuni_Ostale_Zarade_Veza").toString(), QStringLiteral("12"));
}

TEST_F(GrossLoad, MissingRowReportsAndClears)
{
    std::vector<QString> errors;
    calc->ctx.greska = [&errors](const QString& m) { errors.push_back(m); };
    // The sheet and the advance list are filled first, so the checks below show that a failed load
    // really clears them and does not leave the figures of another employee on the screen.
    calc->sheet.setText(txtpreRedovan, QStringLiteral("160"));
    calc->listAkontacije = {{"10.03.2025", 11, Money::fromUnits(12345000)}};
    EXPECT_FALSE(calc->ucitajObracun(7, 3, 2025));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], QStringLiteral("Nije pronadjen obracun u bazi!"));
    // Entry fields are emptied while result fields go back to 0. The employee number is among the
    // emptied ones, so the sheet no longer names anyone.
    for (GrossField f : {txtpreRedovan, txtPreProduzeni, txtID_Radnik, txtONeto, txtOBruto})
        EXPECT_EQ(t(f), QString()) << int(f);
    for (GrossField f : {txtBruto, txtNeto, txtNaRuke, txtDodatni3})
        EXPECT_EQ(t(f), QStringLiteral("0")) << int(f);
    EXPECT_TRUE(calc->listAkontacije.empty());
    EXPECT_EQ(t(lblUkAkontacije), QStringLiteral("0"));
}

}  // namespace
