/*
 * Drives the one-record table editor frmPodesavanja the way a user would and checks what it shows,
 * refuses and writes. Each test opens an editor on a table through INTELI, which fills the
 * parallel lists Labela and text, then types into boxes, clicks cmdSnimi or cmdIzlaz, and compares
 * the dialog result, the recorded messages and the stored row. Box i belongs to column i of the
 * table, so column order is the link between the SQL, the Col values and the typed texts. Messages
 * pile up in the shared ui recorder until ui.clear(), so the counts checked depend on what was
 * shown earlier in the same test.
 */
#include "master/frmPodesavanja.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

// One column of every kind the editor meets.
const char* const kSveVrste = R"(
CREATE TABLE vrste (
  tekst TEXT(10) COLLATE NOCASE,
  memo MEMO_TEXT COLLATE NOCASE,
  bajt BYTE_INT,
  ceo SHORT_INT,
  dug LONG_INT,
  jednostruki SINGLE_REAL,
  dvostruki DOUBLE,
  iznos CURRENCY_REAL,
  datum DATE_TEXT,
  dane YESNO_INT
);)";

// Positions follow the column order of kSveVrste, because the values index text, Labela and the
// names array directly. A column added or moved there must be moved here and in those lists too.
enum Col { Tekst, Memo, Bajt, Ceo, Dug, Jednostruki, Dvostruki, Iznos, Datum, Dane };

// Gives every test an empty table vrste next to the tables of the payroll fixture, plus readers
// for the stored row and for the two kinds of failure message. A refusal is a warning about a
// single box; an error is a message box with the program's title.
class OneRecordEditor : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        // The base must run first, since the next line already needs an open database.
        PayrollDatabaseTest::SetUp();
        db().executeScript(QString::fromLatin1(kSveVrste));
    }

    // Uses EXPECT because a fatal gtest assertion needs a function returning void. On failure the
    // editor is still returned, so callers that index its boxes rely on the table having opened.
    std::unique_ptr<frmPodesavanja> open(const QString& table)
    {
        auto editor = std::make_unique<frmPodesavanja>();
        EXPECT_TRUE(editor->INTELI(table));
        return editor;
    }

    // Texts every column takes.
    static void typeValid(frmPodesavanja& editor)
    {
        // Listed in Col order, one text per column. The integers are small, the text fits in ten
        // characters and the date is written day first, so a test can spoil one box and know the
        // rest pass.
        const QStringList valid = {"abc", "dugo", "7", "-3", "12", "1.5", "2.25", "100.5",
                                   "14.03.2015", "True"};
        for (int i = 0; i < valid.size(); ++i)
            editor.text[i]->setText(valid[i]);
    }

    // A new QDialog has the result Rejected, so this stays false until a save has accepted the
    // dialog.
    static bool saved(const frmPodesavanja& editor) { return editor.result() == QDialog::Accepted; }

    // Reads from the row with the lowest rowid, which is the record the editor shows and edits. On
    // an empty table there is no such row, so tests check records() as well.
    QVariant stored(const QString& column)
    {
        return db().queryValue(QStringLiteral("SELECT %1 FROM vrste ORDER BY rowid LIMIT 1").arg(column));
    }
    int records(const QString& table)
    {
        return db().queryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
    }
    // Warnings that refuse a box by its name.
    QStringList refusals() const
    {
        // Collects since the last ui.clear(), not since the last click.
        QStringList list;
        for (const auto& s : ui.shown())
            if (s.icon == MessageIcon::Warning)
                list << s.text;
        return list;
    }
    QStringList errors() const
    {
        // The title is part of the match, so an error box with another title is not counted here.
        QStringList list;
        for (const auto& s : ui.shown())
            if (s.icon == MessageIcon::Error && s.title == QLatin1String("Dralen"))
                list << s.text;
        return list;
    }
};

