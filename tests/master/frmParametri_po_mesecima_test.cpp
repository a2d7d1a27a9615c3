/*
 * Checks the monthly parameter form against a test database, from choosing a month to the row it
 * writes. Parametri::makeMonthSnapshot copies the current parameters into parametri_po_mesecima,
 * cmdObracun_Click reads the chosen month into the boxes and puts that month into two labels, and
 * cmdSnimi_Click checks the boxes and writes them back. A save goes by the labels, not by the
 * month and year lists, so a test has to show a month before saving it. Messages are read from ui,
 * stored values through snapshotValue.
 */
#include "master/frmParametri_po_mesecima.h"
#include "masterfixture.h"
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

namespace {

// The numbers expected in these tests, such as 20.25 for box 1 or 430.25 for box 45, come from
// fillParametri. It fills only the current parameters; a month has no row until a test makes its
// snapshot.
class MonthlyParameters : public PayrollDatabaseTest {
protected:
    void SetUp() override
    {
        PayrollDatabaseTest::SetUp();
        fillParametri(db());
    }

    // Only sets the two lists; nothing is read until cmdObracun_Click. The month must match the
    // list entry to the character, including the double space in "2 -  Februar". The year is set
    // as text, so it may lie outside the list. A failed ASSERT leaves only this helper, and the
    // test goes on.
    void choose(frmParametri_po_mesecima& form, const QString& mesec, const QString& godina)
    {
        const int index = form.cmbMEsec->findText(mesec);
        ASSERT_GE(index, 0) << mesec.toStdString();
        form.cmbMEsec->setCurrentIndex(index);
        form.cmbGod->setCurrentText(godina);
    }
};

TEST_F(MonthlyParameters, OpensOnTheCurrentMonthWithNothingShown)
{
    frmParametri_po_mesecima form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Parametri po mesecima"));
    // 2009 to 2099, both included, makes 91 years.
    EXPECT_EQ(form.cmbGod->count(), 91);
    EXPECT_EQ(form.cmbGod->itemText(0), QStringLiteral("2009"));
    EXPECT_EQ(form.cmbGod->itemText(90), QStringLiteral("2099"));
    // March 2015 is expected on whatever day the test runs, so the form cannot take it from the
    // clock.
    EXPECT_EQ(form.cmbGod->currentText(), QStringLiteral("2015"));
    ASSERT_EQ(form.cmbMEsec->count(), 12);
    EXPECT_EQ(form.cmbMEsec->itemText(1), QStringLiteral("2 -  Februar"));
    EXPECT_EQ(form.cmbMEsec->itemText(10), QStringLiteral("11- Novembar"));
    EXPECT_EQ(form.cmbMEsec->currentText(), QStringLiteral("3 - Mart"));
    // One box for each number Parametri::boxes() gives, in the same order; later tests walk that
    // list and rely on finding a box for every number.
    EXPECT_EQ(form.txtPar.keys(), Parametri::boxes());
    for (QLineEdit* box : form.txtPar)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(form.lblIzabraniM->text().isEmpty());
}

// Goes through a month with no row twice: on a new form, and after another month was on screen.
TEST_F(MonthlyParameters, AMonthWithoutSnapshotIsReportedAndCannotBeSaved)
{
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    EXPECT_EQ(ui.texts(), (QStringList{QStringLiteral("Nisu pronadjeni parametri za mesec: 3 - 2015"),
                                       QStringLiteral("Pokrenite obracun za izabrani mesec!")}));
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Information);

    // An earlier show is cleared too.
    Parametri::makeMonthSnapshot(db(), 4, 2015);
    choose(form, "4 - April", "2015");
    form.cmdObracun_Click();
    // Makes sure April really was shown; otherwise the empty boxes below would prove nothing.
    ASSERT_EQ(form.txtPar.value(1)->text(), QStringLiteral("20.25"));
    choose(form, "5 - Maj", "2015");
    form.cmdObracun_Click();
    for (QLineEdit* box : form.txtPar)
        EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(form.lblIzabraniM->text().isEmpty());
    EXPECT_TRUE(form.lblIzabraniG->text().isEmpty());

