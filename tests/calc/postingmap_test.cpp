/*
 * Checks how a PostingMap stores a gross sheet as one table row with its deduction lines in
 * obracun_obustava, and how it reads them back. Each map ties sheet fields to columns with a way
 * of storing, and a flag decides whether its lines are advance or final ones. Posting without a
 * key adds a row and returns its key; posting with a key rewrites that row and replaces its lines
 * of the map's own kind. The row and its lines succeed or fail together. A cache may be shared by
 * several postings and maps and must not change what is written.
 */
#include "calc/grosssheet.h"
#include "calc/postingmap.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

using enum GrossField;

// A calculation table with a column of every way of storing, beside the
// template's deduction lines.
class PostingMapTest : public PayrollDatabaseTest {
protected:
    // Runs before each test, so each starts with an empty table. The base class goes first because
    // db() is used right after it.
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        db().execute(QStringLiteral(
            "CREATE TABLE probni_obracuni (id_obracun INTEGER PRIMARY KEY AUTOINCREMENT, BRUTO CURRENCY_REAL, "
            "sati DOUBLE, ime TEXT(50) COLLATE NOCASE, prezime TEXT(50) COLLATE NOCASE, pocetak DATE_TEXT, "
            "tekuci YESNO_INT)"));
    }

    // Built together with the fixture, before SetUp has created the table, so building a map must
    // not depend on the table being there. The false marks its lines as final ones, not advances.
    const PostingMap map{sheetFields(GrossField{}), QStringLiteral("probni_obracuni"), QStringLiteral("id_obracun"), false,
                         {{"txtBruto", "BRUTO", Storage::Number},
                          {"txtRadni_Sati", "sati", Storage::Number},
                          {"txtIme", "ime", Storage::Text},
                          {"txtPrezime", "prezime", Storage::TrimmedText},
                          {"txtPocetak", "pocetak", Storage::Date},
                          {"chkTekuci", "tekuci", Storage::Flag}}};

    // Fills the cells that the round trip compares. The amount goes through readMoney so that the
    // cell holds the money type, as a line read back does, and not a text.
    static DeductionLine line(const char* ido, const char* kreditor, const char* iznos)
    {
        DeductionLine l;
        l[DeductionLine::IDO] = QString::fromLatin1(ido);
        l[DeductionLine::Kreditor] = QString::fromLatin1(kreditor);
        l[DeductionLine::IznosDin] = readMoney(QString::fromLatin1(iznos));
        l[DeductionLine::Valuta] = QStringLiteral("RSD");
        l[DeductionLine::Kurs] = QStringLiteral("1");
        l[DeductionLine::TekuciRacun] = QStringLiteral("160-1");
        l[DeductionLine::Partija] = QString();
        l[DeductionLine::IdOr] = QStringLiteral("4");
        return l;
    }

    int count(const char* sql) { return db().queryValue(QString::fromLatin1(sql)).toInt(); }
};