TEST_F(OneRecordEditor, EmptyTableShowsEmptyBoxesAndAddsTheRecord)
{
    auto editor = open("vrste");
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("vrste"));
    ASSERT_EQ(editor->text.size(), 10u);
    ASSERT_EQ(editor->Labela.size(), 10u);
    EXPECT_EQ(editor->Labela[Jednostruki]->text(), QStringLiteral("jednostruki"));
    for (QLineEdit* box : editor->text)
        EXPECT_TRUE(box->text().isEmpty());

    // Empty text is 0 for currency, long and yes/no; the other number kinds
    // refuse it by the box's name, the first of them first.
    editor->cmdSnimi->click();
    // Text and memo accept an empty box, so bajt is the first to object. The list holds one entry
    // because the save stops there and does not go on to ceo, jednostruki or dvostruki.
    EXPECT_EQ(refusals(), QStringList{QStringLiteral("Unesite broj u polje \"bajt\"!")});
    EXPECT_TRUE(errors().isEmpty());
    EXPECT_FALSE(saved(*editor));
    EXPECT_EQ(records("vrste"), 0);

    typeValid(*editor);
    // These three kinds read empty text as 0, so the save must pass with them cleared while the
    // other boxes hold valid text.
    for (int i : {Dug, Iznos, Dane})
        editor->text[i]->clear();
    editor->cmdSnimi->click();
    EXPECT_TRUE(saved(*editor)) << "the window stays usable after a failed save";
    EXPECT_EQ(records("vrste"), 1);
    EXPECT_EQ(stored("dug").toLongLong(), 0);
    EXPECT_EQ(stored("iznos").toDouble(), 0.0);
    EXPECT_EQ(stored("dane").toLongLong(), 0);
    // A Null would also convert to 0 in the checks above; this one tells a stored 0 from a missing
    // value.
    EXPECT_FALSE(stored("dug").isNull());
}

