/*
 * Checks the employee earnings overview window, the two certificates printed from it, and the
 * filling of the RZZO report table. The pure functions are tested on hand-built rows and Prikaz
 * values, while the window tests write rows to a test database, open the window through its menu
 * action, set employee and period, and click. Each click reads the database again, so a test
 * inserts its rows before the click that should see them. Dialog answers are queued before the
 * action that asks for them, and a question with no answer left counts as a closed dialog.
 * Printing goes to a recording printer whose texts, pages and positions are then compared.
 */
#include "app/menudispatch.h"
#include "app/programstate.h"
#include "app/windowregistry.h"
#include "common/textlist.h"
#include "platform/clock.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "returns/frmIzvZaposleni.h"
#include "returns/izvzaposleni.h"
#include "returns/izvzaposleniprint.h"
#include "returns/izvestajrzzo.h"
#include "platform/printer.h"
#include "db/schema.h"
#include <QtGui/QImage>
#include "returns/returnwindows.h"
#include "testsupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

using namespace IzvZaposleni;

namespace {

// A row of the hours, and the gross and net as stored ("" for an empty field).
TextListRow red(const QString& sati, const QString& bruto, const QString& neto)
{
    // An empty string must stay an empty cell and not become an amount of zero, because a field
    // that was not stored is shown empty while a stored zero is shown as 0.00.
    auto iznos = [](const QString& stored) { return stored.isEmpty() ? ListCell() : ListCell(readMoney(stored)); };
    TextListRow r;
    r.cells.resize(kBrojKolona);
    r.cells[kSati] = sati;
    r.cells[kBruto] = iznos(bruto);
    r.cells[kNeto] = iznos(neto);
    return r;
}

}  // namespace

// The totals add the amounts as the certificate prints them, to the para
// with halves away from zero.
TEST(SaberiListuTest, TotalsAveragesAndNetPerHourComeFromTheAmountsToThePara)
{
    // Each amount is rounded before it is added: 50,001.005 counts as 50,001.01 and 29,999.9951 as
    // 30,000.00. The gross is then 100,001.01 and the net exactly 100,000.00.
    Zbirovi z = SaberiListu({red("100", "50000", "40000"), red("50", "50001.005", "29999.9951"),
                             red("18", "", "30000")});
    EXPECT_EQ(z.zbir[kNeto], readMoney("100000"));
    EXPECT_EQ(z.zbir[kBruto], readMoney("100001.01"));
    // No row has a tax cell, and a column of empty cells adds up to zero, not to an empty value.
    EXPECT_EQ(z.zbir[kPorez], Money());
    // The average divides by the number of rows and is taken to whole dinars: 100,000 / 3 =
    // 33,333.33 becomes 33,333. The row with an empty gross still counts as a row.
    EXPECT_EQ(z.prosecnaN, readMoney("33333"));
    EXPECT_TRUE(z.imaRedova);
    EXPECT_EQ(z.ukSati, Money(168));
    // Net per hour keeps its paras, unlike the averages: 100,000 / 168 = 595.238 becomes 595.24.
    EXPECT_EQ(z.poSatu, readMoney("595.24"));

    // The second row has no amounts but still halves the average: 100,001 / 2 is the tie 50,000.5.
    z = SaberiListu({red("168", "100001", "50000"), red("0", "", "")});
    EXPECT_EQ(z.prosecnaB, readMoney("50000"));  // 50,000.5 to the even neighbour
    z = SaberiListu({red("168", "", "50000")});
    EXPECT_EQ(z.poSatu, readMoney("297.62"));
    // 10,000.20 / 168 is exactly 59.525: the tie goes to the even para, where
    // the binary quotient went up to 59.53.
    z = SaberiListu({red("168", "", "10000.2")});
    EXPECT_EQ(z.poSatu, readMoney("59.52"));
    z = SaberiListu({red("", "1000", "50000")});
    // With no hours there is nothing to divide by, so the result is an empty optional-like value
    // and not zero.
    EXPECT_FALSE(z.poSatu);  // no hours: emptied

    // An empty list must not divide by its zero rows: totals and averages come out as zero, and
    // imaRedova is what tells this apart from rows that add up to zero.
    z = SaberiListu({});
    EXPECT_EQ(z.zbir[kBruto], Money());
    EXPECT_EQ(z.zbir[kNeoporezivo], Money());
    EXPECT_EQ(z.prosecnaB, Money());
    EXPECT_FALSE(z.imaRedova);
}

// The month and year choosers are editable, so the number is read from whatever text they hold.
// Text without a leading number gives 0, which is no month; a fraction is cut, so 2024.5 gives
// 2024; and 1e999 gives 0, not its leading 1.
TEST(IzvZaposleniTest, AChooserReadsItsLeadingNumber)
{
    EXPECT_EQ(vrednostBiraca("11- Novembar"), 11);
    EXPECT_EQ(vrednostBiraca("2 -  Februar"), 2);
    EXPECT_EQ(vrednostBiraca("Mart"), 0);
    EXPECT_EQ(vrednostBiraca(""), 0);
    EXPECT_EQ(vrednostBiraca("2024.5"), 2024);
    EXPECT_EQ(vrednostBiraca("1e999"), 0);
    EXPECT_EQ(meseci().size(), 12);
}

