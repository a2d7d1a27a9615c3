// The recapitulation windows as their openers use them: opened through the
// source interface, their orders and their printout.
#include "payments/frmRekapitulacijaUplatnihOstale.h"
#include "payments/frmRekapitulacijaUplatnihRacuna.h"
#include "payments/paymentwindows.h"
#include "recapfixture.h"
#include "shownrows.h"
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>

namespace {

using Item = RecordingPrinterBackend::Item;
using Kind = RecordingPrinterBackend::Kind;

// Every test starts with a regular run list as the opener and with payer accounts in place.
// Windows are examined from zero timers: the timer is queued first, the call that opens the modal
// window then blocks, and the timer fires inside the window's own event loop.
class RecapWindowTest : public RecapTest {
protected:
    void SetUp() override
    {
        RecapTest::SetUp();
        registerPaymentWindows();
        opener.list = regularList("0 - Kona~na");
        // A global pointer into this fixture. The framework builds a new fixture for each test, so
        // it has to be set again each time.
        programState().gPozivalacRekapitulacije = &opener;
        // Two different payer accounts, so that a test can tell which one a kind of run list took:
        // the first for regular salaries, the second for maternity.
        db().execute(QStringLiteral("INSERT INTO parametri2 (racun_za_isplatu, racun_za_isplatu_porodiljsko, opstina) "
                                    "VALUES ('160-1-73', '160-5-61', 'Beograd')"));
    }
    // Runs `check` on the modal window while it is shown, then closes it.
    template <class Check>
    bool whileShown(Check check)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<RecapWindow*>(QApplication::activeModalWidget())) {
                seen = true;
                check(*w);
                w->reject();
            }
        });
        return seen;
    }
    // Counts the printed order copies made out to `payee`. Only text in the payee's column, x = 86
    // + 19, is counted, so the same name printed elsewhere on the form does not raise the number.
    static int ordersOf(const RecordingPrinterBackend& r, const QString& payee)
    {
        int n = 0;
        for (const Item& item : r.items())
            n += item.kind == Kind::Text && item.text == payee && item.x == 86 + 19;
        return n;
    }
    FakeRunList opener;
};