TEST_F(OneRecordEditor, EachKindReadsItsBoxByItsOwnRule)
{
    // Three outcomes in two fields: a valid expected value means the save succeeds, an invalid one
    // with refused set means a warning naming the box, and an invalid one alone means the general
    // error message.
    struct Case {
        Col column;
        const char* typed;
        QVariant expected;     // invalid: the save fails
        bool refused = false;  // the save fails naming the box
    };
    // The limits are tried from just outside: 300 is past a byte's 255, 40000 past 32767, and the
    // eleven digits in tekst are one character over TEXT(10). 921000000000000 in ten-thousandths
    // is 9.21e18, close under the 64-bit maximum of about 9.22e18. The Čačak literal is split into
    // pieces because a hex escape would otherwise swallow the following letter a as another digit;
    // it is stored with Č as ^ and č as ~.
    const Case cases[] = {
        {Dane, "True ", qint64(1)},
        {Dane, " tRuE", qint64(1)},
        {Dane, "False ", qint64(0)},
        {Dane, "-1", qint64(1)},
        {Dane, "1", qint64(1)},
        {Dane, "0", qint64(0)},
        {Dane, "2", qint64(1)},
        {Dane, "da", QVariant(), true},  // no longer "no" without a word
        {Dane, "1.5", QVariant(), true},
        {Dane, "1a", QVariant(), true},
        {Dug, "12", qint64(12)},
        {Dug, "12.5", QVariant(), true},  // a whole column would store another number
        {Dug, "7 kom", QVariant(), true},
        {Dug, "x", QVariant(), true},
        {Dug, "99999999999", QVariant(), true},
        {Iznos, "12,5", 12.5},
        {Iznos, " 1234.5678", 1234.5678},
        {Iznos, "921000000000000", QByteArray("921000000000000")},  // near the top: its plain text, exactly
        {Iznos, " 1234.56789", QVariant(), true},  // past the column's four decimals
        {Iznos, "1x00", QVariant(), true},
        {Iznos, "1.2.3", QVariant(), true},
        {Dvostruki, " 2.5 ", 2.5},
        {Dvostruki, "12,5", 12.5},
        {Dvostruki, "1O", QVariant(), true},
        {Dvostruki, "12a", QVariant(), true},
        {Dvostruki, " ", QVariant(), true},
        {Jednostruki, "1,2,3", QVariant(), true},
        {Ceo, "12", qint64(12)},
        {Ceo, "40000", QVariant(), true},
        {Bajt, "300", QVariant(), true},
        {Datum, "14.03.2015 ", QStringLiteral("2015-03-14")},
        {Datum, "31.02.2015", QVariant()},
        {Tekst, "  dva  ", QStringLiteral("dva")},
        {Tekst, "\xC4\x8C" "a\xC4\x8D" "ak", QStringLiteral("^a~ak")},  // typed "Čačak"
        {Tekst, "12345678901", QVariant()},
        {Memo, "dugacak tekst od vise od pedeset znakova, koji memo prima bez muke",
         QStringLiteral("dugacak tekst od vise od pedeset znakova, koji memo prima bez muke")},
    };
    // Indexed by Col, so the order must match the enum.
    const char* const names[] = {"tekst", "memo", "bajt", "ceo", "dug", "jednostruki",
                                 "dvostruki", "iznos", "datum", "dane"};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(names[c.column]) + " <- '" + c.typed + "'");
        // Without this the editor would edit the previous case's row, and both the zero count
        // after a failure and the stored value after a success would prove nothing.
        db().execute(QStringLiteral("DELETE FROM vrste"));
        // The single refusal and the empty message list checked below must come from this case
        // alone.
        ui.clear();
        auto editor = open("vrste");
        typeValid(*editor);
        // Overwrites one box after all ten were made valid, so a failure can only come from the
        // column under test.
        editor->text[c.column]->setText(QString::fromUtf8(c.typed));
        editor->cmdSnimi->click();
        if (!c.expected.isValid()) {
            EXPECT_FALSE(saved(*editor));
            if (c.refused) {
                // Fatal on purpose, as the next line indexes the first entry. It ends the whole
                // test, not just this case.
                ASSERT_EQ(refusals().size(), 1);
                // The name is matched together with its quotes, so a column name that is merely
                // part of a longer word does not pass.
                EXPECT_TRUE(refusals()[0].contains(QStringLiteral("\"%1\"").arg(QLatin1String(names[c.column]))))
                    << refusals()[0].toStdString();
                EXPECT_TRUE(errors().isEmpty());
            } else {
                // Here the text reached no box rule: 31.02.2015 is no calendar date and the
                // overlong text does not fit, and the user gets one general message without a box
                // name.
                EXPECT_EQ(errors(), QStringList{QStringLiteral("Neispravno uneti podaci!")});
            }
            EXPECT_EQ(records("vrste"), 0) << "nothing is stored";
            continue;
        }
        EXPECT_TRUE(saved(*editor));
        EXPECT_TRUE(ui.shown().empty());
        EXPECT_EQ(stored(names[c.column]), c.expected);
    }
}