// Gives the window tests a fixed date, the registered windows and menu actions, and two employees:
// 7, for whom the helpers add rows, and 8, who stays without any.
class IzvZaposleniWindowTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        // The opening period comes from the clock, so it is fixed to May 2024 before a window is
        // opened. Without this the expected month and years would change with the day of the run.
        Clock::setFixed(QDateTime(QDate(2024, 5, 10), QTime(9, 0)));
        registerReturnWindows();
        registerMenuDispatch();
        db().execute("INSERT INTO radnici (id_radnik, Ime, Prezime, radno_mesto, JMBG, ADRESA) "
                     "VALUES (7, 'Ana', 'Ili}', 'Referent', '0101990710123', 'Glavna 1')");
        db().execute("INSERT INTO radnici (id_radnik, Ime, Prezime) VALUES (8, 'Bez', 'Obracuna')");
    }
    void TearDown() override
    {
        // The fixed time is global and would carry over into the tests that run next.
        Clock::reset();
        ChildWindowTest::TearDown();
    }

    // Adds a salary for employee 7. The hours that count are 160 + 8 + 0 + 0 + 8 = 176, the gross
    // is one and a half times the net, and tax and relief are always 10 and 5, so the expected
    // totals can be worked out from the net alone.
    void plata(int mesec, int godina, double neto)
    {
        db().execute("INSERT INTO obracuni (id_radnik, MEsec, GODINA, broj_sati, produzeni_rad_s, bolovnje65_s, "
                     "bolovanje100_s, godisnji_s, BRUTO, NETO, porez_na_zaradu, Oslobodjenje) "
                     "VALUES (7, ?, ?, 160, 8, 0, 0, 8, ?, ?, 10, 5)",
                     {mesec, godina, neto * 1.5, neto});
    }
    // Adds a compensation for employee 7 with 24 hours and the same gross ratio as a salary. It
    // goes to another table, so a month can hold both and give two rows in the list.
    void naknada(int mesec, int godina, double neto)
    {
        db().execute("INSERT INTO bolovanja_obracuni (porodiljsko, id_radnik, mesec, godina, broj_sati, BRUTO, NETO) "
                     "VALUES (0, 7, ?, ?, 24, ?, ?)",
                     {mesec, godina, neto * 1.5, neto});
    }

    // Opens the window the way a user does, by its menu action, and then looks it up. The result
    // is null if the window did not open, so a test that wants to stop cleanly asserts the pointer
    // first.
    frmIzvZaposleni* open()
    {
        EXPECT_TRUE(WindowRegistry::runAction("mnuPregledIzv"));
        return WindowRegistry::find<frmIzvZaposleni>();
    }

    // Writes the four choosers as typed text. This alone does not rebuild the list; the tests
    // click a button afterwards.
    static void period(frmIzvZaposleni* w, const QString& od, const QString& odG, const QString& do_,
                       const QString& doG)
    {
        w->cmbMesec->setEditText(od);
        w->cmbGod->setEditText(odG);
        w->cmbMesec2->setEditText(do_);
        w->cmbGod2->setEditText(doG);
    }
};

// With the clock at May 2024, both month choosers start at 5 and the year choosers offer 2022,
// 2023 and 2024. The sort and relief columns exist in the model but are hidden in the table.
TEST_F(IzvZaposleniWindowTest, OpensWithTheClocksMonthAndTheLastThreeYears)
{
    frmIzvZaposleni* w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Izvestaj po zaposlenima");
    EXPECT_EQ(w->cmbMesec->currentText(), "5 - Maj");
    EXPECT_EQ(w->cmbMesec2->currentText(), "5 - Maj");
    ASSERT_EQ(w->cmbGod->count(), 3);
    EXPECT_EQ(w->cmbGod->itemText(0), "2022");
    EXPECT_EQ(w->cmbGod2->currentText(), "2024");
    EXPECT_TRUE(w->cmbMesec->isEditable());
    EXPECT_EQ(w->rows().columnCount(), 14);
    EXPECT_TRUE(w->listPL->isColumnHidden(kSort));
    EXPECT_TRUE(w->listPL->isColumnHidden(kNeoporezivo));
    EXPECT_TRUE(w->txtAdresa->isHidden());
    // The total boxes are indexed by column, so 13 is the last of the 14 columns.
    EXPECT_TRUE(w->txtZbir.at(13)->isHidden());
    EXPECT_FALSE(w->txtZbir.at(3)->isHidden());
    EXPECT_TRUE(w->cmdSvi->isDefault());
}

