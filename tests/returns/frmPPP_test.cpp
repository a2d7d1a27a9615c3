/*
 * Exercises the PPP return from database rows to the window's lists, the printed form and the two
 * filing text files. Each test seeds an in-test payroll database, then calls the AnnualPPP
 * functions directly or drives a frmPPP window through its buttons and keys. Two list models carry
 * the data between the steps: modelRO for recipients in employment and modelVRO for those outside
 * it, and showing, typing, printing and filing work on them. Dialog replies are queued on ui
 * before the click or key that needs them, and the messages shown are then checked by position. A
 * second fixture adds helpers for the keyboard commands on the lists.
 */
#include "app/menudispatch.h"
#include "common/datebox.h"
#include "overviewfixture.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/printer.h"
#include "returns/annualppp.h"
#include "returns/frmPPP.h"
#include "shownrows.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtGui/QFocusEvent>
#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;
namespace P = AnnualPPP;

// Fixture holding the payer's data and the builders for workers, calculations and other income.
// The builders take the database as a parameter, so the same ones fill another firm's database as
// well as the current one.
class PPPTest : public OverviewTest {
protected:
    // The base set-up has to run first, because the payer's record is updated in the database it
    // leaves behind in programState(). The blanks around the PIB matter: the text box shows them
    // as stored, while the printed form and the filing files are expected without them. The } in
    // the owner's name is a stored form of ć, which the window's boxes show as Petrović.
    void SetUp() override
    {
        OverviewTest::SetUp();
        programState().gBazaPreduzeca->execute(
            "UPDATE podaci SET PIB = ?, maticni = ?, grad = 'Beograd', vlasnik = 'Petrovi} Marko', "
            "ADRESA = 'Glavna 1', JMBG = '0101990710123'",
            {" 101234567 ", "07654321"});
    }

    // The first name is built from the id, so worker 1 with surname Prvi is listed as "Prvi Ime1".
    // Passing nijeURo as true sends the worker's sums to the list outside employment when the
    // firm's own data is shown.
    static void person(Database& db, int id, const QString& prezime, const QString& jmbg, bool nijeURo = false,
                       const QString& adresa = {})
    {
        db.execute("INSERT INTO radnici (id_radnik, Prezime, Ime, JMBG, ADRESA, nije_u_ro) VALUES (?, ?, ?, ?, ?, ?)",
                   {id, prezime, "Ime" + QString::number(id), jmbg, adresa, nijeURo ? 1 : 0});
    }

    // A final calculation (table "bolovanja_obracuni" for a compensation); returns its id.
    static qint64 final_(Database& db, int id, int mesec, int godina, double bruto, double porez = 0,
                         double oslobodjenje = 0, double pio = 0, double zo = 0, double nez = 0)
    {
        // The bound values follow the column list, not the parameter order: oslobodjenje is the
        // seventh parameter but the last column. When adding a column, extend both the list and
        // the values at the same place.
        db.execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO, porez_na_zaradu, Doprinosi_PIO, "
                   "Doprinosi_zo, doprinosi_nezaposlenost, Oslobodjenje) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {id, mesec, godina, bruto, porez, pio, zo, nez, oslobodjenje});
        // Reads back the highest id as that of the row just inserted, which holds as long as ids
        // grow and nothing else writes to the table in between.
        return db.queryValue("SELECT max(id_obracun) FROM obracuni").toLongLong();
    }

    // Writes two linked rows, an order carrying the date and a calculation carrying the amounts,
    // since the period is matched against the order's date. The fixed contribution of 99 is a
    // marker: the expected Pio cell stays 0 for such income, so a query that picked it up would
    // fail the tests.
    static qint64 otherIncome(Database& db, int id, const QString& datum, double bruto, double porez)
    {
        db.execute("INSERT INTO nalozi_ostale_Zarade (tip_noz, Naziv, Datum) VALUES (6, 'Ugovor', ?)", {datum});
        const qint64 noz = db.queryValue("SELECT max(id_noz) FROM nalozi_ostale_Zarade").toLongLong();
        db.execute("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, BRUTO, POrez_iznos, Doprinosi_PIO) "
                   "VALUES (?, ?, ?, ?, 99)",
                   {noz, id, bruto, porez});
        return db.queryValue("SELECT max(id_ooz) FROM obracun_ostale_zarade").toLongLong();
    }

    // Cells from..to of a row.
    static QStringList row_cells(const TextListRow& r, int from, int to)
    {
        // Both ends are included, so 3 to 8 gives six cells, gross to Nez. A column past the end
        // throws from at() and fails the test instead of reading beyond the row.
        QStringList cells;
        for (int c = from; c <= to; ++c)
            cells << r.cells.at(std::size_t(c));
        return cells;
    }

    // The period from month/year to month/year, years among the choices.
    static void choose(frmPPP* w, int mesecOd = 1, int godinaOd = 2014, int mesecDo = 12, int godinaDo = 2014)
    {
        // Month lists are indexed from 0, so month 1 is index 0. A year that is not in the list
        // makes findText return -1, which leaves that chooser empty and the period unusable.
        w->cmbMesec->setCurrentIndex(mesecOd - 1);
        w->cmbGod->setCurrentIndex(w->cmbGod->findText(QString::number(godinaOd)));
        w->cmbMesec2->setCurrentIndex(mesecDo - 1);
        w->cmbGod2->setCurrentIndex(w->cmbGod2->findText(QString::number(godinaDo)));
    }

    // Opens the window with the whole of 2014 chosen. The pointer may be null, so callers assert
    // it before use; tests that need the untouched choosers call openChild themselves.
    frmPPP* open()
    {
        auto* w = WindowRegistry::openChild<frmPPP>();
        if (w)
            choose(w);
        return w;
    }

    static QByteArray read(const QString& file)
    {
        // The marker text keeps a file that cannot be opened apart from one that exists but is
        // empty.
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }
};