TEST_F(PostingMapTest, ASheetWrittenAndReadBackGivesTheSameTextsForEveryWayOfStoring)
{
    // The spaces around both names separate the two ways of storing text: Text keeps them,
    // TrimmedText drops them.
    GrossSheet s;
    s.setText(txtBruto, "85000.5");
    s.setText(txtRadni_Sati, "7.5");
    s.setText(txtIme, " Ili} ");
    s.setText(txtPrezime, " Ana ");
    s.setText(txtPocetak, "01.03.2015");
    s.setFlag(chkTekuci, true);
    // The amounts as the money type, the largest one's para too.
    const DeductionList lines{line("3", "Sindikat", "583"), line("5", "Kredit", "1000.25"),
                              line("6", "Vrh", "800000000000000.05")};

    const qint64 id = map.post(db(), s, lines);
    // The date is stored year first, although the sheet shows it day first.
    EXPECT_EQ(db().queryValue("SELECT pocetak FROM probni_obracuni").toString(), "2015-03-01");
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava WHERE IFNULL(akontacija, 0) = 0"), 3);

    // A new sheet, so that each text found on it must have come from the database.
    GrossSheet back;
    DeductionList read;
    ASSERT_TRUE(map.read(db(), id, back, &read));
    EXPECT_EQ(back.text(txtBruto), "85000.5");
    EXPECT_EQ(back.text(txtRadni_Sati), "7.5");
    EXPECT_EQ(back.text(txtIme), " Ili} ");
    EXPECT_EQ(back.text(txtPrezime), "Ana");
    EXPECT_EQ(back.text(txtPocetak), "01.03.2015");
    EXPECT_TRUE(back.flag(chkTekuci));
    ASSERT_EQ(read.size(), 3u);
    for (std::size_t i = 0; i < read.size(); ++i)
        EXPECT_EQ(read[i].cells, lines[i].cells) << i;
    // Near 8 * 10^14 a double moves in steps of 0.125 and cannot hold the .05, so this amount
    // would be lost if it were kept as a double.
    EXPECT_EQ(read[2][DeductionLine::IznosDin].amount(), Money::fromUnits(8000000000000000500LL));

    // Lenient numbers, no date and no flag.
    s.setText(txtBruto, "12,5");
    s.setText(txtPocetak, "");
    s.setFlag(chkTekuci, false);
    // The key makes this an edit of the same row, and the empty list removes its three lines.
    map.post(db(), s, {}, id);
    // The sheet still holds the earlier date and flag, so reading must clear them and not skip
    // what is empty. The list of lines may be left out.
    ASSERT_TRUE(map.read(db(), id, back));
    EXPECT_EQ(back.text(txtBruto), "12");
    EXPECT_EQ(back.text(txtPocetak), "");
    EXPECT_FALSE(back.flag(chkTekuci));
    // An empty date is stored as NULL, not as an empty text.
    EXPECT_TRUE(db().queryValue("SELECT pocetak FROM probni_obracuni").isNull());
    EXPECT_EQ(count("SELECT count(*) FROM obracun_obustava"), 0);

    // A key without a row is reported by the return value, not by an exception.
    EXPECT_FALSE(map.read(db(), id + 1, back));
}

TEST_F(PostingMapTest, AFailedDeductionLineLeavesTheRowAndLinesAsTheyWere)
{
    GrossSheet s;
    s.setText(txtBruto, "1000");
    const qint64 id = map.post(db(), s, {line("3", "Sindikat", "10")});
    // ABORT undoes just the failing statement and leaves an open transaction open. What the
    // posting wrote before it disappears only if the posting itself rolls back.
    db().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON obracun_obustava WHEN NEW.kreditor = 'Odbij' "
                                "BEGIN SELECT RAISE(ABORT, 'forced'); END"));

    s.setText(txtBruto, "2000");
    // The second line fails when the row has been given and the first line is acceptable, so 1000
    // and the old line can survive only if the whole posting is undone.
    EXPECT_THROW(map.post(db(), s, {line("5", "Kredit", "20"), line("6", "Odbij", "30")}, id), DbError);
    EXPECT_EQ(db().queryValue("SELECT BRUTO FROM probni_obracuni").toDouble(), 1000);
    DeductionList kept = readDeductionLines(db(), id, false);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0][DeductionLine::Kreditor], "Sindikat");

    // A new row fails whole as well.
    EXPECT_THROW(map.post(db(), s, {line("6", "Odbij", "30")}), DbError);
    EXPECT_EQ(count("SELECT count(*) FROM probni_obracuni"), 1);
}

