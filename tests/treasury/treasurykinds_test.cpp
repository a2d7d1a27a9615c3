// The sick-leave and maternity compensations and the other-income orders as
// Treasury lines: where their lines differ from the regular salary's.
#include "treasuryfixture.h"
#include "platform/numbers.h"

namespace {

// Loads a month's sick-leave, maternity and other-income rows through their three loaders and
// checks the payment lines, summary, liability lines and totals that come out. Each test writes
// rows with the fixture's helpers, makes a choice and hands a loader to run(), which reads the
// employee cache anew and fills the shared lists. The lists outlive a load, so several tests load
// twice and look at what the second load replaced, emptied or left. The kinds differ in their
// accounts, in the number of public-revenue lines and in what they do when gk_nalog is empty.
class KindsTest : public TreasuryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first: accounts() and employee() write through db(), and the clock
        // is fixed there at 31 May 2024.
        TreasuryTest::SetUp();
        accounts();
        // One account is written padded, the other short. Both must reach the payment line as 18
        // digits, the middle part filled to 13: 160-555-60 becomes 160 0000000000555 60 without
        // the spaces.
        employee(2, QStringLiteral("Petrovi}"), QStringLiteral("160-0000000123-95"), 1);
        employee(5, QStringLiteral("Ili}"), QStringLiteral("160-555-60"), 2);
    }
    // A month other than that of the fixed clock, so a line dated from the clock would read 5-2024
    // and fail.
    SalaryChoice march2025() const
    {
        SalaryChoice c;
        c.mesec = 3;
        c.godina = 2025;
        c.txtBOP = QStringLiteral("BOP");
        c.txtIZvor = QStringLiteral("01");
        return c;
    }
    using Loader = LoadResult (*)(Database&, const SalaryChoice&, EmployeeCache&, TreasuryLists&);
    LoadResult run(Loader loader, const SalaryChoice& c)
    {
        // A new cache for each load, so that no employee amounts of an earlier load are carried
        // in. The lists are not cleared here: what a load leaves in them is part of what the tests
        // check.
        cache = EmployeeCache::read(db());
        return loader(db(), c, cache, lists);
    }
    QStringList liabilityColumn(int column) const
    {
        QStringList out;
        for (int i = 0; i < lists.listObaveze.rowCount(); ++i)
            out << lists.listObaveze.cell(i, column);
        return out;
    }
};

TEST_F(KindsTest, SickLeaveLinesOfAMonth)
{
    // The last amount, 2000, is the solidarity tax: it comes off the net, 50000 - 2000 = 48000,
    // and gets no line or summary row of its own.
    compensation(false, 2, 3, 2025, {50000, 4000, 7000, 2575, 375, 5000, 2575, 0, 2000});
    compensation(false, 5, 3, 2025, {10000, 800, 1400, 515, 75, 1000, 515, 0});
    compensation(true, 2, 3, 2025, {99999, 9999});  // maternity: never read here
    compensation(false, 5, 4, 2025, {77777});          // another month
    deduction(false, 1, 3, 0, 3000);                   // a deduction of the salary adds nothing
    creditor(3, QStringLiteral("Banka"));
    ASSERT_EQ(run(&UcitajBolovanje, march2025()), LoadResult::Loaded);
    // Six public-revenue lines, tax and five contributions, then a net line for each of the two
    // employees. A payee's ID is 10000 plus the employee's number.
    ASSERT_EQ(lists.listT.rowCount(), 8);
    EXPECT_EQ(paymentLine(0),
              "1|4800.00|Poreska uprava|PiD-3-2025|254|840000000000484837|*|97|BOP|99999|236211");
    EXPECT_EQ(paymentColumn(PaymentColumn::Konto).mid(1, 5),
              QStringList({"231221", "231222", "231223", "231224", "231225"}));
    // The net paid out: the solidarity tax is not the employee's.
    EXPECT_EQ(paymentLine(6),
              "7|48000.00|Petrovi} Marko|Bolovanje -3-2025|240|160000000000012395|*|97|BOP|10002|236122");
    EXPECT_EQ(paymentCell(7, PaymentColumn::Iznos), "10000.00");
    EXPECT_TRUE(lists.listT.bold(6));
    EXPECT_FALSE(lists.listT.cellColor(6, PaymentColumn::Iznos).isValid());
    // Public revenue 4800 + 8400 + 3090 + 450 + 6000 + 3090 = 25830, and net 48000 + 10000 =
    // 58000.
    EXPECT_EQ(lists.txtUkupno.toString(), "83830");
    EXPECT_EQ(rowsOf(lists.listNK),
              QStringList({"Neto|58000|231111|411111", "Porez|4800|231211|411112", "PIO|8400|231221|411113",
                           "Zdravstveno|3090|231222|411114", "Nezaposlenost|450|231223|411115",
                           "PIO firma|6000|231224|412111", "Zdravstveno f|3090|231225|412211",
                           "Nezaposlenost f|0|231226|412311", "Obustave|0|231111|411111"}));
    // A summary row of zero makes no liability line: seven of the nine rows have an amount, each
    // giving a debit and a credit line.
    EXPECT_EQ(lists.listObaveze.rowCount(), 14);

    // One work unit on the first tab filters here too.
    SalaryChoice c = march2025();
    c.idRj = 2;
    ASSERT_EQ(run(&UcitajBolovanje, c), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::ID).mid(6), QStringList({"10005"}));
    EXPECT_EQ(paymentCell(0, PaymentColumn::Iznos), "800.00");
}