TEST_F(RecapWindowTest, RegularRunListOpensItWithTheTypedReference)
{
    fillMonth();
    // Queued before the opening, because the prompt for the reference comes up within the call.
    ui.answer(QStringLiteral("REF-7"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRekapitulacijaUplatnihRacuna*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        // An ASSERT inside a lambda leaves only the lambda, so the outer check of this flag is
        // what proves that the window was really reached.
        seen = true;
        EXPECT_EQ(w->lblBOP->text(), QStringLiteral("REF-7"));
        EXPECT_EQ(w->lblVrsta->text(), QStringLiteral("0 - REDOVNE ZARADE"));
        EXPECT_EQ(w->lblTekuci->text(), QStringLiteral("160-1-73"));
        EXPECT_EQ(w->lblMesec->text(), QStringLiteral("3 - Mart"));
        EXPECT_EQ(w->lblISplata->text(), QStringLiteral("0 - Kona\u010Dna"));
        EXPECT_EQ(w->model().rowCount(), 26);
        EXPECT_EQ(w->model().cell(22, RecapRow::Poziv), QStringLiteral("REF-7"));
        // 100 + 140 + 51.5 + 7.5 + 110 + 51.5, the contributions of both sides from the opener's
        // totals.
        EXPECT_EQ(w->txtPorezi->text(), QStringLiteral("460.50"));
        EXPECT_FALSE(w->listI->isColumnHidden(RecapRow::Poziv));
        EXPECT_TRUE(w->listI->isColumnHidden(RecapRow::Svrha));
        // Ends the modal loop; until then the opening call below does not return.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    showPaymentRecapitulation(&opener);
    EXPECT_TRUE(seen);
    EXPECT_EQ(ui.shown().front().text, QStringLiteral("Unesite poziv na broj"));
    EXPECT_EQ(programState().gPozivNaBroj, QStringLiteral("REF-7"));

    // A closed reference dialog keeps the reference typed last.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // No answer is queued this time, and the timer closes the modal widget that is active, so the
    // call can return.
    showPaymentRecapitulation(&opener);
    EXPECT_EQ(programState().gPozivNaBroj, QStringLiteral("REF-7"));

    // The compensation lists are not asked.
    opener.kind = PaymentRecapSource::Kind::Maternity;
    // Forgets the earlier prompts, so that the empty list checked at the end speaks of this
    // opening alone.
    ui.clear();
    QTimer::singleShot(0, [] {
        auto* w = qobject_cast<frmRekapitulacijaUplatnihRacuna*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        EXPECT_EQ(w->lblVrsta->text(), QStringLiteral("2 - PORODILJSKO BOLOVANJE"));
        EXPECT_EQ(w->lblTekuci->text(), QStringLiteral("160-5-61"));
        w->reject();
    });
    showPaymentRecapitulation(&opener);
    EXPECT_TRUE(ui.shown().empty());
}

TEST_F(RecapWindowTest, AnOpenerThatOffersNothingIsAFailure)
{
    // A plain widget that does not implement the source interface. The window looks for its opener
    // while it is being constructed, so the message is there and the model is empty without the
    // window ever being shown.
    QWidget stranger;
    programState().gPozivalacRekapitulacije = &stranger;
    frmRekapitulacijaUplatnihRacuna w;
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Greska!!!")});
    EXPECT_EQ(w.model().rowCount(), 0);
}

TEST_F(RecapWindowTest, OrdersOnlyForPayableRowsAboveZero)
{
    fillMonth();
    frmRekapitulacijaUplatnihRacuna w;
    // Has to exist before the click: it records what is printed during its lifetime, and `r`
    // refers into it.
    ScopedRecordingPrinter printed;
    w.cmdNAlog->click();
    const auto& r = printed.record();
    EXPECT_EQ(r.documentsEnded(), 1);
    // Seven creditor rows and two bank rows; row 8 ("abc", no amount) and KREDITI get none.
    EXPECT_EQ(r.pages().size(), 9u);
    EXPECT_EQ(ordersOf(r, QStringLiteral("Banka A")), 1);
    EXPECT_EQ(ordersOf(r, QStringLiteral("Dodatni doprinosi na teret poslodavca")), 0);
    EXPECT_EQ(ordersOf(r, QStringLiteral("KREDITI")), 0);
    // The row's number is printed on its order, in small type.
    const Item* number = findText(r, QStringLiteral("17"));
    ASSERT_TRUE(number);
    EXPECT_DOUBLE_EQ(number->font.size, 7);
    EXPECT_TRUE(findText(r, QStringLiteral("Beograd 14.03.2015")));
    // The payer account 160-1-73 in its full 18 digits: the bank's 3, the middle part padded with
    // zeros to 13, and the 2 check digits.
    EXPECT_TRUE(findText(r, QStringLiteral("160000000000000173")));
    EXPECT_TRUE(findText(r, QStringLiteral("Dralen d.o.o.")));
}

TEST_F(RecapWindowTest, OneOrderPrintsTwoCopiesOfTheChosenRow)
{
    fillMonth();
    frmRekapitulacijaUplatnihRacuna w;
    // The bank's row is looked up by name, because its position depends on how many creditor rows
    // come before it.
    const auto rows = w.model().rows();
    int bank = -1;
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[std::size_t(i)].cells[RecapRow::Vrsta] == QStringLiteral("Banka B"))
            bank = i;
    ASSERT_GE(bank, 0);
    {
        // A recorder of its own for the two presses that must print nothing; the one below then
        // starts empty and holds just the real order.
        ScopedRecordingPrinter printed;
        w.cmdJedanNalog->click();  // nothing chosen
        w.listI->setCurrentIndex(w.model().index(0, 0));
        w.cmdJedanNalog->click();  // a summary row
        EXPECT_TRUE(printed->items().empty());
    }
    w.listI->setCurrentIndex(w.model().index(bank, 0));
    ScopedRecordingPrinter printed;
    w.cmdJedanNalog->click();
    EXPECT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->pages().size(), 2u);
    EXPECT_EQ(ordersOf(printed.record(), QStringLiteral("Banka B")), 2);
    // 80000 net less 1000 solidarity tax and the deductions of 70 and 500.
    EXPECT_TRUE(findText(printed.record(), QStringLiteral("= 78,430.00")));
}