// The columns the program reads by name take what they mean: rates 0 to 100,
// surcharges past 100, amounts 0 or more, switches 0 or 1, hours of a month,
// codes and batch numbers in their ranges; a refusal names the column and the
// record stays as it was.
TEST_F(OneRecordEditor, NamedColumnsTakeTheRangeOfWhatTheyMean)
{
    fillParametri(db());
    // stored is compared as a double whatever the column's type, and it is only a filler when
    // refused is true.
    struct Case {
        const char* table;
        const char* column;
        const char* typed;
        double stored;  // ignored when refused
        bool refused;
    };
    // Most limits are tried on the refused side, several with an accepted neighbour: 744 is 31
    // days of 24 hours and passes, 745 does not. 1e5 would be 100000, less than the accepted
    // 123456, so it is the notation that is refused there. A decimal comma is read as a point:
    // 117,1753 is stored as 117.1753.
    const Case cases[] = {
        {"parametri", "porez_zarade", "10,5", 10.5, false},
        {"parametri", "porez_zarade", "101", 0, true},
        {"parametri", "porez_zarade", "-5", 0, true},
        {"parametri", "rad_na_praznik", "110", 110, false},
        {"parametri", "rad_na_praznik", "1001", 0, true},
        {"parametri", "iznos_poreskog_oslobojenja", "25000,75", 25000.75, false},
        {"parametri", "iznos_poreskog_oslobojenja", "-1", 0, true},
        {"parametri", "iznos_poreskog_oslobojenja", "1e20", 0, true},
        {"parametri", "iznos_poreskog_oslobojenja", "99999999999999999999", 0, true},
        {"parametri", "prosecna_ocena_RU", "11", 0, true},
        {"parametri", "cena_rada10", "12 500", 0, true},
        {"postavke", "nacin_obracuna", "2", 2, false},
        {"postavke", "nacin_obracuna", "3", 0, true},
        {"postavke", "na_pola_meseca", "2", 0, true},
        {"postavke", "fiksni_sati", "744", 744, false},
        {"postavke", "fiksni_sati", "745", 0, true},
        {"postavke", "stimulacije_uredba", "101", 0, true},
        {"postavke", "x_pomeranje_nalog", "-5", -5, false},  // a shift either way
        {"postavke", "x_pomeranje_nalog", "-211", 0, true},
        {"kurs", "kurs_eur", "117,1753", 117.1753, false},
        {"kurs", "kurs_eur", "-1", 0, true},
        {"podaci_ppppd", "tip_isplatioca", "7", 7, false},
        {"podaci_ppppd", "tip_isplatioca", "8", 0, true},
        {"podaci_ppppd", "sledeci_placanje", "123456", 123456, false},
        {"podaci_ppppd", "sledeci_placanje", "1e5", 0, true},
        {"podaci_ppppd", "sledeci_placanje", "1000000", 0, true},
        {"parametri_vlasnik", "porez_zarade", "100,5", 0, true},
        {"parametri_vlasnik", "najniza_osnovica", "-1", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " <- '" + c.typed + "'");
        ui.clear();
        const QString table = QString::fromLatin1(c.table);
        auto editor = open(table);
        int box = -1;
        // One pass does two jobs: it finds the box by its label and puts 0 into other empty boxes,
        // which could otherwise be refused before the tested one. The text is trimmed first
        // because a Null shows as a single blank, not as an empty string.
        for (int i = 0; i < int(editor->Labela.size()); ++i) {
            if (editor->Labela[i]->text().compare(QLatin1String(c.column), Qt::CaseInsensitive) == 0)
                box = i;
            else if (editor->text[i]->text().trimmed().isEmpty())
                editor->text[i]->setText(QStringLiteral("0"));
        }
        ASSERT_GE(box, 0);
        editor->text[box]->setText(QString::fromUtf8(c.typed));
        const QString select = QStringLiteral("SELECT * FROM %1").arg(table);
        // Flattens the whole table into one list, row after row, so that comparing two snapshots
        // catches a change in any column as well as an added or removed row.
        auto rows = [&] {
            Recordset rs = db().openRecordset(select);
            QVariantList values;
            for (; !rs.eof(); rs.moveNext())
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << rs[i].value();
            return values;
        };
        // Taken after typing but before the click, so the comparison covers the save itself.
        const QVariantList before = rows();
        editor->cmdSnimi->click();
        if (c.refused) {
            EXPECT_FALSE(saved(*editor));
            ASSERT_EQ(refusals().size(), 1);
            EXPECT_TRUE(refusals()[0].contains(QStringLiteral("\"%1\"").arg(editor->Labela[box]->text())))
                << refusals()[0].toStdString();
            // A refused text stays in the box exactly as typed, for the user to correct.
            EXPECT_EQ(editor->text[box]->text(), QString::fromUtf8(c.typed));
            EXPECT_EQ(rows(), before);
            continue;
        }
        // The first message is added to the failure output; the list is tested for emptiness
        // before it is indexed.
        EXPECT_TRUE(saved(*editor)) << (ui.shown().empty() ? std::string() : ui.shown()[0].text.toStdString());
        EXPECT_DOUBLE_EQ(db().queryValue(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.column), table)).toDouble(),
                         c.stored);
    }
}