// Follows one window through three selections: a period over a year's end, a single month holding
// both kinds of rows, and an employee with none. Rows are inserted out of order so that the
// sorting shows.
TEST_F(IzvZaposleniWindowTest, ListsSalariesAndCompensationsOfThePeriodInMonthOrder)
{
    plata(11, 2023, 30000);
    plata(3, 2024, 40000);
    plata(1, 2024, 30000);
    plata(3, 2023, 99999);  // before the period
    naknada(3, 2024, 1000);
    frmIzvZaposleni* w = open();
    // Setting the box's text is enough to look the employee up and fill the name and address
    // boxes; no button is involved.
    w->txtID_Radnik()->setText("7");
    EXPECT_EQ(w->txtIme->text(), "Ana");
    // The database keeps the letter as a closing brace, and the window shows it converted.
    EXPECT_EQ(w->txtPrezime->text(), QString::fromUtf8("Ilić"));
    EXPECT_EQ(w->txtAdresa->text(), "Glavna 1");
    period(w, "11- Novembar", "2023", "2 -  Februar", "2024");
    w->cmdSvi->click();
    // The reference is taken once and read again after later clicks, because the window refills
    // the same model.
    const TextListModel& rows = w->rows();
    ASSERT_EQ(rows.rowCount(), 2);
    // The key is the year followed by the two-digit month. Ordering by month alone would put
    // January 2024 before November 2023.
    EXPECT_EQ(rows.cell(0, kSort), "202311");
    EXPECT_EQ(rows.cell(1, kMesec), "1");
    EXPECT_EQ(rows.cell(1, kGodina), "2024");
    // 160 regular, 8 overtime and 8 holiday hours. Columns that the insert left out add nothing
    // and do not empty the sum.
    EXPECT_EQ(rows.cell(1, kSati), "176");  // paid-leave and on-duty hours empty
    EXPECT_EQ(rows.amount(1, kBruto), Money(45000));
    EXPECT_EQ(rows.data(rows.index(1, kBruto)).toString(), "45,000.00");
    EXPECT_EQ(rows.data(rows.index(1, kNeoporezivo)).toString(), "5.00");
    // Two rows of 30,000 net and 5 relief each. Both March salaries lie outside the period and
    // must not be added.
    EXPECT_EQ(w->txtZbir.at(kNeto)->text(), "60,000.00");
    EXPECT_EQ(w->txtZbir.at(kNeoporezivo)->text(), "10.00");
    EXPECT_EQ(w->txtProsecnaN->text(), "30,000.00");
    // Two salaries of 176 hours each.
    EXPECT_EQ(w->txtUkSati->text(), "352");

    period(w, "3 - Mart", "2024", "3 - Mart", "2024");
    w->cmdSvi->click();
    ASSERT_EQ(rows.rowCount(), 2);  // the salary and the compensation of one month
    // 40,000 of salary and 1,000 of compensation. The average divides by the two rows, not by the
    // one month, which gives 20,500, and the hours are 176 + 24 = 200.
    EXPECT_EQ(w->txtZbir.at(kNeto)->text(), "41,000.00");
    EXPECT_EQ(w->txtProsecnaN->text(), "20,500.00");
    EXPECT_EQ(w->txtUkSati->text(), "200");
    EXPECT_TRUE(ui.shown().empty());

    // Another employee without rows: totals 0, the hours boxes keep their values.
    w->txtID_Radnik()->setText("8");
    w->cmdSvi->click();
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(w->txtZbir.at(kNeto)->text(), "0.00");
    EXPECT_EQ(w->txtprosecnaB->text(), "0.00");
    EXPECT_EQ(w->txtUkSati->text(), "200");
    // Still the value of the previous employee: 41,000 / 200 = 205.00. Totals and averages are
    // reset by an empty result, the two hours boxes are not.
    EXPECT_EQ(w->txtPoSatu->text(), "205.00");
}

// An amount stored with more than two decimals shows to the para, halves
// away from zero, as the certificate prints it and the totals add it.
TEST_F(IzvZaposleniWindowTest, AmountsStoredWithMoreDecimalsShowToThePara)
{
    // The values sit on or next to half a para: 0.005 must go up to 0.01, -1.005 away from zero to
    // -1.01, and 0.0049 down to 0.00. The last one still shows as an amount, since it was stored.
    db().execute("INSERT INTO obracuni (id_radnik, MEsec, GODINA, broj_sati, BRUTO, NETO, porez_na_zaradu, "
                 "Doprinosi_PIO, Oslobodjenje) VALUES (7, 3, 2024, 160, 123456.785, 333333.3351, 0.005, -1.005, 0.0049)");
    naknada(4, 2024, 1000.1251);
    frmIzvZaposleni* w = open();
    ASSERT_TRUE(w);
    w->txtID_Radnik()->setText("7");
    period(w, "3 - Mart", "2024", "4 - April", "2024");
    w->cmdSvi->click();
    const TextListModel& rows = w->rows();
    ASSERT_EQ(rows.rowCount(), 2);
    auto shown = [&rows](int r, int c) { return rows.data(rows.index(r, c)).toString(); };
    EXPECT_EQ(shown(0, kBruto), "123,456.79");
    EXPECT_EQ(shown(0, kNeto), "333,333.34");
    EXPECT_EQ(shown(0, kPorez), "0.01");
    EXPECT_EQ(shown(0, kPioRadnik), "-1.01");
    EXPECT_EQ(shown(0, kNeoporezivo), "0.00");
    EXPECT_EQ(shown(0, kZdrRadnik), "");  // not stored: empty
    EXPECT_EQ(shown(1, kBruto), "1,500.19");  // 1,500.18765
    EXPECT_EQ(shown(1, kNeto), "1,000.13");
    // The sum of the shown amounts, 123,456.79 + 1,500.19. Adding the stored values first would
    // give 124,956.97265 and show 124,956.97, a total that does not match its own rows.
    EXPECT_EQ(w->txtZbir.at(kBruto)->text(), "124,956.98");
    EXPECT_EQ(w->txtZbir.at(kNeto)->text(), "334,333.47");
    // Only the salary has a tax; the compensation's empty cell adds nothing.
    EXPECT_EQ(w->txtZbir.at(kPorez)->text(), "0.01");
    // 124,956.98 / 2 = 62,478.49, cut to whole dinars by rounding and still shown with two
    // decimals.
    EXPECT_EQ(w->txtprosecnaB->text(), "62,478.00");  // whole dinars
}