TEST_F(PPPTest, RoundsEachSumOnceAndLeavesOutWhatNeedsNoRow)
{
    // Two months of 50000.35 add up to 100000.70, and the reliefs to 30000.20. Gross must come out
    // as 100001 and the taxable amount, 70000.50, as 70000. Rounding each month first would give a
    // gross of 100000, so the order of summing and rounding is visible in the result.
    person(db(), 1, "Petrovi}", "0101990710011");
    final_(db(), 1, 1, 2014, 50000.35, 0, 30000.00);
    final_(db(), 1, 2, 2014, 50000.35, 0, 0.20);
    // Values ending in exactly one half show that halves go to the even neighbour: 1234.5 gives
    // 1234 and 1235.5 gives 1236. The -0.5 must read "0", without a minus sign.
    person(db(), 2, "Halves", "2");
    final_(db(), 2, 3, 2014, 1234.5, 1235.5, 0, 1234.5, 1235.5, -0.5);
    // The gross amounts cancel to 0, so this worker gets no row even though the two taxes add up
    // to 100.
    person(db(), 3, "Cancels", "3");
    final_(db(), 3, 3, 2014, 500, 50);
    final_(db(), 3, 4, 2014, -500, 50);
    // A negative gross is not the same as none: -10.5 keeps its row and rounds to the even -10.
    person(db(), 4, "Negative", "4");
    final_(db(), 4, 4, 2014, -10.5);
    // An advance the final took in is in its gross already.
    person(db(), 5, "Advance", "5");
    const qint64 obracun = final_(db(), 5, 5, 2014, 100000, 10000);
    const qint64 akontacija = otherIncome(db(), 5, "2014-05-10", 30000, 3000);
    // This link marks the advance as part of the final calculation. Expected are 100000 gross and
    // 10000 tax; without the link being honoured they would be 130000 and 13000.
    db().execute("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, ?)", {obracun, akontacija});

    const std::vector<P::Recipient> r = P::firmSums(db(), *P::period(1, 2014, 12, 2014));
    ASSERT_EQ(r.size(), 4u);
    // The order number is still blank here because rows are numbered only when they are added to a
    // list. The extra parentheses keep the commas inside the braces from being read as separate
    // macro arguments.
    EXPECT_EQ(r[0].row.cells, (std::vector<QString>{"", "Petrovi} Ime1", "0101990710011", "100001", "70000", "0",
                                                    "0", "0", "0", "", "Ime1", "Petrovi}"}));
    EXPECT_EQ(row_cells(r[1].row, 3, 8), (QStringList{"1234", "1234", "1236", "1234", "1236", "0"}));
    EXPECT_EQ(row_cells(r[2].row, 1, 4), (QStringList{"Negative Ime4", "4", "-10", "-10"}));
    EXPECT_EQ(row_cells(r[3].row, 3, 5), (QStringList{"100000", "100000", "10000"}));
}

TEST_F(PPPTest, TakesThePeriodsMonthsAndOrderDatesAcrossTheYear)
{
    person(db(), 1, "Zaposlen", "1");
    // The grosses are powers of ten, so the digits of the sum tell which months were counted. For
    // November 2011 to February 2012 only 10 and 100 belong; 1 and 1000 lie one month outside on
    // either side.
    const std::tuple<int, int, double> finals[] = {{10, 2011, 1}, {11, 2011, 10}, {2, 2012, 100}, {3, 2012, 1000}};
    for (auto [mesec, godina, bruto] : finals)
        final_(db(), 1, mesec, godina, bruto);
    // Compensation and disability calculations join the same worker's sums: 110 + 5000 + 300 gives
    // 5410 gross, 500 + 30 gives 530 tax, and the 700 passes through as Pio.
    db().execute("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, BRUTO, porez_na_zaradu, "
                 "Doprinosi_PIO, Oslobodjenje) VALUES (1, 1, 12, 2011, 5000, 500, 700, 0)");
    db().execute("INSERT INTO invalidi_obracuni (id_radnik, mesec, godina, BRUTO, porez_na_zaradu) "
                 "VALUES (1, 1, 2012, 300, 30)");
    person(db(), 2, "Van", "2", true);
    // Dates sit on both sides of each boundary. Only 1 November and 29 February count, giving 20 +
    // 400 = 420 gross and 42 tax.
    const std::pair<const char*, double> orders[] = {
        {"2011-10-31", 1}, {"2011-11-01", 20}, {"2012-02-29", 400}, {"2012-03-01", 8000}};
    for (auto [datum, bruto] : orders)
        otherIncome(db(), 2, datum, bruto, bruto / 10);

    const std::optional<P::Period> p = P::period(11, 2011, 2, 2012);
    ASSERT_TRUE(p);
    // The period ends on the real last day of its month, here 29 February in a leap year; a fixed
    // 28 would lose the order worth 400.
    EXPECT_EQ(p->last, QDate(2012, 2, 29));
    const std::vector<P::Recipient> r = P::firmSums(db(), *p);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_FALSE(r[0].vanRadnogOdnosa);
    EXPECT_EQ(row_cells(r[0].row, 3, 8), (QStringList{"5410", "5410", "530", "700", "0", "0"}));
    EXPECT_TRUE(r[1].vanRadnogOdnosa);
    EXPECT_EQ(row_cells(r[1].row, 3, 8), (QStringList{"420", "420", "42", "0", "0", "0"}));

    // Month 0, year 0 and month 13 must each yield an empty optional rather than a period that has
    // been bent into range.
    const std::tuple<int, int, int, int> wrong[] = {{0, 2014, 12, 2014}, {1, 0, 12, 2014}, {1, 2014, 13, 2014}};
    for (auto [mOd, gOd, mDo, gDo] : wrong)
        EXPECT_FALSE(P::period(mOd, gOd, mDo, gDo));
}

TEST_F(PPPTest, OpensWithThePayerAndEmptyChoosers)
{
    // Opened directly instead of through open(), since that helper would fill the four choosers
    // this test expects at -1.
    frmPPP* w = WindowRegistry::openChild<frmPPP>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(w->windowTitle(), "Pojedinacna Poreska Prijava - Obrazac PPP");
    EXPECT_EQ(w->txtGodina->text(), "2014");
    EXPECT_EQ(w->dtDatum->date(), QDate(2015, 3, 14));
    ASSERT_EQ(w->cmbMesec->count(), 12);
    EXPECT_EQ(w->cmbMesec->itemText(1), "2 -  Februar");
    EXPECT_EQ(w->cmbMesec2->itemText(10), "11- Novembar");
    EXPECT_EQ(w->cmbGod->itemText(0), "2013");
    EXPECT_EQ(w->cmbGod2->itemText(2), "2015");
    for (QComboBox* c : {w->cmbMesec, w->cmbGod, w->cmbMesec2, w->cmbGod2})
        EXPECT_EQ(c->currentIndex(), -1);
    // The boxes show what is stored, including the blanks around the PIB; the trimming is expected
    // later, in print and in the files.
    EXPECT_EQ(w->txtPIB->text(), " 101234567 ");
    EXPECT_EQ(w->txtJMBG->text(), "0101990710123 ");
    EXPECT_EQ(w->txtIme->text(), "Petrović Marko");
    EXPECT_EQ(w->txtPopunio->text(), "Petrović Marko");
    EXPECT_EQ(w->txtMesto->text(), "Beograd");
    EXPECT_EQ(w->txtGrad->text(), "Beograd");
    EXPECT_EQ(w->txtAdresa->text(), "Glavna 1");
    EXPECT_EQ(w->txtNaziv->text(), "Prva firma");
    EXPECT_EQ(w->fraPlac->title(), "Podaci o poreskom placu");
    ASSERT_EQ(w->tabZ->count(), 3);
    EXPECT_EQ(w->tabZ->tabText(1), "Van radnog odnosa - fizička lica");
    EXPECT_EQ(w->tabZ->currentIndex(), 0);
    ASSERT_EQ(w->modelRO().columnCount(), 12);
    EXPECT_EQ(w->modelVRO().column(P::Oporezivo).header, "Oporezivo");
    EXPECT_TRUE(w->listVRO->isColumnHidden(P::Prezime));
    EXPECT_FALSE(w->listVRO->isColumnHidden(P::Nez));
    EXPECT_EQ(w->listPL->model()->columnCount(), 0);
    EXPECT_EQ(w->cmdPokazi->text(), "Pokaži podatke");
    EXPECT_EQ(w->cmdObracun->text(), "Štampaj");
    QStringList labels;
    for (QLabel* l : w->findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains("CTRL+ENTER - dodaj;   CTRL+DEL - obriši; CTRL + R - Prebaci u radni odnos"));
    EXPECT_TRUE(labels.contains("Sedište:"));

    // Closing may either delete the frame or just hide it. The QPointer turns null on deletion, so
    // the check after Escape never touches a dead widget.
    QPointer<QWidget> frame = w->parentWidget();
    QTest::keyClick(w->listRO, Qt::Key_Escape);
    EXPECT_TRUE(!frame || frame->isHidden());
}