TEST_F(KindsTest, SickLeaveOfAMonthWithoutRowsAndWithoutAccounts)
{
    // Net and tax alone are not zero, hence the four liability lines below: two debit, two credit.
    compensation(false, 2, 3, 2025, {50000, 4000});
    run(&UcitajBolovanje, march2025());
    ASSERT_EQ(lists.listObaveze.rowCount(), 4);
    SalaryChoice c = march2025();
    // February has no rows but is still a successful load: the six public-revenue lines stay, at
    // zero, and March's liability lines are emptied.
    c.mesec = 2;
    ASSERT_EQ(run(&UcitajBolovanje, c), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos), QStringList(6, QStringLiteral("0.00")));
    EXPECT_EQ(lists.txtUkupno.toString(), "0");
    ASSERT_EQ(lists.listNK.rowCount(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lists.listNK.cell(i, SummaryColumn::Iznos), "0");
    EXPECT_EQ(lists.listObaveze.rowCount(), 0);
    EXPECT_EQ(lists.txtUkupnoD.toString(), "0");

    // Without ledger accounts: stopped before anything changes, or, without
    // the tax lines, the net lines and the liability lines kept.
    run(&UcitajBolovanje, march2025());
    // March is loaded again so that there are liability lines to keep; the February load had
    // emptied them.
    const QStringList obaveze = rowsOf(lists.listObaveze);
    db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    EXPECT_EQ(run(&UcitajBolovanje, c), LoadResult::NoAccounts);
    // Still March's six public-revenue lines and one net line; February would have shown six.
    EXPECT_EQ(lists.listT.rowCount(), 7);
    c = march2025();
    c.chkPorez = false;
    ASSERT_EQ(run(&UcitajBolovanje, c), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::ID), QStringList({"10002"}));
    EXPECT_EQ(lists.listNK.rowCount(), 0);
    EXPECT_EQ(rowsOf(lists.listObaveze), obaveze);
}