// First fills the window with a good list, so that the failure has old rows and totals to clear.
// Leaving them in place would show figures that no longer belong to the data.
TEST_F(IzvZaposleniWindowTest, AListWhoseTotalsLeaveTheMoneyRangeIsToldAndEmptied)
{
    plata(3, 2024, 40000);
    frmIzvZaposleni* w = open();
    w->txtID_Radnik()->setText("7");
    period(w, "1 - Januar", "2024", "12 - Decembar", "2024");
    w->cmdSvi->click();
    ASSERT_EQ(w->rows().rowCount(), 1);
    // Each gross the money type holds, their sum it does not.
    plata(4, 2024, 400000000000000);
    // The helper makes the gross 600,000,000,000,000 in each of the two rows, so together they
    // come to 1,200,000,000,000,000.
    plata(5, 2024, 400000000000000);
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 1u);
    const QString told =
        QStringLiteral("Lista obra~una zaposlenog je ispra`njena jer njen zbir ne mo`e da se izra~una! ")
        + moneyOutOfRangeText();
    // Only the beginning is compared, because further text may follow the range message.
    EXPECT_TRUE(ui.shown()[0].text.startsWith(told)) << ui.shown()[0].text.toStdString();
    EXPECT_EQ(w->rows().rowCount(), 0);
    EXPECT_EQ(w->txtZbir.at(kBruto)->text(), "0.00");
    EXPECT_EQ(w->txtZbir.at(kNeto)->text(), "0.00");
    // Here the hours boxes are emptied too, unlike after a period without rows, where they keep
    // their values.
    EXPECT_EQ(w->txtUkSati->text(), "");
    EXPECT_EQ(w->txtPoSatu->text(), "");
}

// Both refusals happen with a salary in the database, so the empty list at the end comes from the
// refusal and not from a lack of data.
TEST_F(IzvZaposleniWindowTest, RefusesNoEmployeeAndAPeriodEndingBeforeItStarts)
{
    plata(3, 2024, 40000);
    frmIzvZaposleni* w = open();
    period(w, "1 - Januar", "2024", "12 - Decembar", "2024");
    w->txtID_Radnik()->setText("99");  // names nobody
    EXPECT_EQ(w->txtIme->text(), "");
    w->cmdSvi->click();
    w->txtID_Radnik()->setText("7");
    // Compared as year and month together: November 2024 to February 2024 runs backwards, while
    // the same months from 2023 to 2024 are a valid period in another test.
    period(w, "11- Novembar", "2024", "2 -  Februar", "2024");
    w->cmdSvi->click();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, "Niste odabrali zaposlenog!");
    EXPECT_EQ(ui.shown()[1].text, "Niste dobro odabrali period!");
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::Error);
    EXPECT_EQ(w->rows().rowCount(), 0);
    EXPECT_EQ(w->txtprosecnaB->text(), "0.00");
}

// Enter means two things in this window. In the ID box it opens the employee picker, elsewhere it
// presses the default button and builds the list. The window does this by taking the default away
// from cmdSvi while the ID box has the focus.
TEST_F(IzvZaposleniWindowTest, EnterInTheIdBoxOpensThePickerAndBuildsNothing)
{
    int pickers = 0;
    // Stands in for the real picker and counts how often it is opened.
    WindowRegistry::registerWindow(QStringLiteral("frmZaposleni"), [&pickers] {
        ++pickers;
        return new QWidget;
    });
    plata(5, 2024, 40000);
    mainWindow->show();
    // Focus changes are delivered only in an active window, and the default button follows the
    // focus, so the test cannot go on before activation.
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow.get()));
    frmIzvZaposleni* w = open();
    w->txtID_Radnik()->setFocus();
    // Lets pending focus events run before the default button is looked at.
    QApplication::processEvents();
    EXPECT_FALSE(w->cmdSvi->isDefault());
    QTest::keyClick(w->txtID_Radnik(), Qt::Key_Return);
    EXPECT_EQ(pickers, 1);
    // The window leaves itself as the caller and sets the choosing flag, which is how the picker
    // learns where the chosen ID belongs.
    EXPECT_EQ(programState().gPozivalacZaposleni.data(), w);
    EXPECT_TRUE(programState().gIzborZaposleni);
    EXPECT_EQ(w->rows().rowCount(), 0);
    // The picker writes the chosen employee into the box.
    w->txtID_Radnik()->setText("7");
    EXPECT_EQ(w->txtJMBG->text(), "0101990710123");
    w->cmdSvi->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(w->cmdSvi->isDefault());
    // The focus has left the ID box, so Enter in a chooser now presses the default button. The
    // period was not touched: the one set at opening includes May 2024, where the salary is.
    QTest::keyClick(w->cmbMesec, Qt::Key_Return);
    EXPECT_EQ(w->rows().rowCount(), 1);
    QTest::keyClick(w->listPL, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
}

namespace {

using Item = RecordingPrinterBackend::Item;

// Makes a view of n identical rows from November 2023 to February 2024. The totals are left unset
// on purpose, since the printing takes them from the view and does not add up the rows.
Prikaz prikazSaRedovima(int n)
{
    Prikaz p;
    p.mesecOd = "11- Novembar";
    p.godinaOd = "2023";
    p.mesecDo = "2 -  Februar";
    p.godinaDo = "2024";
    p.ime = "Ana";
    p.prezime = "Ili}";
    for (int i = 0; i < n; ++i) {
        ListCells red(kBrojKolona);
        red[kMesec] = "3";
        red[kGodina] = "2024";
        red[kSati] = "176";
        red[kBruto] = readMoney("1234.5");
        red[kNeto] = Money(1000);
        p.redovi.push_back(red);
    }
    return p;
}

// Finds the n-th printed text equal to the given one, counting in print order. The count goes down
// only for items that match, because && stops at the first false part. With identical rows this
// finds the n-th line of the list. Returns null when there are fewer than n, so callers assert the
// pointer before using it.
const Item* tekst(const ScopedRecordingPrinter& printed, const QString& stored, int n = 1)
{
    for (const Item& item : printed->items())
        if (item.kind == RecordingPrinterBackend::Kind::Text && item.text == stored && --n == 0)
            return &item;
    return nullptr;
}

}  // namespace