TEST_F(PPPTest, WithoutCompanyDataOpensEmptyAndRefusesNoPeriod)
{
    // With the payer's record gone the window must still open, after one message. The year
    // choosers then have no entries, so no period can be picked and the show command is bound to
    // refuse.
    programState().gBazaPreduzeca->execute("DELETE FROM podaci");
    frmPPP* w = WindowRegistry::openChild<frmPPP>();
    ASSERT_TRUE(w);
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].text, "Popunite osnovne podatke!");
    EXPECT_EQ(ui.shown()[0].icon, MessageIcon::None);
    EXPECT_EQ(ui.shown()[0].title, QCoreApplication::applicationName());
    EXPECT_EQ(w->txtGodina->text(), "2014");
    EXPECT_EQ(w->cmbGod->count(), 0);
    EXPECT_EQ(w->txtPIB->text(), "");
    person(db(), 1, "A", "1");
    final_(db(), 1, 1, 2014, 10);
    // A row added by hand before the refused command shows that the refusal leaves the list alone.
    // The label then reads 1 for the single identity number in it.
    w->modelRO().appendRow({{"1", "Typed", "9"}});
    w->cmdPokazi->click();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[1].text, "Niste dobro odabrali period!");
    EXPECT_EQ(ui.shown()[1].title, "Dralen");
    EXPECT_EQ(w->modelRO().rowCount(), 1);
    EXPECT_EQ(w->lblBroj->text(), "1");
}

TEST_F(PPPTest, ShowReplacesItsOwnRowsAndKeepsTheOldProgramsRows)
{
    person(db(), 1, "Prvi", "111", false, "Ulica 1");
    person(db(), 2, "Drugi", "222", true);
    person(db(), 3, "Bez obracuna", "333");
    final_(db(), 1, 3, 2014, 1000);
    final_(db(), 2, 3, 2014, 2000);
    // This calculation would raise the gross to 4000 if the starting year were ignored.
    final_(db(), 2, 3, 2013, 2000);  // before the period
    db().execute("INSERT INTO ostalestariprogram (ime, prezime, pime, matbroj, B) VALUES ('Stari', 'S', 'S Stari', "
                 "'999', 5)");
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->cmdStari->click();
    // Pressed twice on purpose of the check: the second showing must take out the rows of the
    // first, so there is still one row in listRO and two in listVRO. The old program's row keeps
    // its first place and the firm's own row is numbered 2 after it.
    w->cmdPokazi->click();
    w->cmdPokazi->click();
    EXPECT_TRUE(ui.shown().empty());
    const TextListModel& ro = w->modelRO();
    const TextListModel& vro = w->modelVRO();
    ASSERT_EQ(ro.rowCount(), 1);
    EXPECT_EQ(ro.texts(0), (QStringList{"1", "Prvi Ime1", "111", "1000", "1000", "0", "0", "0", "0", "Ulica 1",
                                        "Ime1", "Prvi"}));
    ASSERT_EQ(vro.rowCount(), 2);
    EXPECT_EQ(vro.cell(0, P::Jmbg), "999");
    EXPECT_EQ(vro.cell(1, P::RedBr), "2");
    EXPECT_EQ(vro.cell(1, P::Bruto), "2000");
    // Three different identity numbers over both lists: 111, 999 and 222. After the old program's
    // rows are loaded again, 222 is gone and the label drops to 2.
    EXPECT_EQ(w->lblBroj->text(), "3");

    // The old program's rows replace the whole list; the firm's own stay in listRO.
    w->cmdStari->click();
    ASSERT_EQ(vro.rowCount(), 1);
    EXPECT_EQ(ro.rowCount(), 1);
    EXPECT_EQ(w->lblBroj->text(), "2");
}

TEST_F(PPPTest, SumsTheOldProgramsGroupsByIdentityNumber)
{
    auto old = [this](const char* ime, const char* matbroj, QVariant b, QVariant oz) {
        db().execute("INSERT INTO ostalestariprogram (ime, prezime, pime, matbroj, B, OZ, p2, p3, p4, p5) "
                     "VALUES (?, 'Prezime', ?, ?, ?, ?, 1, 2, 3, 4.5)",
                     {ime, QString("Prezime ") + ime, matbroj, b, oz});
    };
    // Ana and Bojan share an identity number once blanks are trimmed, so they form one group under
    // the first row's name: 1000.5 + 200.25 = 1200.75 and 900 + 100 = 1000. Ceca's two empty OZ
    // values count as 0. Two rows in each group double the fixed columns 1, 2, 3 and 4.5.
    old("Ana", "0101990710123", 1000.5, 900);
    old("Bojan", " 0101990710123 ", 200.25, 100);
    old("Ceca", "777", 10, QVariant());
    old("Ceca", "777", 20.5, QVariant());
    frmPPP* w = open();
    ASSERT_TRUE(w);
    // One typed row in each list shows the reach of the command: the row in listVRO is replaced,
    // the one in listRO stays. The label is 3, from the two groups and the identity number "6".
    w->modelVRO().appendRow({{"1", "Typed", "5"}});
    w->modelRO().appendRow({{"1", "Stays", "6"}});
    w->cmdStari->click();
    const TextListModel& vro = w->modelVRO();
    ASSERT_EQ(vro.rowCount(), 2);
    EXPECT_EQ(vro.texts(0), (QStringList{"1", "Prezime Ana", "0101990710123", "1200.75", "1000", "2", "4", "6", "9",
                                         "", "Ana", "Prezime"}));
    EXPECT_EQ(vro.texts(1), (QStringList{"2", "Prezime Ceca", "777", "30.5", "0", "2", "4", "6", "9", "", "Ceca",
                                         "Prezime"}));
    EXPECT_EQ(w->modelRO().rowCount(), 1);
    EXPECT_EQ(w->lblBroj->text(), "3");
}

