/*
 * Checks how employee records are stored, read back, changed and reported as in use. A record
 * starts as a prefilled Radnik from noviRadnik; dodaj stores it and returns the id by which
 * ucitaj, izmeni and radnikSeKoristi then find it. Most results are read straight from the table,
 * so an error in reading a record cannot hide one in writing it. The last two tests need no
 * database and cover the personal number, the code lists and the income type code.
 */
#include "db/radnici.h"
#include "masterfixture.h"
#include "platform/clock.h"

using Radnici::Radnik;

namespace {

class RadniciTest : public PayrollDatabaseTest {
protected:
    // Bypasses the Radnici functions. The column name is placed in the SQL text because a
    // placeholder can stand only for a value; the id is bound as usual.
    QVariant value(qint64 id, const char* column)
    {
        return db().queryValue(QStringLiteral("SELECT \"%1\" FROM radnici WHERE id_radnik = ?")
                                   .arg(QString::fromLatin1(column)),
                               {id});
    }
    // Everything except the name keeps its prefilled value, so a test sets just the fields it is
    // about. Nothing is stored until dodaj is called.
    Radnik named(const char* prezime)
    {
        Radnik r = Radnici::noviRadnik();
        r.prezime = QString::fromLatin1(prezime);
        r.ime = QStringLiteral("Marko");
        return r;
    }
};

TEST_F(RadniciTest, TableHasEveryColumnInOrder)
{
    const QList<FieldDef> fields = db().fields(QStringLiteral("radnici"));
    // Fatal, because the loop below indexes fields up to kBrojPolja.
    ASSERT_EQ(fields.size(), Radnici::kBrojPolja);
    for (int i = 0; i < Radnici::kBrojPolja; ++i)
        EXPECT_EQ(fields[i].name, QString::fromLatin1(Radnici::kolone()[size_t(i)])) << i;
    EXPECT_EQ(fields[0].kind, FieldKind::Counter);
    // Ignores case, unlike the exact comparison above. An unknown name gives a default FieldDef
    // instead of ending the test.
    auto field = [&](const char* name) {
        for (const FieldDef& f : fields)
            if (f.name.compare(QString::fromLatin1(name), Qt::CaseInsensitive) == 0)
                return f;
        return FieldDef{};
    };
    EXPECT_EQ(field("JMBG").size, 13);
    // Two characters hold exactly the code that vrstaIzStavke takes from a list entry, such as 10.
    EXPECT_EQ(field("vrsta").size, 2);
    EXPECT_EQ(field("sifra_vrste_prihoda").size, 9);
    EXPECT_EQ(field("tekuci_Racun").size, 200);
    EXPECT_EQ(field("NETO").kind, FieldKind::Currency);
    EXPECT_EQ(field("Datum").kind, FieldKind::Date);
    EXPECT_EQ(field("vlasnik").kind, FieldKind::YesNo);
    for (const char* t : {"zanimanje", "radne_jedinice", "banke"})
        EXPECT_TRUE(db().hasTable(QString::fromLatin1(t))) << t;
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM zanimanje")).toInt(), 0);
}

TEST_F(RadniciTest, NewEmployeeGetsThePrefilledValues)
{
    Radnik r = Radnici::noviRadnik();
    EXPECT_EQ(r.datum, QDate(2015, 3, 14));
    // The brace is part of the stored text and has to come back unchanged when the record is
    // loaded below.
    r.prezime = QStringLiteral("Petrovi}");
    r.ime = QStringLiteral("Ana");
    const qint64 id = Radnici::dodaj(db(), r);
    ASSERT_GT(id, 0);

    EXPECT_EQ(value(id, "KOEFICIJENT").toDouble(), 1.0);
    EXPECT_EQ(value(id, "Datum").toString(), QStringLiteral("2015-03-14"));
    // An active employee has a far-off leaving date, not an empty one, so a test for null would
    // not find who is still employed. The fixed-term end date below is null when unused.
    EXPECT_EQ(value(id, "datum_odjave").toString(), QStringLiteral("2099-12-31"));
    EXPECT_EQ(value(id, "vrsta").toString(), QStringLiteral("01"));
    EXPECT_EQ(value(id, "isplata_preko_racuna").toInt(), 1);
    EXPECT_TRUE(value(id, "datum_na_odredjeno").isNull());
    for (const char* zero : {"nije_u_ro", "na_odredjeno", "invalid", "vlasnik", "Kontrolni", "NETO", "pg",
                             "Pm", "Pd", "tip_obracuna", "platni_razred", "pol", "sifra_opstine", "id_rj",
                             "ID_BAnka", "funkcijski_dodatak", "otezani_uslovi"})
        EXPECT_EQ(value(id, zero).toDouble(), 0.0) << zero;
    for (const char* empty : {"JMBG", "lbo", "radno_mesto", "tekuci_Racun", "sifra_vrste_prihoda", "aneks"})
        EXPECT_EQ(value(id, empty).toString(), QString()) << empty;

    const std::optional<Radnik> back = Radnici::ucitaj(db(), id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->prezime, QStringLiteral("Petrovi}"));
    EXPECT_FALSE(back->vlasnik);
    EXPECT_EQ(back->datumOdjave, QDate(2099, 12, 31));
}

TEST_F(RadniciTest, ChangingKeepsTheInvariantsOfLeavingAndFixedTerm)
{
    Radnik r = named("Jovic");
    r.naOdredjeno = true;
    r.datumNaOdredjeno = QDate(2015, 6, 30);
    r.nijeURo = true;
    r.datumOdjave = QDate(2015, 2, 28);
    const qint64 id = Radnici::dodaj(db(), r);
    EXPECT_EQ(value(id, "datum_odjave").toString(), QStringLiteral("2015-02-28"));

    // Back to active and no longer fixed-term: the leaving date is reset, the
    // contract's end date stays as stored.
    r.nijeURo = false;
    r.naOdredjeno = false;
    r.datumNaOdredjeno = QDate();
    // r still carries 28 February 2015 as its leaving date. With nijeURo off, izmeni ignores it
    // and stores 31 December 2099.
    ASSERT_TRUE(Radnici::izmeni(db(), id, r));
    EXPECT_EQ(value(id, "datum_odjave").toString(), QStringLiteral("2099-12-31"));
    EXPECT_EQ(value(id, "na_odredjeno").toInt(), 0);
    // Clearing the date in r did not clear the column: with naOdredjeno off, the stored end date
    // is left alone.
    EXPECT_EQ(value(id, "datum_na_odredjeno").toString(), QStringLiteral("2015-06-30"));

    // No row has this id. Changing it reports false and loading it gives an empty optional, so
    // callers must check both.
    EXPECT_FALSE(Radnici::izmeni(db(), id + 100, r));
    EXPECT_FALSE(Radnici::ucitaj(db(), id + 100));
}

TEST_F(RadniciTest, OwnerFlagAndControlNumberAreNotWrittenByTheRecord)
{
    const qint64 id = Radnici::dodaj(db(), named("Vlasnik"));
    // Set by plain SQL to values that differ from what the record will hold, so that a write by
    // izmeni would show.
    db().execute(QStringLiteral("UPDATE radnici SET vlasnik = 1, Kontrolni = 55 WHERE id_radnik = ?"), {id});
    Radnik r = *Radnici::ucitaj(db(), id);
    r.vlasnik = false;
    r.kontrolni = 0;
    // The call succeeds although the two edited fields are not saved; the return value does not
    // tell the caller that they were left out.
    ASSERT_TRUE(Radnici::izmeni(db(), id, r));
    EXPECT_EQ(value(id, "vlasnik").toInt(), 1);
    EXPECT_EQ(value(id, "Kontrolni").toInt(), 55);
}

TEST_F(RadniciTest, EveryGuardTableKeepsTheEmployee)
{
    const qint64 id = Radnici::dodaj(db(), named("Guard"));
    // A second employee shows that the check looks for the id and not merely for rows in the
    // table.
    const qint64 other = Radnici::dodaj(db(), named("Free"));
    EXPECT_FALSE(Radnici::radnikSeKoristi(db(), id));

    for (const auto& [table, column] : Radnici::tabeleKojeCuvajuRadnika()) {
        SCOPED_TRACE(table.toStdString());
        // Only the employee column matters here, whatever else the table keeps.
        if (db().hasTable(table))
            db().execute(QStringLiteral("DROP TABLE \"%1\"").arg(table));
        db().createTable(table, {{column, FieldKind::Long}});
        db().execute(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (?)").arg(table, column), {id});
        EXPECT_TRUE(Radnici::radnikSeKoristi(db(), id));
        EXPECT_FALSE(Radnici::radnikSeKoristi(db(), other));
        // Without this, a row left by one table would make the check true in all later rounds, and
        // a table that is not searched would go unnoticed.
        db().execute(QStringLiteral("DELETE FROM \"%1\"").arg(table));
    }
    EXPECT_FALSE(Radnici::radnikSeKoristi(db(), id));
}

TEST_F(RadniciTest, MissingGuardTablesAreSkipped)
{
    const qint64 id = Radnici::dodaj(db(), named("Skip"));
    // A missing table neither fails nor ends the search: the row added to obustave_radnici below
    // is still found.
    db().execute(QStringLiteral("DROP TABLE obracuni"));
    EXPECT_FALSE(Radnici::radnikSeKoristi(db(), id));
    db().execute(QStringLiteral("INSERT INTO obustave_radnici (id_radnik) VALUES (?)"), {id});
    EXPECT_TRUE(Radnici::radnikSeKoristi(db(), id));
}

TEST_F(RadniciTest, WorkUnitAndBankAreUsedAlsoByEmployeesWhoLeft)
{
    Radnik r = named("Otisao");
    // Unit and bank get different numbers so that mixing up the two columns would show: unit 4 and
    // bank 3 must both count as unused.
    r.idRj = 3;
    r.idBanka = 4;
    r.nijeURo = true;
    r.datumOdjave = QDate(2014, 1, 31);
    Radnici::dodaj(db(), r);
    EXPECT_TRUE(Radnici::radnaJedinicaSeKoristi(db(), 3));
    EXPECT_FALSE(Radnici::radnaJedinicaSeKoristi(db(), 4));
    EXPECT_TRUE(Radnici::bankaSeKoristi(db(), 4));
    EXPECT_FALSE(Radnici::bankaSeKoristi(db(), 3));
}

TEST(RadniciCodes, PersonalNumberHasThirteenDigitsAndItsControlDigit)
{
    struct Case { const char* jmbg; bool valid; };
    // The first twelve digits are weighted 7 6 5 4 3 2, twice over. For 0101990710008 the sum is
    // 102, which leaves 3 when divided by 11, and 11 - 3 = 8 is the last digit. The date part is
    // not checked, as all zeros pass, and a leading space is not trimmed.
    const Case cases[] = {
        {"0101990710008", true},   {"0101990710001", false},  // wrong control digit
        {"1505985715007", true},   {"010199071000", false},   {"01019907100080", false},
        {"010199071000A", false},  {"", false},               {" 101990710008", false},
        {"0000000000000", true},   // remainder 0: 11, which counts as 0
        {"0000000000060", true},   // remainder 1: 10, which counts as 0
        {"0000000000061", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Radnici::ispravanJmbg(QString::fromLatin1(c.jmbg)), c.valid) << c.jmbg;
}

TEST(RadniciCodes, ListsAndIncomeTypeCode)
{
    EXPECT_EQ(Radnici::vrste().size(), 11);
    // The trailing space belongs to the entry, so comparisons with the list text must include it.
    EXPECT_EQ(Radnici::vrste().first(), QStringLiteral("01 Zaposleni "));
    EXPECT_EQ(Radnici::vrstaIzStavke(Radnici::vrste()[9]), QStringLiteral("10"));
    EXPECT_EQ(Radnici::tipObracunaSpisak(2), QStringLiteral("2-Obr. sa OLAK[ICAMA"));
    // A number outside the list gives an empty string, not an error.
    EXPECT_EQ(Radnici::tipObracunaSpisak(5), QString());
    // Eight digits are too few; the nine below fill the column's size of 9.
    EXPECT_FALSE(Radnici::imaSifruVrstePrihoda(QStringLiteral("10110100")));
    EXPECT_TRUE(Radnici::imaSifruVrstePrihoda(QStringLiteral("101101000")));
}

}  // namespace