TEST_F(KindsTest, MaternityLinesOnFixedCodes)
{
    // Employee 5 is written before employee 2, yet the net lines below come with 2 first, so they
    // do not follow the order of the rows.
    compensation(true, 5, 3, 2025, {20000, 1000, 2800, 1030, 150, 2000, 1030, 0, 500});
    compensation(true, 2, 3, 2025, {30000, 2000, 4200, 1545, 225, 3000, 1545, 0});
    compensation(false, 2, 3, 2025, {88888, 8888});  // sick leave: never read here
    ASSERT_EQ(run(&UcitajPorodiljsko, march2025()), LoadResult::Loaded);
    // Maternity pays tax and contributions in one line, so the net lines start at 2 and not at 7.
    ASSERT_EQ(lists.listT.rowCount(), 3);
    EXPECT_EQ(paymentLine(0),
              "1|20525.00|Poreska uprava|PiD-3-2025|254|840000000000484837|*|97|BOP|99999|236211");
    EXPECT_EQ(lists.listT.cellColor(0, PaymentColumn::Poziv), PaymentLineModel::blue());
    EXPECT_EQ(paymentLine(1),
              "2|30000.00|Petrovi} Marko|Bolovanje -3-2025|240|160000000000012395|*|97|BOP|10002|236121");
    EXPECT_EQ(paymentLine(2),
              "3|19500.00|Ili} Marko|Bolovanje -3-2025|240|160000000000055560|*|97|BOP|10005|236121");
    // The one public-revenue line pays the summary's tax and contributions.
    Money sum;
    // Rows 1 to 7 are the tax and the contributions; row 0 is the net and row 8 the deductions,
    // neither of them public revenue. 3000 + 7000 + 2575 + 375 + 5000 + 2575 + 0 = 20525.
    for (int i = 1; i <= 7; ++i)
        sum += lists.listNK.amount(i, SummaryColumn::Iznos);
    EXPECT_EQ(sum, lists.listT.amount(0, PaymentColumn::Iznos));
    EXPECT_EQ(rowsOf(lists.listNK),
              QStringList({"Neto|49500|236211|414121", "Porez|3000|236211|414121", "PIO|7000|236311|414121",
                           "Zdravstveno|2575|236411|414121", "Nezaposlenost|375|236511|414121",
                           "PIO firma|5000|236311|414121", "Zdravstveno f|2575|236411|414121",
                           "Nezaposlenost f|0|236511|414121", "Obustave|0|231111|411111"}));
    // Net, tax and five contributions: seven debit lines, then seven credit lines on 414121.
    EXPECT_EQ(liabilityColumn(LiabilityColumn::Konto),
              QStringList({"236211", "236211", "236311", "236411", "236511", "236311", "236411", "414121", "414121",
                           "414121", "414121", "414121", "414121", "414121"}));
    // Net 49500 and public revenue 20525. Debit and payment totals agree because the one
    // contribution without a payment of its own is zero here.
    EXPECT_EQ(lists.txtUkupnoD.toString(), "70025");
    EXPECT_EQ(lists.txtUkupno.toString(), "70025");
}

TEST_F(KindsTest, MaternityWithoutAccountsOrNetLines)
{
    compensation(true, 2, 3, 2025, {30000, 2000, 4200});
    run(&UcitajPorodiljsko, march2025());
    const QStringList obaveze = rowsOf(lists.listObaveze);
    // Net, tax and pension have amounts: three debit and three credit lines.
    ASSERT_EQ(obaveze.size(), 6);

    // No ledger accounts: no message, the lines made, no summary, the liability lines kept.
    db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    ASSERT_EQ(run(&UcitajPorodiljsko, march2025()), LoadResult::Loaded);
    // The single line still adds up 2000 + 4200 without any ledger account, as maternity's
    // accounts do not come from gk_nalog.
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos), QStringList({"6200.00", "30000.00"}));
    EXPECT_EQ(lists.listNK.rowCount(), 0);
    EXPECT_EQ(rowsOf(lists.listObaveze), obaveze);

    // Only the public-revenue line, of zero.
    accounts();
    // The accounts are back, so this load makes its summary again and the six kept liability lines
    // can go. The public-revenue amounts are gathered along with the net lines: with those
    // switched off the line is zero although the month has tax.
    SalaryChoice c = march2025();
    c.chkNeto = false;
    ASSERT_EQ(run(&UcitajPorodiljsko, c), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos), QStringList({"0.00"}));
    EXPECT_EQ(lists.listObaveze.rowCount(), 0);
    // Only net lines, numbered from 1.
    c = march2025();
    c.chkPorez = false;
    run(&UcitajPorodiljsko, c);
    EXPECT_EQ(paymentColumn(PaymentColumn::RB), QStringList({"1"}));
    // The summary still counts the tax when its payment line is switched off.
    EXPECT_EQ(lists.listNK.cell(1, SummaryColumn::Iznos), "2000");
}

TEST_F(KindsTest, OrdersOfTheLastNinetyDays)
{
    // The fixed clock makes this 31 May 2024, so the limit is the same on every run: 90 days back
    // is 2 March and still listed, 91 days back is 1 March and left out.
    const QDate today = Clock::today();
    order(3, today.addDays(-91), QStringLiteral("Stari"));
    order(9, today.addDays(-90), QStringLiteral("Ugovori o delu"));
    order(4, today, QStringLiteral("Danas}nji"));
    EXPECT_EQ(PuniNaloge(db(), today),
              QStringList({"4 - 31.05.2024 - Danas}nji", "9 - 02.03.2024 - Ugovori o delu"}));
}