// Sums to the para: in doubles the plain text of 123,456,789,012.3456 kept
// fifteen digits and read 123456789012.346.
TEST_F(PPPTest, OldProgramsSumsAreExactAmounts)
{
    // The first sum only comes out right if all four decimals survive: 123456789012.3456 + 0.0001
    // ends in .3457. The second column adds 0.1, 0.1 and 0.2 to 0.4. The cell keeps the plain
    // text, while the displayed form gets thousands separators and at least two decimals.
    for (const auto& [ime, b] : {std::pair{"Ana", 123456789012.3456}, std::pair{"Bojan", 0.0001}})
        db().execute("INSERT INTO ostalestariprogram (ime, prezime, pime, matbroj, B, OZ) "
                     "VALUES (?, 'P', 'P', '111', ?, 0.1)",
                     {QString::fromLatin1(ime), b});
    db().execute("INSERT INTO ostalestariprogram (ime, prezime, pime, matbroj, B, OZ) VALUES ('Ana', 'P', 'P', '111', 0, 0.2)");
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->cmdStari->click();
    const TextListModel& vro = w->modelVRO();
    ASSERT_EQ(vro.rowCount(), 1);
    EXPECT_EQ(vro.cell(0, P::Bruto), "123456789012.3457");
    EXPECT_EQ(vro.cell(0, P::Bruto + 1), "0.4");
    EXPECT_EQ(shownRows(vro, {P::Bruto, P::Bruto + 1}), QStringList{"123,456,789,012.3457|0.40"});
}

// An amount kept beyond a double's digits counts whole in its group's sum.
TEST_F(PPPTest, OldProgramsSumsBeyondADoublesDigitsAreExact)
{
    // Near 800000000000000 neighbouring doubles are 0.125 apart, so .05 cannot be held by one. The
    // value is therefore bound as Money, and .05 + .03 has to arrive as .08.
    for (const char* b : {"800000000000000.05", "0.03"})
        db().execute("INSERT INTO ostalestariprogram (ime, prezime, pime, matbroj, B) VALUES ('Ana', 'P', 'P', '111', ?)",
                     {QVariant::fromValue(readMoney(QString::fromLatin1(b)))});
    TextListModel vro(P::columns());
    P::addOldProgram(db(), vro);
    ASSERT_EQ(vro.rowCount(), 1);
    EXPECT_EQ(vro.cell(0, P::Bruto), "800000000000000.08");
}

TEST_F(PPPTest, CountsDistinctIdentityNumbersOverBothLists)
{
    TextListModel ro(P::columns());
    TextListModel vro(P::columns());
    // Numbers are compared without their outer blanks, so "1" and " 1 " are one recipient, also
    // across the two lists. The blank ones together count once, which makes three: "1", "2" and
    // blank. Two empty lists give 0, not 1.
    for (const char* jmbg : {"1", " 1 ", ""})
        P::appendNumbered(ro, {{"", "x", jmbg}});
    for (const char* jmbg : {"1", "2", " "})
        P::appendNumbered(vro, {{"", "x", jmbg}});
    EXPECT_EQ(ro.cell(2, P::RedBr), "3");
    EXPECT_EQ(P::IzbrojPrimaoce(ro, vro), 3);
    EXPECT_EQ(P::IzbrojPrimaoce(TextListModel(P::columns()), TextListModel(P::columns())), 0);
}