TEST_F(RecapWindowTest, CreditModelTakesModelPoveriocWhenGiven)
{
    // Four rows alike except for what is tested: row 0 has a model of its own for the creditor,
    // row 1 has none, and rows 2 and 3 have amounts that must not be paid. All are marked as
    // payable, so only the amount can hold the last two back.
    QList<RecapRow> rows(4);
    for (RecapRow& r : rows) {
        r[RecapRow::RedBr] = "3";
        r[RecapRow::Vrsta] = "Ana";
        r[RecapRow::Iznos] = "10";
        r[RecapRow::StampaSe] = "1";
        r[RecapRow::Model] = "97";
    }
    rows[0][RecapRow::ModelPov] = "99";
    rows[2][RecapRow::Iznos] = "-5";  // no order for a payment below zero
    rows[3][RecapRow::Iznos] = "0";
    ScopedRecordingPrinter printed;
    // The result counts the orders made: rows 0 and 1 out of the four offered.
    EXPECT_EQ(printRecapOrders(recapPrintContext(), db(), rows, {0, 1, 2, 3}, 1, "160-1-73"), 2);
    QStringList models;
    // Each order prints two models in the same column, at 42 and 66 from the form's top at 55. The
    // upper one stays 97 in both orders; the lower one is 99 for row 0 and falls back to 97 for
    // row 1.
    for (const Item& item : printed->items())
        if (item.kind == Kind::Text && item.x == 86 + 112)
            models << QStringLiteral("%1@%2").arg(item.text).arg(item.y - 55);
    EXPECT_EQ(models, (QStringList{"97@42", "99@66", "97@42", "97@66"}));
}

TEST_F(RecapWindowTest, PrintoutOfSixtyRowsGoesOnToASecondPage)
{
    QList<RecapRow> rows;
    // Rows are 5 apart, starting at 73 on the first page and at 20 on the next. Row 41 lands at 73
    // + 40 * 5 = 273, the last on page 1, and row 42 opens page 2.
    for (int i = 1; i <= 60; ++i) {
        RecapRow r;
        r[RecapRow::RedBr] = QString::number(i);
        r[RecapRow::Vrsta] = QStringLiteral("Red %1").arg(i);
        r[RecapRow::Iznos] = i == 5 ? "0" : "1234.5";
        r[RecapRow::Linija] = "0";
        rows << r;
    }
    // Row 3 becomes a summary row: it keeps its name and amount and loses only its number.
    rows[2][RecapRow::RedBr] = "****";
    ScopedRecordingPrinter printed;
    printRecapitulation(recapPrintContext(), rows, {"Ispla}enih zarada za mesec: 3/2015", "0 - Kona~na", "REDOVNE ZARADE"},
                        Money(100), Money(60), Money(40));
    const auto& r = printed.record();
    ASSERT_EQ(r.pages().size(), 2u);
    EXPECT_EQ(r.pages()[0].setup.orientation, PrinterOrientation::Portrait);
    const Item* first = findText(r, "Red 1");
    const Item* last1 = findText(r, "Red 41");
    const Item* first2 = findText(r, "Red 42");
    ASSERT_TRUE(first && last1 && first2);
    EXPECT_EQ(std::make_tuple(first->page, first->y), std::make_tuple(1, 73.0));
    EXPECT_EQ(std::make_tuple(last1->page, last1->y), std::make_tuple(1, 273.0));
    EXPECT_EQ(std::make_tuple(first2->page, first2->y), std::make_tuple(2, 20.0));
    // Holds only because whole texts are compared; "13" and "3/2015" are on the printout as well.
    EXPECT_FALSE(findText(r, "3"));      // a summary row shows no number
    // Page 1 holds 41 rows, and row 5 with its zero amount is the one left blank.
    EXPECT_EQ(textsOnPage(r, 1, 1).count("1,234.50"), 40);  // row 5 shows no amount
    const Item* totals = findText(r, "UKUPNA OBAVEZA:");
    ASSERT_TRUE(totals);
    // Row 60 is the nineteenth on page 2, at 20 + 18 * 5 = 110, and the totals start 6 below it.
    EXPECT_EQ(std::make_tuple(totals->page, totals->y), std::make_tuple(2, 20.0 + 18 * 5 + 6));
    // The only rule among the rows: under the next-to-last row.
    int rules = 0;
    for (const Item& item : r.items())
        if (item.kind == Kind::Line && item.y > 68 && item.page == 2) {
            ++rules;
            // Row 59 stands at 20 + 17 * 5 = 105 and the rule is 4 below that, which sets the last
            // row apart as the sum.
            EXPECT_DOUBLE_EQ(item.y, 20 + 17 * 5 + 4);
        }
    EXPECT_EQ(rules, 1);
    const Item* sign = findText(r, "Obra~unao:");
    ASSERT_TRUE(sign);
    // The signatures have a fixed height near the foot of the page. The totals end far above it
    // here, so both fit on page 2.
    EXPECT_EQ(std::make_tuple(sign->page, sign->y), std::make_tuple(2, 260.0));
    EXPECT_TRUE(findText(r, "REDOVNE ZARADE"));
}