    ui.clear();
    // May is chosen in the list, yet the save says no month is chosen: the empty labels decide, so
    // a month that was never shown cannot be written.
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali mesec!")});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
}

TEST_F(MonthlyParameters, ShowsTheMonthsValuesAndNames)
{
    Parametri::makeMonthSnapshot(db(), 11, 2015);
    // Emptied in the snapshot only. The current parameters keep both values, which is why the
    // February snapshot made later has them again.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET regres = NULL, Naziv_doprinosi_ro3 = NULL"));
    frmParametri_po_mesecima form;
    choose(form, "11- Novembar", "2015");
    form.cmdObracun_Click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(form.txtPar.value(0)->text(), QStringLiteral("10.25"));
    EXPECT_EQ(form.txtPar.value(6)->text(), QStringLiteral("0.00")) << "an empty column shows 0";
    EXPECT_EQ(form.txtPar.value(26)->text(), QStringLiteral("26.75"));
    EXPECT_EQ(form.txtPar.value(31)->text(), QStringLiteral("320.25"));
    EXPECT_EQ(form.txtPar.value(35)->text(), QStringLiteral("330.25"));
    EXPECT_EQ(form.txtPar.value(45)->text(), QStringLiteral("430.25"));
    EXPECT_EQ(form.lblIzabraniM->text(), QStringLiteral("11- Novembar"));
    EXPECT_EQ(form.lblIzabraniG->text(), QStringLiteral("2015"));
    // The stored name ends in ^, which the form shows as Č; the two bytes are that letter in
    // UTF-8.
    EXPECT_EQ(form.lblNazivDoprinosa[0]->text(), QString::fromUtf8("Doprinos 27 \xC4\x8C"));
    // No box shows without a caption: an unnamed contribution with a rate
    // keeps its own caption, one without a rate is not shown.
    EXPECT_EQ(form.lblNazivDoprinosa[2]->text(), QStringLiteral("Doprinosi_RO3"));
    // The form is never shown in this test, so isVisible() would be false for every widget.
    // isHidden() tells whether the form hid this one itself.
    EXPECT_FALSE(form.lblNazivDoprinosa[2]->isHidden());
    // With no name and a rate of 0, the label and its box 25 must go together, while the
    // neighbouring box 24 stays.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET doprinosi_ro3 = 0"));
    form.cmdObracun_Click();
    EXPECT_TRUE(form.lblNazivDoprinosa[2]->isHidden());
    EXPECT_TRUE(form.txtPar.value(25)->isHidden());
    EXPECT_FALSE(form.txtPar.value(24)->isHidden());

    Parametri::makeMonthSnapshot(db(), 2, 2015);
    choose(form, "2 -  Februar", "2015");
    form.cmdObracun_Click();
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(form.lblIzabraniM->text(), QStringLiteral("2 -  Februar"));
    // Hiding has to be undone by the next show: February has a name and a rate for this
    // contribution, so box 25 is back.
    EXPECT_FALSE(form.txtPar.value(25)->isHidden());
}