// The wording after the number follows the number itself: 1 has its own form, 2 and 4 share one,
// and 0 and 21 share another.
TEST(PotvrdaTest, TheCountSentenceTakesItsFourForms)
{
    EXPECT_TRUE(recenicaBroja(1).endsWith(" 1 li~ni dohodak."));
    EXPECT_TRUE(recenicaBroja(2).endsWith(" 2 li~na dohodka."));
    EXPECT_TRUE(recenicaBroja(4).endsWith(" 4 li~na dohodka."));
    EXPECT_TRUE(recenicaBroja(21).endsWith(" 21 li~nih dohodaka."));
    EXPECT_TRUE(recenicaBroja(0).endsWith(" 0 li~nih dohodaka."));
    // The name is what remains after the number, the dash and the blanks, however many blanks
    // there are.
    EXPECT_EQ(imeMeseca("2 -  Februar"), "Februar");
    EXPECT_EQ(imeMeseca("11- Novembar"), "Novembar");
}

// The exact page limit: 32 lines still leave room for the rule and the totals on page 1, but not
// for the closing sentence, which starts page 2.
TEST(PotvrdaTest, ThirtyTwoLinesFillThePageAndTheClosingBlockMovesOn)
{
    ScopedRecordingPrinter printed;
    // Neither the optional nor the image is filled, and the certificate is still printed.
    StampajPotvrdu(prikazSaRedovima(32), std::nullopt, QImage());
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->titles()[0], "Potvrda o visini zarade - Ana Ili}");
    ASSERT_EQ(printed->pages().size(), 2u);
    EXPECT_EQ(printed->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    EXPECT_EQ(printed->pages()[0].setup.paperSize, kPaperA4);
    ASSERT_TRUE(tekst(printed, "Za period od: Novembar/2023    do: Februar/2024"));
    // All rows print the same text, so the 32nd occurrence is the last line.
    const Item* zadnji = tekst(printed, "3/2024", 32);
    ASSERT_TRUE(zadnji);
    EXPECT_EQ(zadnji->page, 1);
    EXPECT_DOUBLE_EQ(zadnji->y, 262);
    const Item* ukupno = tekst(printed, "UKUPNO:");
    ASSERT_TRUE(ukupno);
    EXPECT_EQ(ukupno->page, 1);
    // The totals stand 7 below the last line, at 262 + 7, wherever that line is; the next test
    // sees the same distance on page 2.
    EXPECT_DOUBLE_EQ(ukupno->y, 269);
    bool crta = false;
    // The rule lies 5 below the last line and 2 above the totals, so it must stay on the same page
    // as both.
    for (const Item& item : printed->items())
        crta |= item.kind == RecordingPrinterBackend::Kind::Line && item.page == 1 && item.y == 267;
    EXPECT_TRUE(crta);
    const Item* recenica = tekst(printed, recenicaBroja(32));
    ASSERT_TRUE(recenica);
    EXPECT_EQ(recenica->page, 2);
    EXPECT_DOUBLE_EQ(recenica->y, 20);
    // Boxes never filled print amounts 0.00.
    EXPECT_TRUE(tekst(printed, "0.00"));
}

// One line past the limit. The column head is printed a second time at 21, the line follows at 29,
// and the totals move along with it.
TEST(PotvrdaTest, TheThirtyThirdLineOpensPageTwoUnderTheHeadAgain)
{
    ScopedRecordingPrinter printed;
    Prikaz p = prikazSaRedovima(33);
    // Each row prints a net of 1,000.00, so 33,000.00 can only be the total and is found without
    // counting.
    p.zbir[kNeto] = Money(33000);
    StampajPotvrdu(p, std::nullopt, QImage());
    const Item* red33 = tekst(printed, "3/2024", 33);
    ASSERT_TRUE(red33);
    EXPECT_EQ(red33->page, 2);
    EXPECT_DOUBLE_EQ(red33->y, 29);
    const Item* glava = tekst(printed, "Mesec/Godina", 2);
    ASSERT_TRUE(glava);
    EXPECT_DOUBLE_EQ(glava->y, 21);
    const Item* neto = tekst(printed, "33,000.00");
    ASSERT_TRUE(neto);
    EXPECT_TRUE(neto->font.bold);
    EXPECT_DOUBLE_EQ(neto->y, 29 + 7);
}