TEST_F(PPPTest, AddsAnotherFirmsSumsToTheEmployedList)
{
    std::unique_ptr<Database> druga = otherFirm(7, "Druga firma");
    person(*druga, 1, "Drugi", "71");
    person(*druga, 2, "Van", "72", true);
    final_(*druga, 1, 6, 2014, 15000, 1200, 5000, 1, 2, 3);
    final_(*druga, 2, 6, 2014, 9000, 1000);
    // The sums must still be made when this table does not exist in the other firm's database.
    druga->execute("DROP TABLE invalidi_obracuni");  // an older database
    // Releases the other firm's database before the window opens the same file by its firm number.
    druga.reset();
    person(db(), 1, "Nas", "11");
    final_(db(), 1, 6, 2014, 500);
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    // Replies are used up in order. The first is not a whole number, so three dialogs appear: the
    // question, the complaint, and the question again with 7.4 as its start text.
    ui.answer(Money::fromDouble(7.4));  // no firm number: asked again
    ui.answer(Money(7));
    w->cmdIzDruge->click();
    ASSERT_EQ(ui.shown().size(), 3u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite broj druge baze!");
    EXPECT_EQ(ui.shown()[1].text, "U polju \"Unesite broj druge baze\" mora biti ceo broj!");
    EXPECT_EQ(ui.shown()[2].preset, "7.4");
    const TextListModel& ro = w->modelRO();
    ASSERT_EQ(ro.rowCount(), 3);
    EXPECT_EQ(ro.texts(1), (QStringList{"2", "Drugi Ime1", "71", "15000", "10000", "1200", "1", "2", "3", "", "Ime1",
                                        "Drugi"}));
    // The second person is flagged as outside employment but still lands in listRO, as everyone
    // from another firm does here. With no relief, gross less relief would be 9000; the expected
    // 8333 instead matches the tax of 1000 divided by 0.12. For the first person both ways give
    // 10000, so only this row tells them apart.
    EXPECT_EQ(ro.cell(2, P::RedBr), "3");
    EXPECT_EQ(ro.cell(2, P::Oporezivo), "8333");
    EXPECT_EQ(w->modelVRO().rowCount(), 0);
    EXPECT_EQ(w->lblBroj->text(), "3");

    // A firm without a folder, and one the operator may not open.
    ui.answer(Money(9));
    w->cmdIzDruge->click();
    programState().gPristup = 1;
    ui.answer(Money(7));
    w->cmdIzDruge->click();
    ASSERT_EQ(ui.shown().size(), 7u);
    for (int i : {4, 6}) {
        EXPECT_EQ(ui.shown()[i].text, "Greska kod otvaranja druge baze!");
        EXPECT_EQ(ui.shown()[i].icon, MessageIcon::Error);
        EXPECT_EQ(ui.shown()[i].title, "Dralen");
    }
    EXPECT_EQ(ro.rowCount(), 3);
    EXPECT_FALSE(QFile::exists(path("root/G2015/f9/plate.mdb")));
}

TEST_F(PPPTest, TheOwnFirmsNumberListsItsEmployeesAgainAsEmployed)
{
    std::unique_ptr<Database> ista = otherFirm(3, "Prva firma");
    person(*ista, 1, "Radi", "1");
    person(*ista, 2, "Otisao", "2", true);
    final_(*ista, 1, 1, 2014, 100);
    final_(*ista, 2, 1, 2014, 200);
    ista.reset();
    // Makes firm 3's file the current payroll database too, so the firm being added is the one
    // already shown. The earlier handle is released first.
    programState().gBazaPlate = Database::open(path("root/G2015/f3/plate.mdb"));
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    EXPECT_EQ(w->lblBroj->text(), "2");
    // Called directly, which skips the question for the firm number. Both workers are appended to
    // listRO, giving 1, 1, 2, while listVRO keeps its own row for 2. The count stays at 2 because
    // it goes by distinct identity numbers.
    w->SaberiIzDrugeBaze(3);
    EXPECT_EQ(P::IzbrojPrimaoce(w->modelRO(), w->modelVRO()), 2);
    EXPECT_EQ((OverviewTest::column(w->modelRO(), P::Jmbg)), (QStringList{"1", "1", "2"}));
    EXPECT_EQ(w->modelVRO().rowCount(), 1);
    EXPECT_EQ(w->lblBroj->text(), "2");
}

namespace {

// Finds the nth exact match on a page, counting matches from 0 and pages from 1. The decrement
// stands last in the condition, so it runs only for items that match in kind, page and text. The
// result points into the recorder's own items, so use it before the record is cleared.
const Item* textAt(const RecordingPrinterBackend& r, const QString& text, int page, int nth = 0)
{
    for (const Item& i : r.items()) {
        if (i.kind == Kind::Text && i.page == page && i.text == text && nth-- == 0)
            return &i;
    }
    return nullptr;
}

}  // namespace

TEST_F(PPPTest, PrintsThePayerPageAndSevenRecipientsAPage)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    // Puts a recording backend in the printer's place for this scope. Set it up before the print
    // command, or there is nothing to inspect.
    ScopedRecordingPrinter recorded;
    currentPrinter().setOrientation(PrinterOrientation::Portrait);  // left by an earlier printout
    w->cmdObracun->click();
    ASSERT_EQ(recorded->documentsEnded(), 1);
    EXPECT_EQ(recorded->titles()[0], "Obrazac PPP za 2014. godinu");
    // Empty lists still print a page for each section: the payer's page and one each for sections
    // II, III and IV.
    ASSERT_EQ(recorded->pages().size(), 4u);
    EXPECT_EQ(recorded->pages()[0].setup.orientation, PrinterOrientation::Landscape);
    const Item* jmbg = textAt(recorded.record(), "0101990710123", 1);
    ASSERT_TRUE(jmbg);
    EXPECT_TRUE(jmbg->font.bold);
    // Right-aligned text is checked by its right edge, start plus printed width, since the start
    // itself moves with the length of the text. The tolerance absorbs floating-point error in the
    // measured width.
    EXPECT_NEAR(jmbg->x + printedWidth(*jmbg), 263, 1e-3);
    EXPECT_DOUBLE_EQ(jmbg->y, 70);
    EXPECT_TRUE(textAt(recorded.record(), "101234567", 1));
    EXPECT_TRUE(textAt(recorded.record(), "ZA 2014 GODINU", 1));
    EXPECT_TRUE(textAt(recorded.record(), "Beograd 14.03.2015", 1));
    int debele = 0;
    for (const Item& i : recorded->items())
        debele += i.kind == Kind::Line && i.drawWidth == 7;
    EXPECT_EQ(debele, 5);
    EXPECT_TRUE(textAt(recorded.record(), "IV. PODACI O PRIMAOCIMA PRIHODA - PRAVNIM LICIMA", 4));

    // Eight recipients are one more than a page holds, so section II takes pages 2 and 3 and the
    // total grows from 4 to 5. The taxable amounts are 100 times the row's number, which makes the
    // eighth row's 800 unique on its page.
    for (int i = 1; i <= 8; ++i)
        P::appendNumbered(w->modelRO(), {{"", "Radnik " + QString::number(i), "J" + QString::number(i), "1",
                                          QString::number(i * 100), "5", "6", "7", "8", "Adresa"}});
    P::appendNumbered(w->modelVRO(), {{"", "Van", "V1", "1", "2", "3", "4", "5", "6"}});
    // Drops the first printout, so the page count and the searches below see only the second.
    recorded.record().clear();
    w->cmdObracun->click();
    ASSERT_EQ(recorded->pages().size(), 5u);
    // The eighth row also carries "8" in its Nez cell, so this relies on the order number being
    // drawn before it. Being the first row on page 3, its number sits at 48 and its name at 42.
    const Item* osmi = textAt(recorded.record(), "8", 3);
    ASSERT_TRUE(osmi);
    EXPECT_NEAR(osmi->x + printedWidth(*osmi) / 2, 25, 1e-3);
    EXPECT_DOUBLE_EQ(osmi->y, 48);
    const Item* ime = textAt(recorded.record(), "Radnik 8", 3);
    ASSERT_TRUE(ime);
    EXPECT_TRUE(ime->font.bold);
    EXPECT_DOUBLE_EQ(ime->x, 32);
    EXPECT_DOUBLE_EQ(ime->y, 42);
    const Item* oporezivo = textAt(recorded.record(), "800", 3);
    ASSERT_TRUE(oporezivo);
    EXPECT_NEAR(oporezivo->x + printedWidth(*oporezivo), 135, 1e-3);
    EXPECT_DOUBLE_EQ(oporezivo->y, 50);
    const Item* sedmi = textAt(recorded.record(), "Radnik 7", 2);
    ASSERT_TRUE(sedmi);
    // Rows start at 40 and are 20 high, and the name is 2 below the row's top. The seventh row has
    // six above it: 40 + 120 + 2 = 162.
    EXPECT_DOUBLE_EQ(sedmi->y, 40 + 20 * 6 + 2);
    // Section III on a page of its own, numbered from 1.
    EXPECT_TRUE(textAt(recorded.record(), "III. PODACI O PRIMAOCIMA PRIHODA VAN RADNOG ODNOSA - FIZI^KIM LICIMA", 4));
    const Item* prvi = textAt(recorded.record(), "1", 4, 1);  // after the column number
    ASSERT_TRUE(prvi);
    EXPECT_DOUBLE_EQ(prvi->y, 48);
}