// In the calculation parameters the average grade and a pay grade's price
// left empty mean something of their own (the grade 5, the month's price):
// a save of another box leaves them empty, a number typed is saved. Other
// number boxes keep their rules.
TEST_F(OneRecordEditor, AnEmptyGradeOrGradePriceOfTheParametersStaysEmpty)
{
    fillParametri(db());
    setParametar(db(), QStringLiteral("prosecna_ocena_RU"), QVariant());
    setParametar(db(), QStringLiteral("cena_rada3"), QVariant());
    // Finds a box by its label regardless of letter case and gives nullptr when there is none, so
    // the result is asserted once before the later calls dereference it.
    auto box = [](frmPodesavanja& editor, const char* column) -> QLineEdit* {
        for (int i = 0; i < int(editor.Labela.size()); ++i)
            if (editor.Labela[i]->text().compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
                return editor.text[i];
        return nullptr;
    };
    auto value = [this](const char* column) {
        return db().queryValue(QStringLiteral("SELECT %1 FROM parametri").arg(QLatin1String(column)));
    };
    {
        // The inner block destroys this editor before the next one opens, so the second one has to
        // read its texts from the table again.
        auto editor = open(QStringLiteral("parametri"));
        ASSERT_TRUE(box(*editor, "prosecna_ocena_RU") && box(*editor, "cena_rada3"));
        EXPECT_TRUE(box(*editor, "prosecna_ocena_RU")->text().trimmed().isEmpty());
        box(*editor, "iznos_poreskog_oslobojenja")->setText(QStringLiteral("30000"));
        editor->cmdSnimi->click();
        EXPECT_TRUE(saved(*editor)) << ui.texts().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_EQ(value("iznos_poreskog_oslobojenja").toDouble(), 30000.0);
    // The save went through with both boxes blank and wrote Null back, not the 0 that an empty
    // currency box of vrste gets.
    EXPECT_TRUE(value("prosecna_ocena_RU").isNull());
    EXPECT_TRUE(value("cena_rada3").isNull());
    {
        auto editor = open(QStringLiteral("parametri"));
        box(*editor, "prosecna_ocena_RU")->setText(QStringLiteral("4.5"));
        // A typed 0 is a price of its own and must not be taken for an empty box, hence the
        // separate Null check below.
        box(*editor, "cena_rada3")->setText(QStringLiteral("0"));
        editor->cmdSnimi->click();
        EXPECT_TRUE(saved(*editor));
    }
    EXPECT_EQ(value("prosecna_ocena_RU").toDouble(), 4.5);
    EXPECT_FALSE(value("cena_rada3").isNull());
    EXPECT_EQ(value("cena_rada3").toDouble(), 0.0);
    {
        // Another number box left empty is refused as before.
        auto editor = open(QStringLiteral("parametri"));
        box(*editor, "porez_zarade")->setText(QString());
        editor->cmdSnimi->click();
        EXPECT_FALSE(saved(*editor));
        // ui was not cleared in this test, so a count of one also shows that the two earlier saves
        // raised no warning.
        EXPECT_EQ(refusals().size(), 1);
    }
}

TEST_F(OneRecordEditor, ShowsTheFirstRecordEachValueFollowedByABlank)
{
    // Covers Null in a memo, a long and a currency column, the coded letters, and 1 for yes. The
    // second row is there to show that the editor picks the first record and leaves the count at
    // two.
    db().execute(QStringLiteral(
        "INSERT INTO vrste VALUES ('^a~ak', NULL, 7, -3, NULL, 0.1, 2.5, NULL, '2015-03-14', 1)"));
    db().execute(QStringLiteral(
        "INSERT INTO vrste VALUES ('drugi', NULL, 1, 1, 1, 1, 1, 1, '2015-01-01', 0)"));
    auto editor = open("vrste");
    // A Null has no text of its own, so only the trailing blank remains.
    const QStringList expected = {QString::fromUtf8("\xC4\x8C" "a\xC4\x8D" "ak "), " ", "7 ", "-3 ", " ",
                                  "0.1 ", "2.5 ", " ", "14.03.2015 ", "True "};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(editor->text[i]->text(), expected[i]) << i;

    // Saved untouched: the Null currency and long become 0, the rest stays.
    editor->cmdSnimi->click();
    ASSERT_TRUE(saved(*editor));
    EXPECT_EQ(records("vrste"), 2) << "the first record is edited, none added";
    EXPECT_EQ(stored("tekst").toString(), QStringLiteral("^a~ak"));
    EXPECT_EQ(stored("iznos").toDouble(), 0.0);
    EXPECT_FALSE(stored("iznos").isNull());
    EXPECT_EQ(stored("dug").toLongLong(), 0);
    // The row was inserted with 0.1 as a double, but the save passes the box through a float, so
    // the stored number becomes about 0.10000000149.
    EXPECT_EQ(stored("jednostruki").toDouble(), double(0.1f));
    EXPECT_EQ(stored("datum").toString(), QStringLiteral("2015-03-14"));
    EXPECT_EQ(stored("dane").toLongLong(), 1);
    // Passes for Null and for an empty string alike, since both convert to empty text.
    EXPECT_TRUE(stored("memo").toString().isEmpty());

    // Reopened, it shows what was stored, and saving again changes nothing.
    auto again = open("vrste");
    EXPECT_EQ(again->text[Iznos]->text(), QStringLiteral("0.00 "));
    EXPECT_EQ(again->text[Dane]->text(), QStringLiteral("True "));
    // Compares the columns where a second trip through text could drift: coded letters, a float, a
    // double and a date.
    const QVariantList before = {stored("tekst"), stored("jednostruki"), stored("dvostruki"), stored("datum")};
    again->cmdSnimi->click();
    ASSERT_TRUE(saved(*again));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    EXPECT_EQ((QVariantList{stored("tekst"), stored("jednostruki"), stored("dvostruki"), stored("datum")}),
              before);
}

// An amount shows in the one form of an amount; a rate, hours, a shift, an
// exchange rate or a number the program does not interpret keeps its own
// plain form, to its last digit, so that opening and saving changes nothing.
TEST_F(OneRecordEditor, EachNumberShowsInTheFormOfWhatItMeans)
{
    // stored goes straight into the table without passing through the editor; shown leaves out the
    // trailing blank, which the check adds.
    struct Case {
        const char* table;
        const char* column;
        QVariant stored;
        const char* shown;
    };
    // Money units are ten-thousandths: 12345675000 is 1,234,567.50 and 1250001234 is 125,000.1234.
    // An amount has grouped thousands and at least two decimals, so 350000500 gives 35,000.05,
    // while the same type in a percentage or shift column gives plain 12.5 or -3.
    const Case cases[] = {
        {"vrste", "iznos", QVariant::fromValue(Money::fromUnits(12345675000)), "1,234,567.50"},
        {"vrste", "dvostruki", 0.123456, "0.123456"},
        {"vrste", "dvostruki", 12.5, "12.5"},
        {"vrste", "jednostruki", 0.1, "0.1"},
        {"parametri", "iznos_poreskog_oslobojenja", QVariant::fromValue(Money(25000)), "25,000.00"},
        {"parametri", "cena_Rada", QVariant::fromValue(Money::fromUnits(1250001234)), "125,000.1234"},
        {"parametri", "porez_zarade", 10.0, "10"},
        {"parametri", "Doprinosi_PIO", 14.125, "14.1250"},
        {"postavke", "stimulacije_uredba", QVariant::fromValue(Money::fromUnits(125000)), "12.5"},
        {"postavke", "x_pomeranje_nalog", QVariant::fromValue(Money(-3)), "-3"},
        {"postavke", "fiksni_sati", 168.0, "168"},
        {"kurs", "kurs_eur", 117.1753, "117.1753"},
        {"parametri_vlasnik", "najniza_osnovica", QVariant::fromValue(Money::fromUnits(350000500)), "35,000.05"},
        {"podaci_ppppd", "sledeci_placanje", 1234, "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        const QString table = QString::fromLatin1(c.table);
        // Leaves the inserted row as the only one, and so as the record the editor opens.
        db().execute(QStringLiteral("DELETE FROM %1").arg(table));
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // value is bound and keeps its type.
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, QLatin1String(c.column)), {c.stored});
        auto editor = open(table);
        int box = -1;
        // Letter case counts here, so the names in the list must be spelled as the labels show
        // them, as in cena_Rada.
        for (int i = 0; i < int(editor->Labela.size()); ++i)
            if (editor->Labela[i]->text() == QLatin1String(c.column))
                box = i;
        ASSERT_GE(box, 0);
        EXPECT_EQ(editor->text[box]->text(), QString::fromLatin1(c.shown) + QLatin1Char(' '));
    }

    // Saved untouched, a number the program does not interpret keeps its every digit.
    db().execute(QStringLiteral("DELETE FROM vrste"));
    auto editor = open("vrste");
    typeValid(*editor);
    editor->text[Dvostruki]->setText(QStringLiteral("0.123456"));
    // The displayed form must be readable again: with a point at the end the commas only group
    // thousands, giving 1234567.5, whereas the comma in 12,5 is the decimal sign.
    editor->text[Iznos]->setText(QStringLiteral("1,234,567.50"));
    editor->cmdSnimi->click();
    ASSERT_TRUE(saved(*editor));
    auto again = open("vrste");
    EXPECT_EQ(again->text[Dvostruki]->text(), QStringLiteral("0.123456 "));
    again->cmdSnimi->click();
    ASSERT_TRUE(saved(*again));
    // Compared for exact equality, because showing, reading and writing the number twice may not
    // cost it a single digit.
    EXPECT_EQ(stored("dvostruki").toDouble(), 0.123456);
    EXPECT_EQ(stored("iznos").toDouble(), 1234567.5);
}

TEST_F(OneRecordEditor, IzlazAndEscCloseWithoutWriting)
{
    db().execute(QStringLiteral("INSERT INTO vrste (tekst, dane) VALUES ('staro', 0)"));
    // Both ways of leaving run against the same row, so a write by the first would also be noticed
    // in the second round.
    for (bool useEsc : {false, true}) {
        auto editor = open("vrste");
        editor->show();
        // Without a window on screen the visibility check after closing would pass by itself.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->text[Tekst]->setText("novo");
        if (useEsc)
            QTest::keyClick(editor->text[Tekst], Qt::Key_Escape);
        else
            editor->cmdIzlaz->click();
        EXPECT_FALSE(editor->isVisible());
        // Rejected is also the result a dialog starts with, so it only shows that nothing was
        // accepted; the line above shows that the window closed.
        EXPECT_EQ(editor->result(), QDialog::Rejected);
        EXPECT_EQ(stored("tekst").toString(), QStringLiteral("staro"));
    }
}

TEST_F(OneRecordEditor, EnterSavesAndEnteringABoxSelectsItsText)
{
    auto editor = open("vrste");
    typeValid(*editor);
    editor->show();
    // Entering a box depends on keyboard focus, which needs an active window and not merely a
    // visible one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // A click normally sets the cursor and clears any selection, so this checks that selecting the
    // text on entry survives the click.
    QTest::mouseClick(editor->text[Dvostruki], Qt::LeftButton, {}, QPoint(2, 5));
    // Lets events queued by the click run before the selection is read.
    QTest::qWait(1);
    EXPECT_EQ(editor->text[Dvostruki]->selectedText(), QStringLiteral("2.25"));

    QTest::keyClick(editor->text[Dvostruki], Qt::Key_Return);
    EXPECT_TRUE(saved(*editor));
    EXPECT_EQ(stored("dvostruki").toDouble(), 2.25);
}

TEST_F(OneRecordEditor, ColumnsFillFortyRowsAColumn)
{
    // The point holds the column in x and the row in y. Index 0 has row 0 to itself, and from 1 on
    // the cell is column (i - 1) / 40 and row (i - 1) % 40 + 1: 40 gives (0, 40), 41 gives (1, 1),
    // 80 gives (1, 40).
    EXPECT_EQ(frmPodesavanja::gridCell(0), QPoint(0, 0));
    EXPECT_EQ(frmPodesavanja::gridCell(1), QPoint(0, 1));
    EXPECT_EQ(frmPodesavanja::gridCell(39), QPoint(0, 39));
    EXPECT_EQ(frmPodesavanja::gridCell(40), QPoint(0, 40));
    EXPECT_EQ(frmPodesavanja::gridCell(41), QPoint(1, 1));
    EXPECT_EQ(frmPodesavanja::gridCell(80), QPoint(1, 40));
    EXPECT_EQ(frmPodesavanja::gridCell(81), QPoint(2, 1));

    // parametri2 has 48 columns: column 41 opens the second column beside column 1.
    auto editor = open("parametri2");
    ASSERT_EQ(editor->text.size(), 48u);
    QWidget* grid = editor->text[0]->parentWidget();  // the scrolled grid
    // The window is never shown, so the grid is given its size and the layout is run by hand;
    // otherwise the boxes would have no real positions to compare.
    grid->resize(grid->sizeHint());
    grid->layout()->activate();
    const QRect first = editor->text[1]->geometry();
    const QRect second = editor->text[41]->geometry();
    EXPECT_EQ(second.top(), first.top());
    EXPECT_GT(second.left(), editor->text[40]->geometry().right());
    // Box 40 still goes below box 39, so the break comes after it and not before.
    EXPECT_GT(editor->text[40]->geometry().top(), editor->text[39]->geometry().top());
    EXPECT_EQ(editor->Labela[41]->text(), QStringLiteral("sifra_nezf"));

    auto kurs = open("kurs");
    EXPECT_EQ(kurs->text.size(), 3u);
}

TEST_F(OneRecordEditor, PayerDataShowTheirSecondBoxInAPlainFont)
{
    db().execute(QStringLiteral(
        "INSERT INTO podaci_ppppd (tip_isplatioca, uk_radnika, email) VALUES (1, 12, 'plate@firma.rs')"));
    auto editor = open("podaci_ppppd");
    EXPECT_EQ(editor->text[3]->text(), QStringLiteral("plate@firma.rs ")) << "an address is not a word";
    editor->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    // The font is tied to position 1 of this table; box 0 is checked to keep another one, and kurs
    // below shows that the same position elsewhere does too.
    EXPECT_EQ(editor->text[1]->font().family(), QStringLiteral("Arial"));
    EXPECT_NE(editor->text[0]->font().family(), QStringLiteral("Arial"));
    // Edits a different box, so that the save rewrites the record and the address has to come
    // through it unchanged.
    editor->text[0]->setText("2");
    editor->cmdSnimi->click();
    ASSERT_TRUE(saved(*editor));
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT email FROM podaci_ppppd")).toString(),
              QStringLiteral("plate@firma.rs"));

    auto kurs = open("kurs");
    kurs->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(kurs.get()));
    EXPECT_NE(kurs->text[1]->font().family(), QStringLiteral("Arial"));
}

TEST_F(OneRecordEditor, ATableThatCannotBeOpenedIsNotOffered)
{
    // Built directly, because open() expects INTELI to succeed.
    frmPodesavanja editor;
    EXPECT_FALSE(editor.INTELI("nema_je"));
    EXPECT_EQ(errors().size(), 1);

    // With no database held, even kurs, which opens in the other tests, must be turned down. The
    // error count reaches 2 because the first message is still in the recorder.
    programState().gBazaPlate.reset();
    frmPodesavanja closed;
    EXPECT_FALSE(closed.INTELI("kurs"));
    EXPECT_EQ(errors().size(), 2);
}

}  // namespace