// An amount shows in the one form of an amount, a rate, surcharge or grade
// plainly; saved as shown, each stays the number it was.
TEST_F(MonthlyParameters, EachBoxShowsItsNumberInTheFormOfWhatItMeans)
{
    Parametri::makeMonthSnapshot(db(), 11, 2015);
    // The stored number and the text it must show as. Amounts get thousands and at least two
    // decimals, and a price keeps four when it has them: 125000.1234 gives 125,000.1234. Rates
    // show plainly, so 10 stays "10", but 14.125 becomes "14.1250", which leaves no point standing
    // before exactly three digits.
    struct Case {
        const char* column;
        double stored;
        const char* shown;
    } cases[] = {
        {"iznos_poreskog_oslobojenja", 25000, "25,000.00"},
        {"cena_Rada", 1234567.5, "1,234,567.50"},
        {"cena_rada_pre_umanjenja", 125000.1234, "125,000.1234"},
        {"maksimalna_osnovica", 5000000.05, "5,000,000.05"},
        {"minimalna_osnovica", 0, "0.00"},
        {"porez_zarade", 10, "10"},
        {"rad_na_praznik", 110, "110"},
        {"Doprinosi_PIO", 14.125, "14.1250"},
        {"prosecna_ocena_RU", 4.5, "4.5"},
    };
    // A column name cannot be bound as a parameter, so it goes into the SQL text; the value is
    // bound.
    for (const Case& c : cases)
        db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET %1 = ?").arg(QLatin1String(c.column)), {c.stored});
    frmParametri_po_mesecima form;
    choose(form, "11- Novembar", "2015");
    form.cmdObracun_Click();
    // Finds a box by the name of its column in the current parameters, so the cases need no box
    // numbers. A name that no box has gives null, which the ASSERT below catches.
    auto box = [&form](const char* column) -> QLineEdit* {
        for (int b : Parametri::boxes())
            if (QLatin1String(Parametri::columnOfBox(b)->parametri) == QLatin1String(column))
                return form.txtPar.value(b);
        return nullptr;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ASSERT_NE(box(c.column), nullptr);
        EXPECT_EQ(box(c.column)->text(), QString::fromLatin1(c.shown));
    }
    // Nothing was typed, so this save reads back the very texts the form produced.
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    for (const Case& c : cases)
        EXPECT_EQ(snapshotValue(db(), 11, 2015, QLatin1String(c.column)).toDouble(), c.stored) << c.column;
}

// The average grade and a pay grade's price left empty mean something of
// their own (the net-based calculation presets the grade 5 and takes the
// month's price): shown empty, they stay empty through a save of another box;
// typed, they are saved as typed.
TEST_F(MonthlyParameters, AnEmptyGradeOrGradePriceStaysEmptyAndATypedOneIsSaved)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    // Three empty columns of two sorts: the grade and the price must stay NULL through a save,
    // while regres may become 0.
    db().execute(QStringLiteral("UPDATE parametri_po_mesecima SET prosecna_ocena_RU = NULL, cena_rada3 = NULL, "
                                "regres = NULL"));
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    ASSERT_EQ(form.lblIzabraniM->text(), QStringLiteral("3 - Mart"));
    // Box 18 holds the average grade and box 37 the price cena_rada3.
    EXPECT_EQ(form.txtPar.value(18)->text(), QString());
    EXPECT_EQ(form.txtPar.value(37)->text(), QString());
    EXPECT_EQ(form.txtPar.value(6)->text(), QStringLiteral("0.00")) << "an empty column every reader takes as 0";
    form.txtPar.value(0)->setText(QStringLiteral("30000"));
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "iznos_poreskog_oslobojenja").toDouble(), 30000.0);
    EXPECT_TRUE(snapshotValue(db(), 3, 2015, "prosecna_ocena_RU").isNull());
    EXPECT_TRUE(snapshotValue(db(), 3, 2015, "cena_rada3").isNull());
    // Its box showed 0.00 and was saved as shown, so the NULL has turned into a real 0.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "regres").toDouble(), 0.0);

    const struct {
        const char* typed;
        double grade;
        double price;
    } typed[] = {{"4.5", 4.5, 4.5}, {"0", 0, 0}, {"5", 5, 5}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.typed);
        ui.clear();
        form.txtPar.value(18)->setText(QString::fromLatin1(t.typed));
        form.txtPar.value(37)->setText(QString::fromLatin1(t.typed));
        form.cmdSnimi_Click();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
        EXPECT_FALSE(snapshotValue(db(), 3, 2015, "prosecna_ocena_RU").isNull());
        EXPECT_EQ(snapshotValue(db(), 3, 2015, "prosecna_ocena_RU").toDouble(), t.grade);
        EXPECT_EQ(snapshotValue(db(), 3, 2015, "cena_rada3").toDouble(), t.price);
        form.cmdObracun_Click();
        EXPECT_FALSE(form.txtPar.value(18)->text().isEmpty());
    }
    // Emptied again by the user: empty again.
    form.txtPar.value(18)->setText(QStringLiteral(" "));
    form.cmdSnimi_Click();
    EXPECT_TRUE(snapshotValue(db(), 3, 2015, "prosecna_ocena_RU").isNull());
}