TEST_F(RecapWindowTest, SignaturesMoveToANewPageRatherThanOverprintTheTotals)
{
    // Forty rows still fit on the first page: the last stands at 73 + 39 * 5 = 268. That is
    // already below the signatures' place at 260, which forces the case under test.
    QList<RecapRow> rows(40);
    for (int i = 0; i < rows.size(); ++i)
        rows[i][RecapRow::Vrsta] = QStringLiteral("Red %1").arg(i + 1);
    ScopedRecordingPrinter printed;
    printRecapitulation(recapPrintContext(), rows, {"x"}, Money(1), Money(2), Money(3));
    const Item* totals = findText(printed.record(), "JAVNI PRIHODI:");
    const Item* sign = findText(printed.record(), "Direktor:");
    ASSERT_TRUE(totals && sign);
    EXPECT_EQ(totals->page, 1);
    // The third line of totals: 6 below the last row, then two steps of 5, which gives 284.
    EXPECT_DOUBLE_EQ(totals->y, 268 + 6 + 10);
    EXPECT_EQ(sign->page, 2);
}

// Adds what a recapitulation of other income needs: accounts for kinds 4 and 2, the calculations
// of order 12 and the totals its window would offer.
class OtherIncomeRecapTest : public RecapWindowTest {
protected:
    void SetUp() override
    {
        RecapWindowTest::SetUp();
        // Each account holds its own field name behind "u." or "g.", so an asserted value shows at
        // once which record and which field it was read from.
        fillTextRecord("uplatni_racuni_ostale", "u.", {{"id_ostale", 4}});
        fillTextRecord("uplatni_racuni_ostale", "g.", {{"id_ostale", 2}});
        db().execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET isplatni_racun = '160-6-58' WHERE id_ostale = 4"));
        addBank(1, "Banka A", "160-10-46", "PA");
        addBank(2, "Banka B", "170-20-51", "PB");
        addEmployee(1, 1);
        addEmployee(2, 2);
        addEmployee(3, 0);
        // The nets add up to 290, but only 220 goes through banks: 100 + 50 to Banka A and 70 to
        // Banka B. Employee 3 has no bank and employee 9 has no row, so their 30 and 40 are
        // missing from the bank rows.
        for (auto [radnik, neto] : {std::pair{1, 100.0}, {1, 50.0}, {2, 70.0}, {3, 30.0}, {9, 40.0}})
            db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_noz, id_radnik, NETO) VALUES (12, ?, ?)"),
                         {radnik, neto});
        input.vrsta = 4;
        input.txtUkNeto = Money(290);
        // The worker's side is 10.1 + 20.2 + 5 + 0 = 35.3 and the employer's 40 + 10.3 + 0.4 =
        // 50.7, together 86. The whole obligation is the gross 400 + 50.7 = 450.7.
        input.txtUkPorez = readMoney("10.1");
        input.txtUPio = readMoney("20.2");
        input.txtUZO = Money(5);
        input.txtUNEZ = Money();
        input.txtUkBruto = Money(400);
        input.txtUPioF = Money(40);
        input.txtUZOF = readMoney("10.3");
        input.txtUNEzF = readMoney("0.4");
        // The number in front is the order's id_noz, as in the rows inserted above; the whole text
        // also ends up in the purpose of payment.
        input.cmbNalog = "12 - 01.03.2015 - Ugovor";
    }
    OtherIncomeRecapInput input;
};