TEST_F(KindsTest, AnOrdersLines)
{
    order(4, QDate(2024, 4, 15), QStringLiteral("Ugovori"));
    orderRow(4, 2, {10000, 1000, 2000, 500, 0, 1500, 0, 0});
    orderRow(4, 2, {5000, 500, 1000, 250, 0, 750, 0, 0});  // the same payee again: paid the sum
    orderRow(4, 5, {8000, 800, 1600, 400, 0, 1200, 0, 0});
    // A row of another order for a payee who is also on order 4; counted by mistake, it would
    // swell his 8000.
    orderRow(7, 5, {99999});
    SalaryChoice c = march2025();
    c.nalog = 4;
    // The choice says March 2025, but the lines below carry 4-2024: the month comes from the
    // order's own date.
    ASSERT_EQ(run(&UcitajOstale, c), LoadResult::Loaded);
    // Employee's unemployment and employer's health are zero: lines 4 and 6 go, the rest keep their numbers.
    EXPECT_EQ(paymentColumn(PaymentColumn::RB), QStringList({"1", "2", "3", "5", "7", "8"}));
    EXPECT_EQ(paymentLine(0),
              "1|2300.00|Poreska uprava|PiD-4-2024|254|840000000000484837|*|97|BOP|99999|236211");
    EXPECT_EQ(paymentLine(4),
              "7|15000.00|Petrovi} Marko|Zarada-4-2024|240|160000000000012395|*|97|BOP|10002|231111");
    EXPECT_EQ(paymentCell(5, PaymentColumn::Iznos), "8000.00");
    // Net 15000 + 8000 = 23000, and public revenue 2300 + 4600 + 1150 + 3450 = 11500.
    EXPECT_EQ(lists.txtUkupno.toString(), "34500");
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "23000");
    EXPECT_EQ(lists.listNK.cell(8, SummaryColumn::Iznos), "0");
    // Net, tax, pension, health and the employer's pension have amounts: five debit and five
    // credit lines.
    EXPECT_EQ(lists.listObaveze.rowCount(), 10);

    // Without ledger accounts and tax lines the net lines have no account.
    db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    c.chkPorez = false;
    ASSERT_EQ(run(&UcitajOstale, c), LoadResult::Loaded);
    // The net account of this kind is read from gk_nalog; without it the lines are still made,
    // with the cell empty.
    EXPECT_EQ(paymentColumn(PaymentColumn::Konto), QStringList({"", ""}));
    c.chkPorez = true;
    EXPECT_EQ(run(&UcitajOstale, c), LoadResult::NoAccounts);
}

TEST_F(KindsTest, NoOrderChosen)
{
    order(4, QDate(2024, 4, 15), QStringLiteral("Ugovori"));
    orderRow(4, 2, {10000, 1000});
    SalaryChoice c = march2025();
    c.nalog = 4;
    run(&UcitajOstale, c);
    // Makes sure there is something to clear, or the zeros below would prove nothing.
    ASSERT_GT(lists.listObaveze.rowCount(), 0);
    c.nalog = 0;
    // No order is a load of nothing, not a refusal: lines, liability lines and all three totals
    // are emptied.
    ASSERT_EQ(run(&UcitajOstale, c), LoadResult::Loaded);
    EXPECT_EQ(lists.listT.rowCount(), 0);
    EXPECT_EQ(lists.listObaveze.rowCount(), 0);
    EXPECT_EQ(lists.txtUkupno.toString(), "0");
    EXPECT_EQ(lists.txtUkupnoD.toString(), "0");
    EXPECT_EQ(lists.txtUkupnoP.toString(), "0");
}

TEST_F(KindsTest, AFailedReadChangesNothing)
{
    compensation(true, 2, 3, 2025, {30000, 2000});
    run(&UcitajPorodiljsko, march2025());
    const QStringList before = rowsOf(lists.listT);
    db().execute(QStringLiteral("DROP TABLE bolovanja_obracuni"));
    // The loader is called directly, since run() would first replace the cache and lose the 30000
    // of the maternity load that is checked below.
    EXPECT_THROW(UcitajBolovanje(db(), march2025(), cache, lists), DbError);
    EXPECT_EQ(rowsOf(lists.listT), before);
    EXPECT_EQ(cache.find(2)->Neto.toString(), "30000");
}

}  // namespace