// Both months start as copies of the same parameters, so a save that hit the wrong row would show
// as a change from 20.25 in April.
TEST_F(MonthlyParameters, SavesIntoTheMonthShownAndNothingElse)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    Parametri::makeMonthSnapshot(db(), 4, 2015);
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    form.txtPar.value(1)->setText("10,5");   // decimal comma: the decimal point
    form.txtPar.value(2)->setText("0");
    // Blanks around a number are dropped.
    form.txtPar.value(31)->setText(" 14.5 ");
    form.txtPar.value(45)->setText("2000");
    // The lists now point to April 2016, which has no row, but the labels still say March 2015 and
    // the save must follow them.
    choose(form, "4 - April", "2016");       // changed after the show
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Information);

    EXPECT_EQ(snapshotValue(db(), 3, 2015, "porez_zarade").toDouble(), 10.5);
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "Doprinosi_PIO").toDouble(), 0.0);
    EXPECT_FALSE(snapshotValue(db(), 3, 2015, "Doprinosi_PIO").isNull());
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "rad_nedeljomstvarno").toDouble(), 14.5);
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "maksimalna_osnovica").toDouble(), 2000.0);
    // Box 44 was not touched: the save writes it back with the value it showed.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "cena_rada10").toDouble(), 420.25);
    // A save leaves the names alone, so the stored ^ is still there and has not become the Č shown
    // on screen.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "Naziv_doprinosi_ro").toString(), QStringLiteral("Doprinos 27 ^"));
    // The other month and the current parameters stay as they were.
    EXPECT_EQ(snapshotValue(db(), 4, 2015, "porez_zarade").toDouble(), 20.25);
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT porez_zarade FROM parametri")).toDouble(), 20.25);
    // Still two rows: the month picked after the show got none.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM parametri_po_mesecima")).toInt(), 2);
}

TEST_F(MonthlyParameters, ABoxThatIsNotWhollyANumberIsRefusedByItsCaption)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    // A box number, what is typed into it and the full message expected. Text that is no number is
    // quoted back in the message; an empty or blank box gets a request to enter one.
    struct Case {
        int box;
        const char* typed;
        const char* message;
    };
    const Case cases[] = {
        {1, "1x00", "U polju \"Porez_Zarade\" nije ispravan broj: 1x00"},
        {5, "12a", "U polju \"Cena_Rada\" nije ispravan broj: 12a"},
        {18, "1.2.3", "U polju \"Prose~na ocena radnog u~inka\" nije ispravan broj: 1.2.3"},
        {16, "", "Unesite broj u polje \"Doprinos 27 ^\"!"},  // named as the month names it
        {45, " ", "Unesite broj u polje \"Maksimalna_Osnovica\"!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui.clear();
        // A new form for each case, so the bad text of one case is not still in its box in the
        // next.
        frmParametri_po_mesecima form;
        form.cmdObracun_Click();
        // Box 0 gets a valid new value. If the form wrote each box as soon as it was checked, 777
        // would reach the table before the bad box was met.
        form.txtPar.value(0)->setText("777");
        form.txtPar.value(c.box)->setText(QString::fromLatin1(c.typed));
        form.cmdSnimi_Click();
        ASSERT_EQ(ui.shown().size(), 1u);
        EXPECT_EQ(ui.shown()[0].text, QString::fromLatin1(c.message));
        EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
        // Nothing of the month is written, not even the boxes before it.
        EXPECT_NE(snapshotValue(db(), 3, 2015, "iznos_poreskog_oslobojenja").toDouble(), 777.0);
    }
}