// Offers the input the way an order window does. It is handed out as a copy at each call, so a
// test may change the field between two openings.
class FakeOrderWindow : public QWidget, public OtherIncomeRecapSource {
public:
    OtherIncomeRecapInput input;
    OtherIncomeRecapInput otherIncomeRecapInput() const override { return input; }
};

TEST_F(OtherIncomeRecapTest, RowsOfTheOrderAndItsBanks)
{
    const RecapResult r = buildOtherIncomeRecap(db(), input);
    // The numbering starts again at 1 for the banks, and "****" marks the summary rows, which are
    // also the ones not marked for orders.
    EXPECT_EQ(column(r.rows, RecapRow::RedBr),
              (QStringList{"****", "1", "2", "3", "4", "****", "5", "6", "7", "****", "1", "2", "****"}));
    EXPECT_EQ(column(r.rows, RecapRow::Iznos, 9), (QStringList{"450.7", "150", "70", "220"}));
    // Row 4 is marked as payable although its amount is zero; leaving out zero amounts is a
    // separate check made when the orders are printed.
    EXPECT_EQ(column(r.rows, RecapRow::StampaSe),
              (QStringList{"0", "1", "1", "1", "1", "0", "1", "1", "1", "0", "1", "1", "0"}));
    const RecapRow& tax = r.rows[1];
    EXPECT_EQ(tax[RecapRow::Racun], QStringLiteral("u.racun_porez_na_plate"));
    EXPECT_EQ(tax[RecapRow::Svrha], QStringLiteral("Porez na zarade 12 - 01.03.2015 - Ugovor"));
    const RecapRow& bank = r.rows[10];
    EXPECT_EQ(bank[RecapRow::Vrsta], QStringLiteral("Banka A"));
    EXPECT_EQ(bank[RecapRow::Poziv], QStringLiteral("PA"));
    EXPECT_EQ(bank[RecapRow::Svrha], QStringLiteral("NETO zarade 12 - 01.03.2015 - Ugovor"));
    EXPECT_EQ(bank[RecapRow::PozivZad], QStringLiteral("79-07316-411111-00-01-721"));
    EXPECT_EQ(bank[RecapRow::Model], QStringLiteral("97"));
    EXPECT_EQ(r.txtPorezi, Money(86));
    EXPECT_EQ(r.txtUkupno, readMoney("450.7"));
    EXPECT_EQ(r.txtNeto, Money(220));

    // An order without calculations: the ten rows made from the input remain, while the bank rows
    // and their sum are left out and the net is zero.
    input.cmbNalog = "13 - 02.03.2015 - Prazan";
    const RecapResult empty = buildOtherIncomeRecap(db(), input);
    EXPECT_EQ(empty.rows.size(), 10);
    EXPECT_EQ(empty.rows.last()[RecapRow::Vrsta], QStringLiteral("****** UKUPNA OBAVEZA  ******"));
    EXPECT_EQ(empty.txtNeto, Money());
}