// The form is valid for one whole calendar year only, January to December of the same year. The
// first part changes one end of the period at a time, the second prints the form and checks the
// derived amounts.
TEST(PPPPOTest, PrintsTheYearsAmountsAsTheOverviewShowsThem)
{
    Prikaz p;
    p.mesecOd = "1 - Januar";
    p.godinaOd = "2024";
    p.mesecDo = "12 - Decembar";
    p.godinaDo = "2024";
    EXPECT_TRUE(periodPPPPO(p));
    p.mesecOd = "2 -  Februar";
    EXPECT_FALSE(periodPPPPO(p));
    p.mesecOd = "1 - Januar";
    p.godinaOd = "2023";
    // January 2023 to December 2024 has the right months but covers two years.
    EXPECT_FALSE(periodPPPPO(p));
    p.godinaOd = "2024";
    p.ime = "Ana";
    p.prezime = "Ili}";
    p.zbir[kBruto] = Money(10000);
    // The relief is larger than the gross on purpose: the base is 10,000 - 11,000 = -1,000, and it
    // is printed with its sign instead of being cut to zero.
    p.zbir[kNeoporezivo] = Money(11000);
    p.zbir[kPorez] = Money();
    const Money doprinosi[] = {1000, 500, 100, 200, 50, 0};
    // Relies on the six contribution columns having consecutive indexes from kPioRadnik to
    // kNezPosl. A column inserted between them would make the loop read past the array.
    for (int k = kPioRadnik; k <= kNezPosl; ++k)
        p.zbir[k] = doprinosi[k - kPioRadnik];
    CompanyData firma;
    firma.naziv = "Mlin";
    ScopedRecordingPrinter printed;
    StampajPPPPO(p, firma, QDate(2025, 1, 15));
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->titles()[0], "Obrazac PPP-PO - Ana Ili}");
    ASSERT_EQ(printed->pages().size(), 1u);
    EXPECT_EQ(printed->pages()[0].setup.orientation, PrinterOrientation::Portrait);
    const Item* osnovica = tekst(printed, "-1,000.00");
    ASSERT_TRUE(osnovica);
    EXPECT_DOUBLE_EQ(osnovica->y, 145);
    // The six contributions together: 1,000 + 500 + 100 + 200 + 50 + 0.
    EXPECT_TRUE(tekst(printed, "1,850.00"));
    EXPECT_TRUE(tekst(printed, "11,000.00"));
    EXPECT_TRUE(tekst(printed, "15.01.2025"));
    // The year in the heading is the year of the period, not that of the issue date, which here is
    // 2025.
    EXPECT_TRUE(tekst(printed, "POTVRDA O PLA]ENIM POREZIMA I DOPRINOSIMA PO ODBITKU ZA 2024 GODINU"));
}

// Runs both print buttons of one window and then the cases in which the PPP-PO form must not be
// printed. The number of finished documents staying at 2 is the proof for each of them.
TEST_F(IzvZaposleniWindowTest, PrintsBothCertificatesOfWhatItShows)
{
    Schema::createCompanyDatabase(path("tardralen.mdb"));
    // The letterhead and the form take the company from this database, so it has to be open before
    // a button is pressed.
    programState().gBazaPreduzeca = Database::open(path("tardralen.mdb"));
    programState().gBazaPreduzeca->execute("INSERT INTO podaci (naziv, grad, PIB) VALUES ('Mlin', 'Ub', '1002')");
    plata(3, 2024, 40000);
    naknada(3, 2024, 1000);
    frmIzvZaposleni* w = open();
    w->txtID_Radnik()->setText("7");
    period(w, "1 - Januar", "2024", "12 - Decembar", "2024");
    // Must exist before the first print click, and it records both certificates one after the
    // other.
    ScopedRecordingPrinter printed;
    w->cmdSvi->click();
    w->cmdObracun->click();
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_TRUE(printed->texts(1).contains("Mlin"));
    EXPECT_TRUE(printed->texts(1).contains(recenicaBroja(2)));
    // The salary's 40,000 and the compensation's 1,000; the sentence counts them as two.
    EXPECT_TRUE(printed->texts(1).contains("41,000.00"));

    // The form asks for its issue date, so the answer is queued before the click.
    ui.answer(QDate(2025, 1, 20));
    w->cmdPPPPO->click();
    ASSERT_EQ(printed->documentsEnded(), 2);
    EXPECT_TRUE(printed->texts(2).contains("20.01.2025"));
    // One and a half times each net: 60,000 + 1,500.
    EXPECT_TRUE(printed->texts(2).contains("61,500.00"));  // gross as the totals show it
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite datum izdavanja!");
    EXPECT_EQ(ui.shown()[0].kind, ScriptedMessageService::Shown::Date);

    // A closed date dialog prints nothing.
    w->cmdPPPPO->click();
    EXPECT_EQ(printed->documentsEnded(), 2);
    // Nobody chosen: the refresh says so and nothing is asked or printed.
    ui.clear();
    // The print button rebuilds the list itself, so it meets the same check for a missing employee
    // as the list button. That check comes before the date question.
    w->txtID_Radnik()->setText("");
    w->cmdPPPPO->click();
    EXPECT_EQ(ui.texts(), QStringList{"Niste odabrali zaposlenog!"});
    // A period other than one calendar year is refused before anything else.
    ui.clear();
    // The ID box is still empty here, yet only the period is complained about, which shows that
    // the period is checked first.
    period(w, "2 -  Februar", "2024", "12 - Decembar", "2024");
    w->cmdPPPPO->click();
    EXPECT_EQ(ui.texts(), QStringList{"Niste izbrali dobar period!"});
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::Warning);
    EXPECT_EQ(printed->documentsEnded(), 2);
}

// The two certificates treat a missing company differently: the PPP-PO form stops with a message
// before asking for a date, while the salary certificate is printed all the same.
TEST_F(IzvZaposleniWindowTest, PPPPOWithoutTheCompanyRecordPrintsNothing)
{
    plata(3, 2024, 40000);
    frmIzvZaposleni* w = open();
    w->txtID_Radnik()->setText("7");
    period(w, "1 - Januar", "2024", "12 - Decembar", "2024");
    ScopedRecordingPrinter printed;
    w->cmdPPPPO->click();
    EXPECT_EQ(ui.texts(), QStringList{"Unesite podatke u bazu tarvelin!"});
    EXPECT_EQ(printed->documentsEnded(), 0);
    w->cmdObracun->click();  // the salary certificate prints its letterhead empty
    EXPECT_EQ(printed->documentsEnded(), 1);
}