// Each box takes one number in the range of what its column means (an
// amount, a rate of 0 to 100, a surcharge that may pass 100, the average
// grade of 0 to 10, or none, which the grade keeps empty); anything else is
// refused naming the box, and the month's row stays as it was.
TEST_F(MonthlyParameters, TypedTextsAreTakenInTheirColumnsRangeOrRefusedLeavingTheRow)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    // Both marks are negative, and no negative number is accepted in these boxes, so neither can
    // be mistaken for an expected value.
    constexpr double R = -1;  // refused
    constexpr double E = -2;  // left empty
    // The four numbers are the results expected for the tax relief amount, the tax rate, the
    // holiday surcharge and the average grade, in that order.
    struct Case {
        const char* typed;
        double iznos, porez, praznik, ocena;
    };
    // "60.000" is 60000 as an amount but 60 as a rate or surcharge, and the grade refuses it for
    // passing 10. "1.500" is 1500 or 1.5 in the same way. "0,001" has too many decimals for an
    // amount and is taken by the other three, while the five decimals of "0,00001" are refused
    // everywhere. "110" passes as a surcharge but not as a rate.
    const Case cases[] = {
        {"1x00", R, R, R, R},
        {"12a", R, R, R, R},
        {"1.2.3", R, R, R, R},
        {"-5", R, R, R, R},
        {"0,001", R, 0.001, 0.001, 0.001},
        {"1e308", R, R, R, R},
        {"1e20", R, R, R, R},
        {"99999999999999999999", R, R, R, R},
        {"", R, R, R, E},
        {"1,000.50", 1000.5, R, R, R},
        {"60.000", 60000, 60, 60, R},         // in dinars and para a thousands sign
        {"60.000,50", 60000.5, R, R, R},
        {"1.500", 1500, 1.5, 1.5, 1.5},
        {" 12 ", 12, 12, 12, R},
        {"12.", 12, 12, 12, R},
        {".5", 0.5, 0.5, 0.5, 0.5},
        {"1e3", R, R, R, R},
        {"0x10", R, R, R, R},
        {"\u0661\u0662", R, R, R, R},
        {"12 500", R, R, R, R},
        {"110", 110, R, 110, R},
        {"100", 100, 100, 100, R},
        {"25000,7525", R, R, R, R},
        {"0,00001", R, R, R, R},
    };
    struct Box {
        int index;
        const char* caption;
        const char* column;
    };
    // Keep the order of the four numbers in Case: the loop pairs a box with its expected result by
    // position only.
    const Box boxes[] = {{0, "Iznos_poreskog_oslobojenja", "iznos_poreskog_oslobojenja"},
                         {1, "Porez_Zarade", "porez_zarade"},
                         {10, "Rad_na_praznik", "rad_na_praznik"},
                         {18, "Prose~na ocena radnog u~inka", "prosecna_ocena_RU"}};
    // Reads every column of the one row in the table, so a change to any box counts, not just to
    // the one being tested. With a second snapshot in the table it could read the wrong month.
    auto row = [this] {
        Recordset rs = db().openRecordset(QStringLiteral("SELECT * FROM parametri_po_mesecima"));
        QVariantList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs[i].value();
        return values;
    };
    frmParametri_po_mesecima form;
    form.show();
    form.cmdObracun_Click();
    for (const Case& c : cases) {
        const double expected[] = {c.iznos, c.porez, c.praznik, c.ocena};
        for (int b = 0; b < 4; ++b) {
            const Box& box = boxes[b];
            SCOPED_TRACE(std::string(box.caption) + " <- '" + c.typed + "'");
            ui.clear();
            // Showing the month again drops the text refused in the case before, so only the box
            // under test can be wrong.
            form.cmdObracun_Click();
            QLineEdit* edit = form.txtPar.value(box.index);
            edit->setText(QString::fromUtf8(c.typed));
            // Taken anew each time, because every accepted case changes the row for those that
            // follow.
            const QVariantList before = row();
            form.cmdSnimi_Click();
            if (expected[b] == R) {
                ASSERT_EQ(ui.shown().size(), 1u);
                EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
                // The caption is looked for with its opening quote only, which fits both the
                // message about a wrong number and the one about an empty box.
                EXPECT_TRUE(ui.shown()[0].text.contains(QStringLiteral("\"%1").arg(QLatin1String(box.caption))))
                    << ui.shown()[0].text.toStdString();
                // A refusal leaves the text as typed and puts the focus into its box, so the user
                // can correct it there.
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
                EXPECT_EQ(form.focusWidget(), edit);
                EXPECT_EQ(row(), before);
                continue;
            }
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
            const QVariant stored = snapshotValue(db(), 3, 2015, QLatin1String(box.column));
            if (expected[b] == E)
                EXPECT_TRUE(stored.isNull()) << stored.toString().toStdString();
            else
                EXPECT_DOUBLE_EQ(stored.toDouble(), expected[b]);
        }
    }
}