// The rows' amounts and the totals as the window shows them: the amounts
// the build made, in the one form of an amount; the printout the same totals.
TEST_F(OtherIncomeRecapTest, AmountsShownInTheOneFormAndPrinted)
{
    FakeOrderWindow caller;
    caller.input = input;
    // Large and four-decimal amounts, to show that nothing is rounded on the way: 71325249.63 +
    // 1234.5678 + 10.3 + 0.4 = 71326494.8978. An amount shows at least two decimals and keeps
    // further ones when it has them.
    caller.input.txtUkBruto = readMoney("71325249.63");
    caller.input.txtUkPorez = readMoney("12757.7");
    caller.input.txtUPioF = readMoney("1234.5678");
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRekapitulacijaUplatnihOstale*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        seen = true;
        EXPECT_EQ(shownRows(*w->listI->model(), {RecapRow::Iznos}),
                  (QStringList{"290.00", "12,757.70", "20.20", "5.00", "0.00", "71,325,249.63", "1,234.5678", "10.30",
                               "0.40", "71,326,494.8978", "150.00", "70.00", "220.00"}));
        EXPECT_EQ(w->model().amount(9, RecapRow::Iznos), readMoney("71326494.8978"));
        EXPECT_EQ(w->txtUkupno->text(), "71,326,494.8978");
        EXPECT_EQ(w->txtNeto->text(), "220.00");
        // 12757.7 + 20.2 + 5 + 0 + 1234.5678 + 10.3 + 0.4 = 14028.1678.
        EXPECT_EQ(w->txtPorezi->text(), "14,028.1678");
        ScopedRecordingPrinter printed;
        w->cmdStampaj->click();
        // On paper the totals are rounded to two decimals: 71,326,494.8978 becomes 71,326,494.90
        // and 14,028.1678 becomes 14,028.17.
        for (const char* total : {"71,326,494.90", "220.00", "14,028.17"})
            EXPECT_TRUE(findText(printed.record(), QString::fromLatin1(total))) << total;
        w->reject();
    });
    showOtherIncomeRecapitulation(&caller);
    EXPECT_TRUE(seen);
}

TEST_F(OtherIncomeRecapTest, KindComesFromTheSource)
{
    // The global and the input disagree on purpose. The "g." account shows that the input's kind 2
    // decided and not the global's 4.
    programState().gVrstaIsplateRekapitulacije = 4;
    input.vrsta = 2;
    input.txtUPioF = input.txtUZOF = input.txtUNEzF = Money();
    const RecapResult r = buildOtherIncomeRecap(db(), input);
    EXPECT_EQ(r.rows[1][RecapRow::Racun], QStringLiteral("g.racun_porez_na_plate"));
    // With the employer's contributions at zero the obligation is just the gross.
    EXPECT_EQ(r.txtUkupno, Money(400));
}

TEST_F(OtherIncomeRecapTest, AKindWithoutAccountsGetsNoWindow)
{
    FakeOrderWindow caller;
    caller.input = input;
    // No record of accounts was inserted for kind 7.
    caller.input.vrsta = 7;
    bool opened = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
    showOtherIncomeRecapitulation(&caller);
    // With no modal loop to run it, the timer is still pending here. It has to fire now, while the
    // `opened` it refers to still exists and before that flag is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite uplatne racune za ovaj tip isplata!")});
}