TEST_F(PPPTest, WritesBothFilingFilesWholeOrNotAtAll)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->txtGodina->setText("2023");
    // The name is given twice, joined in the second cell and split in the last two. The expected
    // record uses the split cells and leaves out the gross of 700, so changing only the joined
    // name has no effect on the file.
    P::appendNumbered(w->modelRO(), {{"", "Petrović Marko", "0101990710011", "700", "600", "72", "1", "2", "3", "A",
                                     "Marko", "Petrovi}"}});
    // The semicolon separates fields in the file, so "3;4" has to come out as "3 4", or the record
    // would gain a field.
    P::appendNumbered(w->modelRO(), {{"", "B", "0202", "300", "300", "3;4", "0", "0", "0", "", "B", "C"}});
    // The reply is trimmed and put in capitals: " f " leads to drive F.
    ui.answer(QString(" f "));
    w->cmdSnimi->click();
    ASSERT_EQ(ui.shown().size(), 2u);
    EXPECT_EQ(ui.shown()[0].text, "Unesite slovo diska!");
    EXPECT_EQ(ui.shown()[0].preset, "F");
    EXPECT_EQ(ui.shown()[1].text, "Gotovo\nFolder: " + path("drives/F") + "\nFajlovi: ppp_deo2.txt, ppp_deo3.txt");
    EXPECT_EQ(ui.shown()[1].title, QCoreApplication::applicationName());
    EXPECT_EQ(ui.shown()[1].icon, MessageIcon::None);
    const QString f = *driveFolder("F");
    // The header closes with the number of recipients and their taxable sum, 600 + 300 = 900. A
    // list without recipients still produces its file, holding the header alone with 0 and 0.
    // Lines end in CR LF.
    EXPECT_EQ(read(f + "ppp_deo2.txt"), "101234567;0101990710123;07654321;2023;2;900\r\n"
                                        "0101990710011;Marko;Petrovi};600;72;1;2;3\r\n"
                                        "0202;B;C;300;3 4;0;0;0\r\n");
    EXPECT_EQ(read(f + "ppp_deo3.txt"), "101234567;0101990710123;07654321;2023;0;0\r\n");

    // A sum with decimals; then answers that name no drive, and a failed placing.
    w->modelVRO().appendRow({{"1", "x", "1", "0", "1234.5"}});
    w->modelVRO().appendRow({{"2", "y", "2", "0", "300"}});
    ui.clear();
    ui.answer(QString("7"));
    w->cmdSnimi->click();
    // No reply is queued for this click, so the question counts as closed. That also ends in the
    // error message.
    w->cmdSnimi->click();  // closed
    // Refuses the placing at index 1, so the run fails after its files have been prepared. The
    // hook is static and outlives the window; it must be reset to nullptr or later writes would
    // fail as well.
    FileSet::setPlacingHook([](std::size_t index) { return index != 1; });
    ui.answer(QString("F"));
    w->cmdSnimi->click();
    FileSet::setPlacingHook(nullptr);
    ASSERT_EQ(ui.shown().size(), 6u);
    for (int i : {1, 3, 5})
        EXPECT_TRUE(ui.shown()[i].text.startsWith("Greska!")) << i;
    // The earlier file must still be there unchanged, and two files in the folder mean that the
    // failed run left no temporary ones behind.
    EXPECT_EQ(read(f + "ppp_deo3.txt"), "101234567;0101990710123;07654321;2023;0;0\r\n");
    EXPECT_EQ(QDir(f).entryList(QDir::Files).size(), 2);

    ui.clear();
    ui.answer(QString("f"));
    w->cmdSnimi->click();
    EXPECT_TRUE(read(f + "ppp_deo3.txt").startsWith("101234567;0101990710123;07654321;2023;2;1534.5\r\n"));
}

TEST_F(PPPTest, FilingRecordsKeepTheirFieldsWhateverTheNameHolds)
{
    TextListModel ro(P::columns());
    // One record for each awkward surname, with the surname both in the joined name and in its own
    // cell.
    for (const HostileName& name : hostileNames())
        P::appendNumbered(ro, {{"", name.text + " I", "0101990710011", "700", "600", "72", "1", "2", "3", "", "I",
                                name.text}});
    P::Form form;
    form.godina = "2023";
    form.ro = &ro;
    const QString folder = path("F/");
    // The folder is created here because this test calls the writer directly, without the drive
    // question.
    ASSERT_TRUE(QDir().mkpath(folder));
    QString error;
    ASSERT_TRUE(P::writeFilingFiles(folder, form, &error)) << error.toStdString();
    // A record has eight fields with the surname at index 2, and one header line comes before the
    // records. Keep these numbers in step with the file's layout.
    expectHostileNameRecords(read(folder + "ppp_deo2.txt"), 1, 8, 2);
}