// A price of work keeps four decimals, so one separator before three digits
// may be either number there: refused asking which is meant, naming the box,
// and nothing of the month is saved. A form that can be only one number is
// taken, and an amount of para reads the thousands.
TEST_F(MonthlyParameters, APriceOfWorkWithOneSeparatorBeforeThreeDigitsIsRefusedAskingWhichIsMeant)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    // Box numbers with the captions the message must quote: two prices of work, then the first and
    // the last of the pay grades.
    const std::pair<int, const char*> prices[] = {
        {5, "Cena_Rada"}, {23, "Cena rada pre umanjenja"}, {35, "CR1"}, {44, "CR10"}};
    frmParametri_po_mesecima form;
    form.show();
    for (const auto& [index, caption] : prices) {
        for (const char* typed : {"312.125", "75,600"}) {
            SCOPED_TRACE(std::string(caption) + " <- " + typed);
            ui.clear();
            form.cmdObracun_Click();
            // A valid new value in another box; it must not be saved while the price is in
            // question.
            form.txtPar.value(0)->setText("777");
            QLineEdit* box = form.txtPar.value(index);
            box->setText(QString::fromLatin1(typed));
            form.cmdSnimi_Click();
            // The answer offers both readings in a form that can be typed in at once. 312.125 is
            // offered as 312.1250, because without the extra zero it would be asked about again;
            // 75,600 becomes 75,6, which has only one digit after the comma and needs none. The
            // typed separator is kept.
            const QString other = QLatin1String(typed) == QLatin1String("312.125") ? QStringLiteral("312.1250 ili 312125")
                                                                                 : QStringLiteral("75,6 ili 75600");
            EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("U polju \"%1\" %2 mo`e biti %3: upi{ite jedan od ta dva "
                                                             "broja!")
                                                  .arg(QLatin1String(caption), QLatin1String(typed), other)});
            EXPECT_EQ(box->text(), QString::fromLatin1(typed));
            EXPECT_EQ(form.focusWidget(), box);
            EXPECT_NE(snapshotValue(db(), 3, 2015, "iznos_poreskog_oslobojenja").toDouble(), 777.0);
        }
    }

    // Each of these has one reading only: four digits after the point must be decimals, two
    // different separators show which one is decimal, and a separator used twice can only mark
    // thousands.
    const std::pair<const char*, double> taken[] = {
        {"312.1250", 312.125}, {"75,600.00", 75600}, {"75.600,00", 75600}, {"1.234.567", 1234567}};
    for (const auto& [typed, stored] : taken) {
        SCOPED_TRACE(typed);
        ui.clear();
        form.cmdObracun_Click();
        // The text refused as a price is taken here without a question: this amount has two
        // decimals at most, so three digits after the point are thousands and 312125 is stored.
        form.txtPar.value(0)->setText("312.125");
        form.txtPar.value(5)->setText(QString::fromLatin1(typed));
        form.cmdSnimi_Click();
        EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
        EXPECT_EQ(snapshotValue(db(), 3, 2015, "cena_Rada").toDouble(), stored);
        EXPECT_EQ(snapshotValue(db(), 3, 2015, "iznos_poreskog_oslobojenja").toDouble(), 312125);
    }
}