// Fills the register with two employees whose numbers differ in their first digit, 0 and 2, since
// a leading zero may be lost in the report table. The tests add calculations and report rows and
// compare the numbered columns.
class IzvestajRZZOTest : public ChildWindowTest {
protected:
    void SetUp() override
    {
        ChildWindowTest::SetUp();
        registerReturnWindows();
        db().execute("INSERT INTO radnici (id_radnik, Ime, Prezime, JMBG) VALUES (1, 'Ana', 'A', '0101990710123')");
        db().execute("INSERT INTO radnici (id_radnik, Ime, Prezime, JMBG) VALUES (2, 'Bo', 'B', '2202990710123')");
    }
    // Adds a calculation for 2024 with only the named fields, leaving the rest null. The field
    // names in polja and the values in vrednosti must agree in number and order, because one
    // placeholder is made for each value.
    void obracun(int radnik, int mesec, const QString& polja, const QVariantList& vrednosti)
    {
        QVariantList params{radnik, mesec};
        params += vrednosti;
        QString znaci;
        for (int i = 0; i < vrednosti.size(); ++i)
            znaci += ", ?";
        db().execute("INSERT INTO obracuni (id_radnik, mesec, godina, " + polja + ") VALUES (?, ?, 2024" + znaci + ")",
                     params);
    }
    // Adds a person to the report table. The first name is always X, so a person not found is
    // reported as the surname followed by X.
    void osoba(const QString& jmbg, const QString& prezime)
    {
        db().execute("INSERT INTO izvestaj (JMBG, Prezime, Ime) VALUES (?, ?, 'X')", {jmbg, prezime});
    }
    // The report's columns are named by numbers, so the name has to be quoted; unquoted, SQL would
    // read it as the number itself. A column name cannot be bound as a parameter, unlike the row,
    // which is numbered in the order of osoba calls.
    QVariant vrednost(int red, int kolona)
    {
        return db().queryValue(QStringLiteral("SELECT \"%1\" FROM izvestaj WHERE rowid = ?").arg(kolona), {red});
    }
};

// Each row finds its employee by JMBG and takes the figures of the chosen year and month. People
// without a calculation are returned by name, and their rows keep what they had.
TEST_F(IzvestajRZZOTest, WritesTheColumnsOfTheMonthsCalculationFoundByJmbg)
{
    obracun(1, 1, "KOEFICIJENT, cena_Rada, funkcijski_dodatak, otezani_uslovi, broj_sati, osnovna_bruto, BRUTO, "
                  "Oslobodjenje, porez_na_zaradu, NETO",
            {10, 2000, 1, 0.5, 168, 20000, 50000, 1000, 5000, 30000});
    obracun(2, 1, "KOEFICIJENT, cena_Rada, BRUTO", {1, 1000, 7});
    obracun(1, 2, "KOEFICIJENT, cena_Rada, funkcijski_dodatak, otezani_uslovi, NETO", {1, 1, 0, 0, 99});
    osoba("101990710123", "A");    // lost its leading zero
    osoba("2202990710123 ", "B");  // trailing blank: matched, not rewritten
    osoba("999", "C");
    EXPECT_EQ(IzvestajRZZO::popuni(db(), 2024, 1), QStringList{"C X"});
    EXPECT_EQ(db().queryValue("SELECT JMBG FROM izvestaj WHERE rowid = 1").toString(), "0101990710123");
    EXPECT_EQ(db().queryValue("SELECT JMBG FROM izvestaj WHERE rowid = 2").toString(), "2202990710123 ");
    // 10 x 2,000 / 174 = 114.9425, kept to two decimals. Column 6 is the coefficient with its two
    // supplements: 10 + 1 + 0.5 = 11.5.
    EXPECT_DOUBLE_EQ(vrednost(1, 5).toDouble(), 114.94);
    EXPECT_DOUBLE_EQ(vrednost(1, 6).toDouble(), 11.5);
    // The base gross less the computed one: 11.5 x 168 x 2,000 / 174 = 22,206.90, and 20,000 -
    // 22,206.90 = -2,206.90, taken to whole dinars. A negative difference is kept.
    EXPECT_DOUBLE_EQ(vrednost(1, 37).toDouble(), -2207);
    // Gross less relief: 50,000 - 1,000.
    EXPECT_DOUBLE_EQ(vrednost(1, 40).toDouble(), 49000);
    EXPECT_DOUBLE_EQ(vrednost(1, 45).toDouble(), 30000);
    EXPECT_DOUBLE_EQ(vrednost(2, 41).toDouble(), 7);
    EXPECT_TRUE(vrednost(2, 6).isNull());   // empty sources give an empty value
    EXPECT_TRUE(vrednost(2, 37).isNull());
    EXPECT_TRUE(vrednost(2, 44).isNull());
    EXPECT_TRUE(vrednost(3, 5).isNull());

    // February: B has no calculation, keeps January's values and is reported.
    EXPECT_EQ(IzvestajRZZO::popuni(db(), 2024, 2), (QStringList{"B X", "C X"}));
    EXPECT_DOUBLE_EQ(vrednost(1, 45).toDouble(), 99);
    EXPECT_DOUBLE_EQ(vrednost(2, 41).toDouble(), 7);
    // A year beyond every month matches nothing.
    EXPECT_EQ(IzvestajRZZO::popuni(db(), 900000000000000LL, 1).size(), 3);
}