TEST_F(PPPTest, RunsFromTheMenuToTheFormAndTheFiles)
{
    person(db(), 1, "Petrovi}", "0101990710011", false, "Ulica 5");
    person(db(), 2, "Jovanovi}", "0202990710022", true);
    // Twelve months plus the compensation below: gross 12000 + 500 = 12500, taxable 12500 - 100 =
    // 12400, tax 1200 + 50 = 1250, Pio 1680 + 70 = 1750, Zdr 600 + 25 = 625. Nez is 90 + 3.75 =
    // 93.75 and is rounded to 94.
    for (int mesec = 1; mesec <= 12; ++mesec)
        final_(db(), 1, mesec, 2014, 1000, 100, 0, 140, 50, 7.5);
    db().execute("INSERT INTO bolovanja_obracuni (porodiljsko, ID_RADNIK, mesec, godina, BRUTO, porez_na_zaradu, "
                 "Doprinosi_PIO, Doprinosi_zo, doprinosi_nezaposlenost, Oslobodjenje) "
                 "VALUES (0, 1, 6, 2014, 500, 50, 70, 25, 3.75, 100)");
    otherIncome(db(), 2, "2014-07-15", 2500, 250);
    // The menu actions have to be registered before runAction can find mnuPPP; the window is then
    // looked up in the registry instead of being opened by the test.
    registerMenuDispatch();
    ASSERT_TRUE(WindowRegistry::runAction("mnuPPP"));
    auto* w = WindowRegistry::find<frmPPP>();
    ASSERT_TRUE(w);
    choose(w);
    w->cmdPokazi->click();
    EXPECT_EQ(w->modelRO().texts(0), (QStringList{"1", "Petrovi} Ime1", "0101990710011", "12500", "12400", "1250",
                                                  "1750", "625", "94", "Ulica 5", "Ime1", "Petrovi}"}));
    EXPECT_EQ(w->modelVRO().texts(0), (QStringList{"1", "Jovanovi} Ime2", "0202990710022", "2500", "2500", "250",
                                                   "0", "0", "0", "", "Ime2", "Jovanovi}"}));
    // The lists show each amount in the one form; the form and the files take their plain text.
    using namespace P;
    EXPECT_EQ(shownRows(w->modelRO(), {Bruto, Oporezivo, Porez, Pio, Zdr, Nez}),
              QStringList{"12,500.00|12,400.00|1,250.00|1,750.00|625.00|94.00"});
    EXPECT_EQ(shownRows(w->modelVRO(), {Bruto, Oporezivo, Porez, Pio, Zdr, Nez}),
              QStringList{"2,500.00|2,500.00|250.00|0.00|0.00|0.00"});
    EXPECT_EQ(w->lblBroj->text(), "2");
    ScopedRecordingPrinter recorded;
    w->cmdObracun->click();
    ASSERT_EQ(recorded->documentsEnded(), 1);
    EXPECT_EQ(recorded->pages().size(), 4u);
    // Names are handed to the printer in their stored spelling, with the } unchanged, and the
    // files below carry the same spelling.
    EXPECT_TRUE(textAt(recorded.record(), "Petrovi} Ime1", 2));
    EXPECT_TRUE(textAt(recorded.record(), "Jovanovi} Ime2", 3));
    ui.answer(QString("F"));
    w->cmdSnimi->click();
    EXPECT_TRUE(ui.texts().last().startsWith("Gotovo\nFolder: "));
    const QString f = *driveFolder("F");
    EXPECT_EQ(read(f + "ppp_deo2.txt"), "101234567;0101990710123;07654321;2014;1;12400\r\n"
                                        "0101990710011;Ime1;Petrovi};12400;1250;1750;625;94\r\n");
    EXPECT_EQ(read(f + "ppp_deo3.txt"), "101234567;0101990710123;07654321;2014;1;2500\r\n"
                                        "0202990710022;Ime2;Jovanovi};2500;250;0;0;0\r\n");
}


// The keys of the lists and the boxes.
class PPPKeysTest : public PPPTest {
protected:

    static void rows(TextListModel& list, int n, const QString& prefix)
    {
        for (int i = 0; i < n; ++i) {
            const QString t = prefix + QString::number(i + 1);
            // Every text is derived from the prefix and the row's number, so no two rows of a list
            // are alike and a moved or removed row can be recognised by its contents.
            P::appendNumbered(list, {{"", t, t, "1", "2", "3", "4", "5", "6", t + " adresa", t + " ime",
                                      t + " prezime"}});
        }
    }

    // The eight answers of Ctrl+Enter.
    void answerRecipient(const QString& ime, const QString& jmbg)
    {
        ui.answer(ime);
        ui.answer(jmbg);
        for (double v : {1000.0, 800.5, 96.0, 140.0, 51.5, 7.5})
            ui.answer(Money::fromDouble(v));
    }

    static QStringList numbers(const TextListModel& list) { return OverviewTest::column(list, P::RedBr); }
};