TEST_F(MonthlyParameters, ATypedDecimalCommaIsTheDecimalPoint)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    QLineEdit* porez = form.txtPar.value(1);
    // The box already shows 20.25; with all of it selected the keys replace the text instead of
    // adding to it.
    porez->selectAll();
    QTest::keyClicks(porez, "5,15");
    // The comma is turned into a point only when saving, not while typing.
    EXPECT_EQ(porez->text(), QStringLiteral("5,15"));  // as typed
    form.cmdSnimi_Click();
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "porez_zarade").toDouble(), 5.15);
}

TEST_F(MonthlyParameters, YearsOutsideTheListAreUsedAsTyped)
{
    // Both years lie before 2009, the first in the list, so they can only be typed in.
    Parametri::makeMonthSnapshot(db(), 3, 2005);
    Parametri::makeMonthSnapshot(db(), 3, 1999);
    frmParametri_po_mesecima form;
    choose(form, "3 - Mart", "2005");
    form.cmdObracun_Click();
    ASSERT_TRUE(ui.shown().empty());
    form.txtPar.value(0)->setText("1");
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    EXPECT_EQ(snapshotValue(db(), 3, 2005, "iznos_poreskog_oslobojenja").toDouble(), 1.0);

    ui.clear();
    choose(form, "3 - Mart", "1999");
    form.cmdObracun_Click();
    // Showing and saving have separate rules for the year: 1999 can be read when it has a
    // snapshot, but a save refuses it and the row keeps its 10.25.
    ASSERT_TRUE(ui.shown().empty()) << "shown, but outside the years a save accepts";
    form.txtPar.value(0)->setText("2");
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Niste izabrali godinu!")});
    EXPECT_EQ(snapshotValue(db(), 3, 1999, "iznos_poreskog_oslobojenja").toDouble(), 10.25);

    // A year typed with a thousands point is the year it was taken as, shown and saved.
    ui.clear();
    choose(form, "3 - Mart", "2.005");
    form.cmdObracun_Click();
    ASSERT_TRUE(ui.shown().empty());
    // The label holds the year as it was understood and not as typed, and since a save goes by the
    // label, it reaches 2005.
    EXPECT_EQ(form.lblIzabraniG->text(), QStringLiteral("2005"));
    form.txtPar.value(0)->setText("3");
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    // The same row got 1 earlier in this test, so 3 proves that the second save found it again.
    EXPECT_EQ(snapshotValue(db(), 3, 2005, "iznos_poreskog_oslobojenja").toDouble(), 3.0);
}

TEST_F(MonthlyParameters, AMonthThatVanishedAfterTheShowIsNotWritten)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    // The row goes away between the show and the save, while the labels still name the month.
    db().execute(QStringLiteral("DELETE FROM parametri_po_mesecima"));
    form.cmdSnimi_Click();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("GRESKA! Nisu pronadjeni parametri za mesec: 3 - 2015")});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    // The save must not create the month anew from the boxes: a snapshot is made elsewhere, and
    // this form only changes one that exists.
    EXPECT_EQ(db().queryValue(QStringLiteral("SELECT COUNT(*) FROM parametri_po_mesecima")).toInt(), 0);
}