TEST_F(OtherIncomeRecapTest, PayerAccountDoubleClickAndTwoCopiesPerOrder)
{
    // The kind's public-revenue accounts, as orders take them.
    db().execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET racun_porez_na_plate = '840-11-95', "
                                "racun_pio = '840-12-92', racun_zo = '840-13-89', racun_nezaposlenost = '840-14-86', "
                                "racun_pio_firma = '840-15-83', racun_zo_firma = '840-16-80', "
                                "racun_nezaposlenost_firma = '840-17-77' WHERE id_ostale = 4"));
    FakeOrderWindow caller;
    caller.input = input;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmRekapitulacijaUplatnihOstale*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        seen = true;
        EXPECT_EQ(w->lblVrsta->text(), QStringLiteral("12 - 01.03.2015 - Ugovor"));
        EXPECT_EQ(w->lblTekuci->text(), QStringLiteral("160-6-58 "));
        // No answer is queued, so the prompt ends without one and the account stays as it was.
        QTest::mouseDClick(w->lblTekuci, Qt::LeftButton);  // closed without accepting
        EXPECT_EQ(w->lblTekuci->text(), QStringLiteral("160-6-58 "));
        ui.answer(QStringLiteral("160-7-55"));
        QTest::mouseDClick(w->lblTekuci, Qt::LeftButton);
        EXPECT_EQ(w->lblTekuci->text(), QStringLiteral("160-7-55"));
        // The prompt was preset with the account exactly as shown, trailing space included.
        EXPECT_EQ(ui.shown().back().preset, std::optional<QString>(QStringLiteral("160-6-58 ")));

        ScopedRecordingPrinter printed;
        w->cmdNAlog->click();
        const auto& r = printed.record();
        // Rows 1-3 and 5-7 and both banks, twice each; row 4 pays nothing.
        EXPECT_EQ(r.pages().size(), 16u);
        EXPECT_EQ(r.documentsEnded(), 1);
        EXPECT_EQ(ordersOf(r, QStringLiteral("Banka B")), 2);
        EXPECT_TRUE(findText(r, QStringLiteral("160000000000000755")));

        // A payer account typed away: no order, and the user is told.
        ui.answer(QStringLiteral(" "));
        QTest::mouseDClick(w->lblTekuci, Qt::LeftButton);
        ui.clear();
        // The newest recorder takes the output while the earlier one is still alive, so a stray
        // order would show up here.
        ScopedRecordingPrinter none;
        w->cmdNAlog->click();
        // Row 1 is the tax row, payable and above zero, so the missing payer account is all that
        // can stop its order.
        w->listI->selectRow(1);
        w->cmdJedanNalog->click();
        EXPECT_EQ(none.record().documentsEnded(), 0);
        // One message for each of the two buttons.
        EXPECT_EQ(ui.texts(), QStringList(2, QStringLiteral("Unesite isplatni ra~un: bez njega se nalozi ne {tampaju!")));
        ui.answer(QStringLiteral("160-7-55"));
        QTest::mouseDClick(w->lblTekuci, Qt::LeftButton);

        ScopedRecordingPrinter list;
        w->cmdStampaj->click();
        const Item* head = findText(list.record(), QStringLiteral("Ispla}enih zarada: 12 - 01.03.2015 - Ugovor"));
        ASSERT_TRUE(head);
        // This window prints a single heading line at 47; the places of a second and third line,
        // at 52 and 57, have to stay bare.
        EXPECT_DOUBLE_EQ(head->y, 47);
        for (const Item& item : list->items())
            EXPECT_FALSE(item.kind == Kind::Text && (item.y == 52 || item.y == 57)) << item.text.toStdString();
        w->reject();
    });
    showOtherIncomeRecapitulation(&caller);
    EXPECT_TRUE(seen);
    // After the call the global holds the kind offered by the caller.
    EXPECT_EQ(programState().gVrstaIsplateRekapitulacije, 4);
}

TEST_F(OtherIncomeRecapTest, NoRecapitulationWithoutThePayerAccountReadWhenItOpens)
{
    FakeOrderWindow caller;
    caller.input = input;
    QStringList payers;
    // Notes the payer account of the window that opens and closes it. When no window opens the
    // timer stays queued, so those cases call processEvents; otherwise it would fire in the next
    // window and note its account twice.
    auto answer = [&] {
        QTimer::singleShot(0, [&] {
            if (auto* w = qobject_cast<RecapWindow*>(QApplication::activeModalWidget())) {
                payers << w->tekuci();
                w->reject();
            }
        });
    };
    // The kind's account, as the table holds it at each press.
    db().execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET isplatni_racun = NULL WHERE id_ostale = 4"));
    answer();
    showOtherIncomeRecapitulation(&caller);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite isplatni ra~un za ovaj tip isplata!")});
    db().execute(QStringLiteral("UPDATE uplatni_racuni_ostale SET isplatni_racun = '160-5' WHERE id_ostale = 4"));
    answer();
    showOtherIncomeRecapitulation(&caller);

    // The annual awards are paid from the salaries' account of parametri2.
    caller.input.vrsta = 2;
    // Kind 2 has a record of accounts too, but with this payer it is the blank account in
    // parametri2 that stops the opening.
    caller.input.payer = OtherIncomeRecapInput::Payer::Salaries;
    db().execute(QStringLiteral("UPDATE parametri2 SET racun_za_isplatu = ' '"));
    ui.clear();
    answer();
    showOtherIncomeRecapitulation(&caller);
    QCoreApplication::processEvents();
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Unesite ra~un za isplatu (racun_za_isplatu) u Uplatne ra~une!")});
    db().execute(QStringLiteral("UPDATE parametri2 SET racun_za_isplatu = '205-9'"));
    answer();
    showOtherIncomeRecapitulation(&caller);
    // Two entries for four presses: the refused ones opened no window. The kind's account is shown
    // with a trailing space, the salaries' account without one.
    EXPECT_EQ(payers, (QStringList{QStringLiteral("160-5 "), QStringLiteral("205-9")}));
}

}  // namespace