TEST_F(PostingMapTest, AdvanceAndFinalLinesOfOneKeyStayApart)
{
    // Same table and key as the fixture's map, but for advance lines, so both kinds can hang on
    // one row.
    const PostingMap advance{sheetFields(GrossField{}), QStringLiteral("probni_obracuni"), QStringLiteral("id_obracun"),
                             true, {{"txtBruto", "BRUTO", Storage::Number}}};
    GrossSheet s;
    const qint64 id = map.post(db(), s, {line("3", "Sindikat", "10")});
    advance.post(db(), s, {line("5", "Kredit", "20")}, id);
    // The original's true (-1) counts as an advance too.
    db().execute(QStringLiteral("UPDATE obracun_obustava SET akontacija = -1 WHERE akontacija <> 0"));
    EXPECT_EQ(readDeductionLines(db(), id, false).size(), 1u);
    // Posting no advances removes the line marked -1 too, while the final line of the same key
    // stays.
    advance.post(db(), s, {}, id);
    EXPECT_TRUE(readDeductionLines(db(), id, true).empty());
    EXPECT_EQ(readDeductionLines(db(), id, false).size(), 1u);
}

// A run through one cache writes what each posting alone writes: new rows,
// an edit between them, a second map on the same cache, no lines; and a
// failed posting leaves nothing and the next one works.
TEST_F(PostingMapTest, PostingsThroughACacheWriteWhatEachAloneWrites)
{
    const PostingMap advance{sheetFields(GrossField{}), QStringLiteral("probni_obracuni"), QStringLiteral("id_obracun"),
                             true, {{"txtRadni_Sati", "sati", Storage::Number}}};
    db().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE INSERT ON obracun_obustava WHEN NEW.kreditor = 'Odbij' "
                                "BEGIN SELECT RAISE(ABORT, 'forced'); END"));
    // The same sequence for both runs; a null cache makes each posting stand alone. It covers a
    // new row, an edit, a failure, a second map and a posting after the failure.
    auto run = [&](PostingCache* cache) {
        GrossSheet s;
        s.setText(txtIme, "Ana");
        s.setText(txtPocetak, "01.03.2015");
        s.setText(txtBruto, "1000.5");
        const qint64 first = map.post(db(), s, {line("3", "Sindikat", "10")}, 0, cache);
        s.setText(txtBruto, "2000");
        s.setFlag(chkTekuci, true);
        map.post(db(), s, {}, 0, cache);
        s.setText(txtPrezime, " Ili} ");
        map.post(db(), s, {line("5", "Kredit", "20"), line("6", "Banka", "30")}, first, cache);
        EXPECT_THROW(map.post(db(), s, {line("7", "Odbij", "1")}, 0, cache), DbError);
        s.setText(txtRadni_Sati, "7,5");
        advance.post(db(), s, {line("8", "Akontacija", "40")}, 0, cache);
        s.setText(txtPocetak, "");
        map.post(db(), s, {line("9", "Zadnja", "50")}, 0, cache);
    };
    // quote() keeps a NULL, a number and a text of the same digits apart and turns NULL into a
    // word, so the joined row does not become NULL as a whole.
    auto dump = [&] {
        QStringList rows;
        for (Recordset rs = db().openRecordset(QStringLiteral(
                 "SELECT quote(id_obracun) || '|' || quote(BRUTO) || '|' || quote(sati) || '|' || quote(ime) || '|' || "
                 "quote(prezime) || '|' || quote(pocetak) || '|' || quote(tekuci) FROM probni_obracuni ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            rows << rs.field(0).text();
        for (Recordset rs = db().openRecordset(QStringLiteral(
                 "SELECT quote(id_obracun) || '|' || quote(akontacija) || '|' || quote(id_obustava) || '|' || "
                 "quote(kreditor) || '|' || quote(Iznos) || '|' || quote(valuta) || '|' || quote(Kurs) || '|' || "
                 "quote(tekuci_Racun) || '|' || quote(POziv_na_broj) || '|' || quote(id_or) FROM obracun_obustava "
                 "ORDER BY rowid"));
             !rs.eof(); rs.moveNext())
            rows << rs.field(0).text();
        return rows;
    };

    QStringList alone;
    {
        // The postings run inside this transaction, so the failed one must undo its own part and
        // leave the earlier ones in place.
        Transaction t(db());
        run(nullptr);
        alone = dump();
    }  // rolled back, counters too
    // Four rows: two from the map, one from the advance map and one after the failure. Four lines:
    // the edit's two, which replaced the first, plus one from each of the last two postings. Fixed
    // counts also keep two empty dumps from passing as equal.
    ASSERT_EQ(alone.size(), 4 + 4);
    PostingCache cache;
    run(&cache);
    EXPECT_EQ(dump(), alone);
}

TEST_F(PostingMapTest, EveryAmountTheMoneyTypeHoldsIsStoredAndReadBackExactly)
{
    db().execute(QStringLiteral("CREATE TABLE probni_iznosi (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "BRUTO CURRENCY_REAL, staz SHORT_INT)"));
    const PostingMap amounts{sheetFields(GrossField{}), QStringLiteral("probni_iznosi"), QStringLiteral("id"), false,
                             {{"txtBruto", "BRUTO", Storage::Number}, {"txtGRD", "staz", Storage::Number}}};
    // The money type ends at 922337203685477.5807, a 64-bit integer of ten-thousandths. The list
    // goes close to that limit on both sides and down to the smallest unit.
    for (const char* text : {"800000000000000.05", "922337203685477.58", "920000000000000", "-922337203685477.58",
                             "500000000070000", "0.0001"}) {
        SCOPED_TRACE(text);
        GrossSheet s;
        s.setText(txtBruto, QString::fromLatin1(text));
        const qint64 id = amounts.post(db(), s, {});
        GrossSheet back;
        ASSERT_TRUE(amounts.read(db(), id, back));
        EXPECT_EQ(back.text(txtBruto), QString::fromLatin1(text));
        // The text alone could agree through rounding in the display; this compares the amounts
        // themselves.
        EXPECT_EQ(back.money(txtBruto), s.money(txtBruto));
    }
}

TEST_F(PostingMapTest, AValueItsColumnRefusesNamesTheFieldAndWritesNothing)
{
    db().execute(QStringLiteral("CREATE TABLE probni_iznosi (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                "BRUTO CURRENCY_REAL, staz SHORT_INT)"));
    const PostingMap amounts{sheetFields(GrossField{}), QStringLiteral("probni_iznosi"), QStringLiteral("id"), false,
                             {{"txtBruto", "BRUTO", Storage::Number}, {"txtGRD", "staz", Storage::Number}}};
    struct Case {
        const char* bruto;
        const char* staz;
        // The field the error must name. In the first case the gross is acceptable, so the error
        // has to point past it to the second column.
        GrossField refused;
    };
    // 32768 is one more than a 16-bit column holds, and 922337203685478 is the first whole number
    // above the money limit.
    for (const Case& c : {Case{"100", "32768", txtGRD}, Case{"922337203685478", "1", txtBruto},
                          Case{"1e300", "1", txtBruto}}) {
        SCOPED_TRACE(c.bruto);
        GrossSheet s;
        s.setText(txtBruto, QString::fromLatin1(c.bruto));
        s.setText(txtGRD, QString::fromLatin1(c.staz));
        // Caught by hand because the field and the code of the error are checked, not just its
        // type.
        try {
            amounts.post(db(), s, {});
            ADD_FAILURE() << "posted";
        } catch (const FieldValueError& e) {
            EXPECT_EQ(e.field(), int(c.refused));
            EXPECT_EQ(e.code(), DbError::NumericOverflow);
        }
        // The refused value must not leave a row with the other column filled.
        EXPECT_EQ(count("SELECT count(*) FROM probni_iznosi"), 0);
    }
}

// Needs no database: a misspelt field is found when the map is built, before anything can be
// posted with it.
TEST(PostingMap, AnUnknownFieldIsAnErrorThatNamesIt)
{
    try {
        PostingMap m(sheetFields(GrossField{}), QStringLiteral("obracuni"), QStringLiteral("id_obracun"), false,
                     {{"txtBrutto", "BRUTO", Storage::Number}});
        ADD_FAILURE();
    } catch (const UnknownField& e) {
        // The message must carry the wrong name, so that the faulty entry can be found in a long
        // map.
        EXPECT_NE(std::string(e.what()).find("txtBrutto"), std::string::npos);
    }
}

}  // namespace