TEST_F(MonthlyParameters, FailedReadAndWriteAreReportedAndWriteNothing)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    ASSERT_FALSE(form.lblIzabraniM->text().isEmpty());

    // A write the engine refuses: no success, the error with its detail, the typed value kept.
    db().execute(QStringLiteral("CREATE TRIGGER odbij BEFORE UPDATE ON parametri_po_mesecima "
                                "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    form.txtPar.value(1)->setText("11");
    form.cmdSnimi_Click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Error);
    // First the sentence with the month, then an empty line, then the detail from the database.
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Greska kod snimanja parametara za mesec: 3 - 2015\n\n")));
    EXPECT_TRUE(ui.texts()[0].contains(QStringLiteral("database is locked")));
    EXPECT_EQ(form.txtPar.value(1)->text(), QStringLiteral("11"));
    // The old value is still stored while the box keeps the typed 11, so the user can try again
    // without typing it anew.
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "porez_zarade").toDouble(), 20.25);

    // A read that fails leaves nothing of the earlier month on screen to save.
    db().execute(QStringLiteral("ALTER TABLE parametri_po_mesecima RENAME TO skriveno"));
    ui.clear();
    form.cmdObracun_Click();
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_TRUE(ui.texts()[0].startsWith(QStringLiteral("Greska kod citanja parametara za mesec: 3 - 2015\n\n")));
    // Empty labels also block saving, so the typed 11 cannot end up in a month that could not be
    // read.
    EXPECT_TRUE(form.lblIzabraniM->text().isEmpty());
    EXPECT_TRUE(form.txtPar.value(1)->text().isEmpty());
}

// A firm whose snapshot columns stand in another order still gets each
// rate shown from, and saved into, its own column.
TEST_F(MonthlyParameters, WorksByNameOnAnUpgradedColumnLayout)
{
    // One value per box that every box's range takes (the grade's 0 to 10 too).
    auto distinct = [](int box) { return QStringLiteral("%1.%2").arg(box % 10).arg(box, 2, 10, QLatin1Char('0')); };
    // Must come before the snapshot and the form, so that both meet the table in its changed
    // column order.
    shuffleSnapshotTable(db());
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    frmParametri_po_mesecima form;
    form.cmdObracun_Click();
    for (int box : Parametri::boxes()) {
        const Parametri::Column* c = Parametri::columnOfBox(box);
        // Shown values are compared as numbers because the text depends on the column: an amount
        // has two decimals, a rate may have none.
        EXPECT_EQ(form.txtPar.value(box)->text().toDouble(), sampleValue(*c).toDouble()) << box;
        // The last two digits are the box number: box 5 gets 5.05 and box 37 gets 7.37. No two
        // boxes share a value, so a value saved into a neighbouring column is noticed.
        form.txtPar.value(box)->setText(distinct(box));
    }
    form.cmdSnimi_Click();
    for (int box : Parametri::boxes()) {
        const Parametri::Column* c = Parametri::columnOfBox(box);
        // Read back by column name, the only thing that still ties a box to its value once the
        // positions have changed.
        EXPECT_EQ(snapshotValue(db(), 3, 2015, name(c->snapshot)).toDouble(), distinct(box).toDouble()) << c->snapshot;
    }
}

// Uses a real child window, because Esc has to close the frame around the form and not just the
// form inside it.
TEST_F(MonthlyParameters, EnterSavesAndEscClosesTheChildWindow)
{
    Parametri::makeMonthSnapshot(db(), 3, 2015);
    QMdiArea area;
    auto* form = new frmParametri_po_mesecima;
    QMdiSubWindow* frame = area.addSubWindow(form);
    // Closing then deletes the frame, and the form inside goes with it, so neither pointer may be
    // used after Esc.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    area.show();
    frame->show();
    area.activateWindow();
    // The keys below are sent to a box in this window, so it has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    form->cmdObracun_Click();
    form->txtPar.value(5)->setText("5000");
    QTest::keyClick(form->txtPar.value(5), Qt::Key_Return);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Snimanje parametara je zavrseno!")});
    EXPECT_EQ(snapshotValue(db(), 3, 2015, "cena_Rada").toDouble(), 5000.0);

    // Becomes null by itself when the frame is deleted, so it can be checked where the plain
    // pointer would dangle.
    QPointer<QMdiSubWindow> watch(frame);
    QTest::keyClick(form->txtPar.value(5), Qt::Key_Escape);
    // Gives the event loop a turn, since the deletion on close is carried out there and not inside
    // the key press.
    QTest::qWait(1);
    // Deleted or merely hidden both count as closed here; the next line asks in addition that the
    // area no longer lists it.
    EXPECT_TRUE(watch.isNull() || !watch->isVisible());
    EXPECT_TRUE(area.subWindowList().isEmpty());
}

}  // namespace