TEST_F(PPPKeysTest, CtrlEnterAsksEightQuestionsAndAppendsTheTypedRow)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    // Plants a value the rows could not produce, so a recount after typing would show. It must
    // still be 7 at the end.
    ReturnWidgets::setStoredText(w->lblBroj, "7");
    answerRecipient("Petrovi} Novak", "0303");
    QTest::keyClick(w->listRO, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(ui.shown().size(), 8u);
    const QStringList prompts{"Unesite ime zaposlenog!", "Unesite JMBG zaposlenog!", "Unesite bruto",
                              "Unesite oporezivi iznos", "Unesite porez", "Unesite PIO", "Unesite ZO", "Unesite NEZ"};
    EXPECT_EQ(ui.texts(), prompts);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ui.shown()[i].kind, i < 2 ? ScriptedMessageService::Shown::Text : ScriptedMessageService::Shown::Number);
        EXPECT_FALSE(ui.shown()[i].preset);  // each dialog's own start text
    }
    ASSERT_EQ(w->modelRO().rowCount(), 1);
    // Typed amounts are kept as entered, 800.5 and 51.5 included, unlike the firm's sums, which
    // are rounded to whole numbers.
    EXPECT_EQ(w->modelRO().texts(0), (QStringList{"1", "Petrovi} Novak", "0303", "1000", "800.5", "96", "140", "51.5",
                                                  "7.5", "", "", ""}));
    EXPECT_EQ(shownRows(w->modelRO(), {P::Bruto, P::Oporezivo, P::Nez}), QStringList{"1,000.00|800.50|7.50"});
    EXPECT_EQ(w->lblBroj->text(), "7");

    // Ctrl with the keypad's Enter in listVRO, numbered after that list's rows.
    rows(w->modelRO(), 4, "R");
    rows(w->modelVRO(), 2, "V");
    answerRecipient("A", "1");
    QTest::keyClick(w->listVRO, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    answerRecipient("B", "2");
    QTest::keyClick(w->listVRO, Qt::Key_Return, Qt::ControlModifier);
    // Two sample rows and two typed ones give 1 to 4, while the five rows of listRO play no part
    // in the numbering.
    EXPECT_EQ(numbers(w->modelVRO()), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(w->modelRO().rowCount(), 5);
    EXPECT_TRUE(ui.allAnswersUsed());
    EXPECT_EQ(w->lblBroj->text(), "7");
}

TEST_F(PPPKeysTest, AClosedDialogAddsNoRow)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    // Closes each of the eight questions in turn, after answering those before it. With closed at
    // 3, three replies are used, the fourth question is closed and no further one may follow, so
    // four dialogs are shown and the list stays empty.
    for (int closed = 0; closed < 8; ++closed) {
        ui.clear();
        for (int i = 0; i < closed; ++i)
            ui.answer(i < 2 ? ScriptedMessageService::Answer(QString("x")) : ScriptedMessageService::Answer(Money(1)));
        ui.answer(std::monostate());
        QTest::keyClick(w->listRO, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(int(ui.shown().size()), closed + 1);
        EXPECT_EQ(w->modelRO().rowCount(), 0) << closed;
    }
}

TEST_F(PPPKeysTest, CtrlRMovesAndCtrlDeleteRemovesTheSelectedRow)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    ReturnWidgets::setStoredText(w->lblBroj, "5");
    rows(w->modelRO(), 3, "R");
    rows(w->modelVRO(), 2, "V");
    const QStringList moved = w->modelVRO().texts(1);
    w->listVRO->selectRow(1);
    QTest::keyClick(w->listRO, Qt::Key_R, Qt::ControlModifier);  // not in listRO
    EXPECT_EQ(w->modelRO().rowCount(), 3);
    QTest::keyClick(w->listVRO, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(w->modelRO().rowCount(), 4);
    // A moved row keeps its contents apart from the order number, which becomes the next one in
    // the target list: 4 after three rows.
    QStringList expected = moved;
    expected[0] = "4";
    EXPECT_EQ(w->modelRO().texts(3), expected);
    EXPECT_EQ(w->modelVRO().rowCount(), 1);

    w->listRO->selectRow(1);
    QTest::keyClick(w->listRO, Qt::Key_Delete, Qt::ControlModifier);
    // Removal leaves a gap, 1, 3, 4, because the remaining rows keep their numbers.
    EXPECT_EQ(numbers(w->modelRO()), (QStringList{"1", "3", "4"}));
    EXPECT_TRUE(ui.shown().empty());
    // A row may be highlighted after the move above, so the selection is cleared to reach the case
    // of nothing selected. Two commands here and one on the empty list account for the three
    // messages.
    w->listVRO->clearSelection();
    QTest::keyClick(w->listVRO, Qt::Key_Delete, Qt::ControlModifier);  // nothing selected: told so
    QTest::keyClick(w->listVRO, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(w->modelVRO().rowCount(), 1);
    w->listVRO->selectRow(0);
    QTest::keyClick(w->listVRO, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(w->modelVRO().rowCount(), 0);
    QTest::keyClick(w->listVRO, Qt::Key_R, Qt::ControlModifier);  // empty list
    EXPECT_EQ(w->modelRO().rowCount(), 3);
    EXPECT_EQ(ui.texts(), QStringList(3, QStringLiteral("Niste izabrali red na listi!")));
    EXPECT_EQ(w->lblBroj->text(), "5");
}

// The row the user sees highlighted after a move or a removal is the row the
// next command acts on.
TEST_F(PPPKeysTest, TheNextCommandActsOnTheRowShownHighlighted)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    rows(w->modelRO(), 2, "R");
    rows(w->modelVRO(), 4, "V");
    // The list must be on the visible tab and laid out before the clicks, because visualRect
    // supplies the point the mouse is sent to.
    w->tabZ->setCurrentWidget(w->listVRO);
    QApplication::processEvents();
    auto click = [](QTableView* list, int row) {
        list->setFocus();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
    };
    // Reads the highlight from the view itself and not from the model, so the two can be compared;
    // -1 stands for no row.
    auto highlighted = [](const QTableView* list) {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    };
    click(w->listVRO, 1);
    QTest::keyClick(w->listVRO, Qt::Key_R, Qt::ControlModifier);
    ASSERT_EQ(w->modelVRO().rowCount(), 3);
    // Whether a row is highlighted after the move is left open, and the test accepts both. What it
    // demands is that the view and the model agree.
    const int shown = highlighted(w->listVRO);
    EXPECT_EQ(w->modelVRO().selectedRow(), shown);
    // Falls back to row 0 only to have a valid index; the text is compared only when a row was
    // highlighted.
    const QStringList before = w->modelVRO().texts(shown < 0 ? 0 : shown);
    QTest::keyClick(w->listVRO, Qt::Key_Delete, Qt::ControlModifier);
    if (shown >= 0) {
        EXPECT_TRUE(ui.shown().empty()) << qPrintable(ui.texts().join('|'));
        EXPECT_EQ(w->modelVRO().rowCount(), 2);
        for (int r = 0; r < w->modelVRO().rowCount(); ++r)
            EXPECT_NE(w->modelVRO().texts(r), before);
    }
    EXPECT_EQ(w->modelVRO().selectedRow(), highlighted(w->listVRO));
}

TEST_F(PPPKeysTest, OtherKeyCombinationsChangeNothing)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    rows(w->modelRO(), 2, "R");
    rows(w->modelVRO(), 2, "V");
    // Rows are selected in both lists so that a combination wrongly taken for a command would move
    // or remove something, or open a question, and be noticed.
    w->listRO->selectRow(0);
    w->listVRO->selectRow(0);
    for (QTableView* list : {w->listRO, w->listVRO}) {
        QTest::keyClick(list, Qt::Key_Delete, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(list, Qt::Key_Delete);
        QTest::keyClick(list, Qt::Key_Return);
        QTest::keyClick(list, Qt::Key_Return, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(list, Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
    }
    EXPECT_TRUE(ui.shown().empty());
    EXPECT_EQ(w->modelRO().rowCount(), 2);
    EXPECT_EQ(w->modelVRO().rowCount(), 2);
}

TEST_F(PPPKeysTest, TypedRowsOutsideEmploymentStayThroughAnotherShowing)
{
    employee(db(), 1, "Van", "Radnog", "111");
    // Sets the flag on every worker in the table, which here is just the one.
    db().execute("UPDATE radnici SET nije_u_ro = 1");
    db().execute("INSERT INTO obracuni (ID_RADNIK, MEsec, GODINA, BRUTO) VALUES (1, 2, 2014, 100)");
    frmPPP* w = open();
    ASSERT_TRUE(w);
    w->cmdPokazi->click();
    answerRecipient("Typed", "222");
    QTest::keyClick(w->listVRO, Qt::Key_Return, Qt::ControlModifier);
    w->cmdPokazi->click();
    EXPECT_EQ(OverviewTest::column(w->modelVRO(), P::Jmbg), (QStringList{"222", "111"}));
    // The first showing lists 111 as number 1 and the typed row gets 2. The second showing takes
    // 111 out, keeps the typed row with its 2, and appends 111 again as the second row, so both
    // read 2. Kept rows are not renumbered.
    EXPECT_EQ(numbers(w->modelVRO()), (QStringList{"2", "2"}));
}

TEST_F(PPPKeysTest, ElevenBoxesSelectTheirTextOnFocus)
{
    frmPPP* w = open();
    ASSERT_TRUE(w);
    const QList<QLineEdit*> selecting{w->txtOJ,     w->txtGodina, w->txtPIB, w->txtNaziv,  w->txtMaticni, w->txtGrad,
                                      w->txtJMBG,   w->txtIme,    w->txtAdresa, w->txtPopunio, w->txtMesto};
    for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
        // The search also returns line edits nested inside other widgets, such as a date box's
        // editor; only the form's own txt boxes are meant.
        if (box->objectName().isEmpty() || !box->objectName().startsWith("txt"))
            continue;
        box->setText("tekst");
        box->deselect();
        // The event is sent straight to the box, so the test does not depend on the window being
        // active. Pending events are processed before the check, in case the selection is made a
        // step later.
        QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QCoreApplication::processEvents();
        EXPECT_EQ(box->selectedText(), selecting.contains(box) ? "tekst" : "") << box->objectName().toStdString();
    }
}
