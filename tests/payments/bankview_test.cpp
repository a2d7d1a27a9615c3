// The bank payout view without a window: amounts by part and source, the
// bank rows and their counts, the employees of one bank.
#include "bankfixture.h"
#include "payments/bankfiles.h"
#include "payments/bankprint.h"
#include "platform/printer.h"

namespace {

// Part 0 is the final calculation, part 1 the advance, and part 2 the final less the advance. For
// A, part 0 deducts the lines of both calculations, 1500 + 1000 + 1000 = 3500, and pays 80000 -
// 3500 - 4000 = 72500. Part 1 pays 30000 - 1000 = 29000 and part 2 pays 50000 - 2500 - 4000 =
// 43500, so the two parts add up to part 0.
TEST_F(BankViewTest, SalaryOfEachPartByBank)
{
    fillMay();
    BankView v(db(), BankViewKind::Salary);
    v.load();
    struct Case {
        int deo;
        QString lblDeo;
        QList<QStringList> bank1;  // listR rows of bank 1
        QList<QStringList> bank2;
        QStringList all;           // NETO, Obustave, Umanjenje, ZA ISPLATU of every bank
    };
    // B has an advance but no final calculation, so B is missing from part 0 and stands in part 2
    // with 0 - 20000 = -20000. The negative amount lowers the totals: 43500 + 45000 - 20000 =
    // 68500.
    const Case cases[] = {
        {0, "0 -KONA~NA", {{"A I", "1", "160-0000000000001-73", "80000", "3500", "4000", "72500"},
                           {"C I", "3", "160-0000000000003-67", "45000", "0", "0", "45000"}},
         {}, {"125000", "3500", "4000", "117500"}},
        {1, "1 deo", {{"A I", "1", "160-0000000000001-73", "30000", "1000", "0", "29000"}},
         {{"B I", "2", "205-0000000000002-82", "20000", "0", "0", "20000"}}, {"50000", "1000", "0", "49000"}},
        {2, "2 deo", {{"A I", "1", "160-0000000000001-73", "50000", "2500", "4000", "43500"},
                      {"C I", "3", "160-0000000000003-67", "45000", "0", "0", "45000"}},
         {{"B I", "2", "205-0000000000002-82", "-20000", "0", "0", "-20000"}}, {"75000", "2500", "4000", "68500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.deo);
        v.showSalary(5, 2024, c.deo, false);
        EXPECT_EQ(v.lblDeo(), c.lblDeo);
        EXPECT_EQ(v.lblMesec(), "5 mesec");
        EXPECT_EQ(v.lblGodina(), "2024");
        // The labels are read before a bank is chosen, because a display by itself shows the first
        // bank.
        EXPECT_EQ(v.lblBanka(), "Intesa");
        EXPECT_EQ(v.lblTekuci(), "160-1");
        for (int bank : {1, 2}) {
            // Rows count from 0 and the two banks are listed in the order of their numbers, so
            // bank 1 is row 0.
            v.chooseBankRow(bank - 1);
            const QList<QStringList>& expected = bank == 1 ? c.bank1 : c.bank2;
            ASSERT_EQ(v.listR.rowCount(), expected.size());
            for (int r = 0; r < expected.size(); ++r)
                EXPECT_EQ(row(v.listR, r), expected[r]);
        }
        const BankView::Totals& a = v.allTotals();
        EXPECT_EQ((QStringList{a.neto.toString(), a.obustave.toString(), a.umanjenje.toString(),
                               a.zaIsplatu.toString()}),
                  c.all);
        EXPECT_EQ(listColumn(v.listBanke, BankView::colBroj), (QStringList{QString::number(c.bank1.size()),
                                                                       QString::number(c.bank2.size())}));
        EXPECT_EQ(v.lblUKZ(), QString::number(c.bank1.size() + c.bank2.size()));
    }
    v.chooseBankRow(0);
    // The last display was part 2, and this box holds the shown bank alone: 43500 + 45000 = 88500,
    // against 68500 for all banks.
    EXPECT_EQ(v.txtZaUplatu().toString(), "88500");
}

TEST_F(BankViewTest, EmployeesWithoutABankGetTheirRowWhichStays)
{
    addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
    // A NULL bank and bank 0 both mean no bank, so these two employees share one row of the bank
    // list.
    employee(1, QVariant(), "Bez");
    employee(2, 0, "Nula");
    employee(3, 1, "Sa");
    employee(4, 9, "Nepoznata");  // a bank without a row
    for (int r : {1, 2, 3, 4})
        calc(true, r, 1000 * r);
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ASSERT_EQ(v.listBanke.rowCount(), 2);
    EXPECT_EQ(row(v.listBanke, 1), (QStringList{"**** NEMA DODELJENU BANKU ****", " *********** ", "2", "0"}));
    // One employee in Intesa and two without a bank make 3. Employee 4, whose bank 9 is in no row,
    // is not counted here, although the net total includes the 4000.
    EXPECT_EQ(v.lblUKZ(), "3");
    EXPECT_EQ(v.allTotals().neto.toString(), "10000");  // bank 9 in the totals, in no row
    v.chooseBankRow(1);
    EXPECT_EQ(listColumn(v.listR, 0), (QStringList{"Bez I", "Nula I"}));

    // June has no calculations. The row for employees without a bank stays in the list with a
    // count of 0 instead of disappearing, so rows keep their positions between displays.
    v.showSalary(6, 2024, 0, false);
    ASSERT_EQ(v.listBanke.rowCount(), 2);
    EXPECT_EQ(v.listBanke.cell(1, BankView::colBroj), "0");
    EXPECT_EQ(v.lblUKZ(), "0");
}

TEST_F(BankViewTest, BeforeAnyDisplayABankListsItsEmployeesWithZeros)
{
    fillMay();
    BankView v(db(), BankViewKind::Salary);
    v.load();
    // Counts are blank rather than "0" until a month has been shown, which tells "not read yet"
    // apart from "nobody".
    EXPECT_EQ(listColumn(v.listBanke, BankView::colBroj), (QStringList{"", ""}));
    v.chooseBankRow(0);
    EXPECT_EQ(listColumn(v.listR, 0), (QStringList{"A I", "C I"}));
    EXPECT_EQ(listColumn(v.listR, 6), (QStringList{"0", "0"}));
    EXPECT_FALSE(v.displayed());
}

TEST_F(BankViewTest, EmployeesAddedAfterLoadAreReadAndNumbersWithoutOneAreListedWithoutABank)
{
    fillMay();
    BankView v(db(), BankViewKind::Salary);
    v.load();
    // This employee is added after load(), so the name and account can be right only if the
    // display reads employees again. Nobody else of bank 2 is in the final part, which puts the
    // new one in row 0.
    employee(7, 2, "Novi", "205-0000000000007-77");
    calc(true, 7, 1000);
    calc(true, 8, 500);  // nobody has number 8
    v.showSalary(5, 2024, 0, false);
    v.chooseBankRow(1);
    EXPECT_EQ(row(v.listR, 0), (QStringList{"Novi I", "7", "205-0000000000007-77", "1000", "0", "0", "1000"}));
    // Number 8 belongs to no employee, yet the amount is not dropped: it adds a third row, for
    // those without a bank, where it is listed with an empty name and account.
    ASSERT_EQ(v.listBanke.rowCount(), 3);
    v.chooseBankRow(2);
    EXPECT_EQ(row(v.listR, 0), (QStringList{"", "8", "", "500", "0", "0", "500"}));
}

TEST_F(BankViewTest, GrossFirmsFinalPartPaysLinkedAdvancesOnlyOnce)
{
    fillMay();
    const qint64 a = db().queryValue(QStringLiteral("SELECT id_obracun FROM obracuni WHERE ID_RADNIK = 1")).toLongLong();
    // No order 5 is stored; the view finds this advance through the link to A's final calculation,
    // inserted next.
    const qint64 avans = otherIncome(5, 1, 10000);
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (?, ?)"),
                 {a, avans});
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, true);
    // With the last argument true, the linked 10000 joins the deductions: 3500 + 10000 = 13500,
    // and 80000 - 13500 - 4000 = 62500. With false the link is ignored, and in part 2 it is not
    // deducted even with true, so 43500 stands as without a link.
    EXPECT_EQ(row(v.listR, 0).mid(3), (QStringList{"80000", "13500", "4000", "62500"}));
    v.showSalary(5, 2024, 0, false);
    EXPECT_EQ(row(v.listR, 0).mid(3), (QStringList{"80000", "3500", "4000", "72500"}));
    v.showSalary(5, 2024, 2, true);
    EXPECT_EQ(row(v.listR, 0).mid(3), (QStringList{"50000", "2500", "4000", "43500"}));
}

TEST_F(BankViewTest, HeaderSortStaysForLaterBanks)
{
    fillMay();
    employee(4, 1, "AA", "160-9");
    calc(true, 4, 100);
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    EXPECT_EQ(listColumn(v.listR, 1), (QStringList{"1", "3", "4"}));
    v.sortBy(3);  // as text: "100" before "45000" before "80000"
    EXPECT_EQ(listColumn(v.listR, 3), (QStringList{"100", "45000", "80000"}));
    // The new display is not sorted by the test again. The order must come from the sort the view
    // remembers, now applied to the amounts of part 2, where A has 50000.
    v.showSalary(5, 2024, 2, false);
    EXPECT_EQ(listColumn(v.listR, 3), (QStringList{"100", "45000", "50000"}));
    EXPECT_EQ(listColumn(v.listR, 1), (QStringList{"4", "3", "1"}));
}

TEST_F(BankViewTest, AFailedReadKeepsTheLastDisplay)
{
    fillMay();
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    // Without the table of deduction lines the next display fails while reading. The view may
    // replace its labels, totals and lists only once everything has been read, otherwise part 2
    // would be mixed with part 0.
    db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
    EXPECT_THROW(v.showSalary(5, 2024, 2, false), std::exception);
    EXPECT_EQ(v.lblDeo(), "0 -KONA~NA");
    EXPECT_EQ(v.allTotals().zaIsplatu.toString(), "117500");
    EXPECT_EQ(listColumn(v.listR, 6), (QStringList{"72500", "45000"}));
    // Shown still, but standing for nothing: neither written nor printed.
    EXPECT_EQ(v.stale(), ShowingStale::Refused);
    ScopedRecordingPrinter printed;
    EXPECT_FALSE(writeBankFile(BankFile::Direktna, v, db(), nullptr, QString()));
    EXPECT_FALSE(StampajSpisakBanke(v, db(), 1, {}));
    const QString again = QStringLiteral("Poslednji prikaz spiskova nije uspeo. Prika`ite spiskove ponovo!");
    EXPECT_EQ(ui.texts(), QStringList({"Fajl nije napravljen! " + again, "Spisak nije od{tampan! " + again}));
    EXPECT_EQ(printed->documentsEnded(), 0);
}

TEST_F(BankViewTest, CompensationsOfEachKind)
{
    addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
    employee(1, 1, "A", "160-0000000000001-73");
    compensation(1, false, 30000, 1000);
    // A solidarity tax of NULL counts as 0, so the whole 50000 is paid.
    compensation(1, true, 50000, QVariant());
    compensation(1, false, 99, 0, 4);  // another month
    BankView v(db(), BankViewKind::Compensation);
    v.load();
    EXPECT_EQ(v.listR.columnCount(), 7);
    struct Case {
        int vrsta;
        QString lblDeo;
        QStringList amounts;
    };
    // Kind 0 comes round again after kind 1 to show that nothing of the display in between is left
    // over. Kind 2 has no rows, and as the last one shown it leaves the totals at 0.
    for (const Case& c : {Case{0, "Bolovanje preko 30 dana", {"30000", "0", "1000", "29000"}},
                          Case{1, "Porodiljsko odsustvo", {"50000", "0", "0", "50000"}},
                          Case{0, "Bolovanje preko 30 dana", {"30000", "0", "1000", "29000"}},
                          Case{2, "Invalidi II i III kategorije", {}}}) {
        SCOPED_TRACE(c.vrsta);
        v.showCompensation(3, 2024, c.vrsta);
        EXPECT_EQ(v.lblDeo(), c.lblDeo);
        EXPECT_EQ(v.listR.rowCount(), c.amounts.isEmpty() ? 0 : 1);
        if (!c.amounts.isEmpty())
            EXPECT_EQ(row(v.listR, 0).mid(3), c.amounts);
        EXPECT_EQ(v.lblUKZ(), c.amounts.isEmpty() ? "0" : "1");
    }
    EXPECT_EQ(v.allTotals().zaIsplatu.toString(), "0");
}

TEST_F(BankViewTest, OtherIncomeSumsAPayeesRowsOnTheOrder)
{
    addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
    employee(1, 1, "A", "160-0000000000001-73");
    employee(2, 1, "B");
    order(4, "Ugovor", QDate(2024, 5, 31));
    order(2, "Avans", QDate(2024, 6, 1));
    otherIncome(4, 1, 10000);
    otherIncome(4, 1, 5000);
    // Payee 0 and a missing payee are not listed, so the one row holds 10000 + 5000 = 15000 and
    // the count is 1.
    otherIncome(4, 0, 700);
    otherIncome(4, QVariant(), 800);
    otherIncome(2, 2, 100);
    // The table's own order: its counter.
    EXPECT_EQ(otherIncomeOrderChoices(db()), (QStringList{"2 - 01.06.2024 - Avans", "4 - 31.05.2024 - Ugovor"}));
    BankView v(db(), BankViewKind::OtherIncome);
    v.load();
    // Other income has no reduction column, so it has 6 columns against 7 for the other two kinds,
    // and the amount to pay moves from column 6 to column 5.
    EXPECT_EQ(v.listR.columnCount(), 6);
    v.showOtherIncome(4, 6, 2024);
    ASSERT_EQ(v.listR.rowCount(), 1);
    EXPECT_EQ(row(v.listR, 0), (QStringList{"A I", "1", "160-0000000000001-73", "15000", "0", "15000"}));
    EXPECT_EQ(v.txtZaUplatu().toString(), "15000");
    EXPECT_EQ(v.lblDeo(), "0 -KONA~NA");
    // The month is the one passed in, not that of the order, which is dated 31 May.
    EXPECT_EQ(v.lblMesec(), "6 mesec");
    EXPECT_EQ(v.lblUKZ(), "1");
    v.showOtherIncome(0, 6, 2024);
    EXPECT_EQ(v.listR.rowCount(), 0);
    EXPECT_EQ(v.allTotals().neto.toString(), "0");
}

}  // namespace