// The computed columns are exact and rounded once; in doubles 2.61 / 174
// (0.015) rounded to 0.01, and 50,000.10 - 1,000.05 left 49,000.049999999996.
TEST_F(IzvestajRZZOTest, ComputedColumnsAreExactAmounts)
{
    obracun(1, 1, "KOEFICIJENT, cena_Rada, funkcijski_dodatak, otezani_uslovi, broj_sati, osnovna_bruto, BRUTO, "
                  "Oslobodjenje, porez_na_zaradu, ukupno_doprinosa",
            {1, 2.61, 0.2, 0.1, 87, 1.31, 50000.1, 1000.05, 0.1, 0.2});
    osoba("0101990710123", "A");
    EXPECT_TRUE(IzvestajRZZO::popuni(db(), 2024, 1).isEmpty());
    // Compared exactly and not within a few units, because the stored value must be the double
    // nearest to the rounded decimal.
    EXPECT_EQ(vrednost(1, 5).toDouble(), 0.02);
    EXPECT_EQ(vrednost(1, 6).toDouble(), 1.3);
    // 1.31 less round(1.3 x 87 x 2.61 / 174, 2) = 1.70 (1.6965), whole dinars.
    EXPECT_EQ(vrednost(1, 37).toDouble(), 0);
    EXPECT_EQ(vrednost(1, 40).toDouble(), 49000.05);
    // Tax plus contributions; added as doubles, 0.1 and 0.2 would not give exactly 0.3.
    EXPECT_EQ(vrednost(1, 44).toDouble(), 0.3);
}

// Goes through the menu action: the year is asked first, then the month, a wrong value is refused
// and asked again, and only after the table is written are the missing people and the end
// reported.
TEST_F(IzvestajRZZOTest, TheMenuAsksYearAndMonthAndReportsAfterTheWrite)
{
    obracun(1, 3, "NETO", {100});
    osoba("0101990710123", "A");
    osoba("1", "C");
    ui.answer(Money::fromDouble(2024));
    ui.answer(Money::fromDouble(2.5));  // no month: asked again
    // Ana's calculation is for March, so in February neither person is found and both are
    // reported.
    ui.answer(Money(2));
    ASSERT_TRUE(WindowRegistry::runAction("mnuIRZZO"));
    EXPECT_EQ(ui.texts(), (QStringList{"Unesite godinu", "Unesite mesec", "U polju \"Unesite mesec\" mora biti ceo broj!",
                                       "Unesite mesec", "Nije pronadjen obracun za: A X",
                                       "Nije pronadjen obracun za: C X", "Gotovo!"}));
    EXPECT_EQ(ui.shown()[6].icon, MessageIcon::None);

    // A year or a month out of its range, refused and the dialog then
    // closed, fills nothing.
    const std::pair<double, double> refused[] = {{2024, 3.5}, {2024, 13}, {2024, 0}, {24, 3}, {2024.5, 3}};
    for (const auto& [godina, mesec] : refused) {
        ui.clear();
        ui.answer(Money::fromDouble(godina));
        // A refused year is asked again, finds no answer and closes the dialog, so the month is
        // not reached and an answer queued for it would remain unused.
        if (godina == 2024)
            ui.answer(Money::fromDouble(mesec));
        WindowRegistry::runAction("mnuIRZZO");
        // With a good year there are the year, the month, the refusal and the month again, four in
        // all. With a bad year there are the year, the refusal and the year again, three.
        EXPECT_EQ(ui.shown().size(), godina == 2024 ? 4u : 3u) << godina << " " << mesec;
        EXPECT_FALSE(ui.texts().contains("Gotovo!"));
        EXPECT_TRUE(ui.allAnswersUsed());
    }
    // 100 is the March net; finding it here would mean that one of the refused entries had been
    // carried out.
    EXPECT_TRUE(vrednost(1, 45).isNull() || vrednost(1, 45).toDouble() != 100);
    ui.clear();
    ui.answer(Money::fromDouble(2024));
    ui.answer(Money::fromDouble(3));
    WindowRegistry::runAction("mnuIRZZO");
    EXPECT_DOUBLE_EQ(vrednost(1, 45).toDouble(), 100);

    // A closed dialog fills nothing and says nothing more.
    ui.clear();
    ui.answer(Money::fromDouble(2024));
    WindowRegistry::runAction("mnuIRZZO");
    EXPECT_EQ(ui.texts(), (QStringList{"Unesite godinu", "Unesite mesec"}));
}

// The report table is rebuilt with column 5 alone, so the write fails. The JMBG without its
// leading zero shows whether anything was kept: a successful run would have completed it to 13
// digits, so finding 12 means the whole write was undone.
TEST_F(IzvestajRZZOTest, AMissingColumnFailsWithNothingWritten)
{
    obracun(1, 3, "NETO", {100});
    db().execute("DROP TABLE izvestaj");
    db().execute("CREATE TABLE izvestaj (JMBG TEXT, Prezime TEXT, Ime TEXT, \"5\" DOUBLE)");
    db().execute("INSERT INTO izvestaj (JMBG, Prezime, Ime) VALUES ('101990710123', 'A', 'X')");
    ui.answer(Money::fromDouble(2024));
    ui.answer(Money::fromDouble(3));
    WindowRegistry::runAction("mnuIRZZO");
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_TRUE(ui.shown()[2].text.startsWith("Greska kod popunjavanja izvestaja za RZZO!"));
    EXPECT_EQ(db().queryValue("SELECT JMBG FROM izvestaj").toString(), "101990710123");
}
