// The regular salary of a month as Treasury lines: which lines, their cells,
// totals, summary and liability lines, and the creditor lines.
#include "accounts.h"
#include "treasuryfixture.h"
#include "treasury/treasurybatch.h"
#include "platform/numbers.h"

namespace {

// Loads the regular salary of May 2024 and checks which tax, contribution, net and creditor lines
// come out, and that the summary, liability lines, account check and batch file fit them. Of the
// two fixtures, one has a single employee with an advance and a final calculation, the other two
// employees with deductions for several creditor kinds. The choice's deo picks the part: 0 the
// whole month, 1 the advance, 2 the final less the advance. load() reads the cache anew; tests
// that depend on what the cache already holds call UcitajZarade directly.
class SalaryLoadTest : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        accounts();
        employee(7, QStringLiteral("Petrovi}"), QStringLiteral("160-0000000123-95"), 1);
        // The advance's amounts all differ from the final's, so a result shows which part it was
        // taken from.
        calculation(true, 1, 7, {25000, 2500, 3000, 1000, 100, 2000, 1000, 50});
        calculation(false, 1, 7, {60000, 6000, 7000, 2000, 200, 5000, 2000, 100});
        // Kind 3 has no row in obustaveproc. These deductions lower the net and enter the summary
        // but give no creditor line, which keeps the line counts below at six plus the employees.
        deduction(true, 1, 3, 0, 3000);
        deduction(false, 1, 3, 0, 2000);
    }
    // Loads `c` and gives the amount of employee 7's net line, "none" if there is none. The line
    // is found by its ID, 10000 + 7, and not by its row, which shifts when the tax lines are
    // switched off.
    QString netLine(const SalaryChoice& c)
    {
        EXPECT_EQ(load(c), LoadResult::Loaded);
        const int i = int(paymentColumn(PaymentColumn::ID).indexOf(QStringLiteral("10007")));
        return i < 0 ? QStringLiteral("none") : paymentCell(i, PaymentColumn::Iznos);
    }
};

TEST_F(SalaryLoadTest, EachPartPaysItsNetLessItsDeductions)
{
    SalaryChoice c = may();
    // Switches off the creditor lines only; the deductions still come off the net.
    c.chkObustave = false;
    // The final 60000 less the deductions of both parts, 3000 and 2000.
    EXPECT_EQ(netLine(c), "55000.00");
    c.deo = 1;
    // The advance less its own deduction: 25000 - 3000.
    EXPECT_EQ(netLine(c), "22000.00");
    c.deo = 2;
    // The final less the advance and less the final's own deduction: 60000 - 25000 - 2000. The
    // advance's 3000 was already held back in part 1, so parts 1 and 2 add up to the 55000 of the
    // whole.
    EXPECT_EQ(netLine(c), "33000.00");
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "33000");
    EXPECT_EQ(lists.listNK.cell(8, SummaryColumn::Iznos), "2000");
    EXPECT_EQ(lists.listNK.cell(1, SummaryColumn::Iznos), "3500");  // the final's tax less the advance's
    // The cache holds the part's net before deductions, 60000 - 25000, while the payment line has
    // them taken off.
    EXPECT_EQ(cache.find(7)->Neto.toString(), "35000");
}

TEST_F(SalaryLoadTest, TheSolidarityTaxAndLinkedAdvancesAreNotPaidToTheEmployee)
{
    // No WHERE is needed: the set-up leaves one row in each of the two tables.
    db().execute(QStringLiteral("UPDATE obracuni SET solidarni_porez = 4000"));
    db().execute(QStringLiteral("UPDATE akontacija_obracuni SET solidarni_porez = 1000"));
    SalaryChoice c = may();
    c.chkObustave = false;
    // 60000 - 5000 - 4000: for the whole month the final's solidarity tax counts, without the
    // advance's 1000 on top.
    EXPECT_EQ(netLine(c), "51000.00");
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "51000");
    EXPECT_EQ(lists.listT.rowCount(), 7);  // no line of its own for the 4000
    c.deo = 2;
    EXPECT_EQ(netLine(c), "30000.00");  // 35000 - 2000 - (4000 - 1000)
    c.deo = 1;
    // 25000 - 3000 - 1000. With part 2's 30000 this again makes the 51000 of the whole month.
    EXPECT_EQ(netLine(c), "21000.00");

    // A gross firm's final calculation leaves out the other-income advance linked to it.
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, NETO) VALUES (5, 10000)"));
    // Ties the other-income row 5 to final calculation 1; its 10000 comes off only when the choice
    // says bruto, 51000 - 10000.
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (1, 5)"));
    c.deo = 0;
    c.bruto = true;
    EXPECT_EQ(netLine(c), "41000.00");
    c.bruto = false;
    EXPECT_EQ(netLine(c), "51000.00");
}

TEST_F(SalaryLoadTest, LinesCellsColoursAndTheLiabilityLines)
{
    // A number above 9999 shows that 10000 is added to it and not put before it as text: the ID is
    // 40000. The employee has no account and half a dinar in the net, for the number formats.
    employee(30000, QStringLiteral("Jovanovi~"), QString(), 2);
    calculation(false, 2, 30000, {12.5});
    ASSERT_EQ(load(may()), LoadResult::Loaded);
    // Six public-revenue lines and two net lines. The employer's unemployment of 100 has no
    // payment line, and kind 3 has no creditor to pay.
    ASSERT_EQ(lists.listT.rowCount(), 8);
    EXPECT_EQ(paymentLine(0),
              "1|6000.00|Poreska uprava|PiD-5-2024|254|840000000000484837|*|97|BOP|99999|231211");
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos).mid(0, 6),
              QStringList({"6000.00", "7000.00", "2000.00", "200.00", "5000.00", "2000.00"}));
    EXPECT_EQ(paymentColumn(PaymentColumn::Konto).mid(0, 6),
              QStringList({"231211", "231221", "231222", "231223", "231224", "231225"}));
    EXPECT_EQ(paymentLine(6),
              "7|55000.00|Petrovi} Marko|Zarada-5-2024|240|160000000000012395|*|97|BOP|10007|231111");
    EXPECT_EQ(lists.listT.cell(7, PaymentColumn::ID), "40000");
    EXPECT_EQ(paymentCell(7, PaymentColumn::Iznos), "12.50");
    // Public revenue 22200 and net 55000 + 12.5.
    EXPECT_EQ(lists.txtUkupno.toString(), "77212.5");

    // Blue public-revenue lines, "ID" and "Konto" in the list's colour; every amount bold.
    EXPECT_EQ(lists.listT.cellColor(0, PaymentColumn::RB), PaymentLineModel::blue());
    EXPECT_EQ(lists.listT.cellColor(0, PaymentColumn::Poziv), PaymentLineModel::blue());
    EXPECT_FALSE(lists.listT.cellColor(0, PaymentColumn::Konto).isValid());
    EXPECT_TRUE(lists.listT.bold(0));
    // From line 7 on, red but for "RB".
    EXPECT_EQ(lists.listT.cellColor(6, PaymentColumn::Iznos), PaymentLineModel::red());
    EXPECT_FALSE(lists.listT.data(lists.listT.index(6, PaymentColumn::RB), Qt::ForegroundRole).isValid());
    EXPECT_TRUE(lists.listT.bold(6));

    // Nine totals, the employer's unemployment without a payment line; 12.5 as "12.5".
    EXPECT_EQ(rowsOf(lists.listNK),
              QStringList({"Neto|55012.5|231111|411111", "Porez|6000|231211|411112", "PIO|7000|231221|411113",
                           "Zdravstveno|2000|231222|411114", "Nezaposlenost|200|231223|411115",
                           "PIO firma|5000|231224|412111", "Zdravstveno f|2000|231225|412211",
                           "Nezaposlenost f|100|231226|412311", "Obustave|5000|231111|411111"}));
    // All nine summary rows have an amount here, so there are nine debit lines and then the nine
    // matching credit lines in the same order: row 9 answers row 0, row 17 answers row 8.
    ASSERT_EQ(lists.listObaveze.rowCount(), 18);
    EXPECT_EQ(lists.listObaveze.texts(0).join('|'), "231111|55012.5|0|01|");
    EXPECT_EQ(lists.listObaveze.texts(9).join('|'), "411111|0|55012.5|01|");
    EXPECT_EQ(lists.listObaveze.texts(17).join('|'), "411111|0|5000|01|");
    // More than the payment total by 5100: the employer's unemployment of 100 and the deductions
    // of 5000 are in the summary but have no payment line.
    EXPECT_EQ(lists.txtUkupnoD.toString(), "82312.5");
    EXPECT_EQ(lists.txtUkupnoP.toString(), "82312.5");
}

TEST_F(SalaryLoadTest, TheFinancingSourceOfTheLiabilityLines)
{
    // One digit is padded to two and 13 is the highest number kept; 0, 14 and letters fall back to
    // "01".
    const struct {
        const char* izvor;
        const char* expected;
    } cases[] = {{"7", "07"}, {"13", "13"}, {"0", "01"}, {"14", "01"}, {"ab", "01"}, {"", "01"}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.izvor);
        EXPECT_EQ(financingSource(QString::fromLatin1(k.izvor)), QString::fromLatin1(k.expected));
    }
    SalaryChoice c = may();
    c.txtIZvor = QStringLiteral("7");
    load(c);
    for (int i = 0; i < lists.listObaveze.rowCount(); ++i)
        EXPECT_EQ(lists.listObaveze.cell(i, LiabilityColumn::Izvor), "07");
}

TEST_F(SalaryLoadTest, WithoutAccountsTheLoadStopsBeforeAnythingChanges)
{
    load(may());
    // The lists remember the choice they were loaded with. loadRefusal() is empty while the last
    // load succeeded and gives the failure text after one that did not.
    ASSERT_TRUE(lists.showing.shownChoice());
    EXPECT_TRUE(loadsTheSame(*lists.showing.shownChoice(), may()));
    EXPECT_TRUE(loadRefusal(lists).isEmpty());
    const QStringList before = rowsOf(lists.listT);
    const Money total = lists.txtUkupno;
    db().execute(QStringLiteral("DELETE FROM gk_nalog"));
    // Changes the net too, so a load that went on past the missing accounts would show in the
    // lines or the cache.
    db().execute(QStringLiteral("UPDATE obracuni SET NETO = 1"));
    // Called directly: load() would read the cache anew, and the check that it still holds 60000
    // would mean nothing.
    EXPECT_EQ(UcitajZarade(db(), may(1), cache, lists), LoadResult::NoAccounts);
    EXPECT_EQ(rowsOf(lists.listT), before);
    EXPECT_EQ(lists.txtUkupno, total);
    EXPECT_EQ(cache.find(7)->Neto.toString(), "60000");
    // Shown still, but sent no more.
    EXPECT_EQ(loadRefusal(lists), failedLoadText());

    // Without the tax lines: the net lines, an empty summary, the liability
    // lines kept on screen, none of them this load's.
    SalaryChoice c = may();
    c.chkPorez = false;
    c.chkObustave = false;
    const QStringList obaveze = rowsOf(lists.listObaveze);
    ASSERT_EQ(obaveze.size(), 18);
    EXPECT_EQ(UcitajZarade(db(), c, cache, lists), LoadResult::Loaded);
    ASSERT_EQ(lists.listT.rowCount(), 1);
    // The net is now 1 and both deductions still come off: 1 - 3000 - 2000 = -4999. A negative
    // payment is written as it stands.
    EXPECT_EQ(paymentLine(0), "1|-4999.00|Petrovi} Marko|Zarada-5-2024|240|160000000000012395|*|97|BOP|10007|231111");
    EXPECT_EQ(lists.listNK.rowCount(), 0);
    EXPECT_EQ(rowsOf(lists.listObaveze), obaveze);
    EXPECT_TRUE(loadRefusal(lists).isEmpty());
    // The 18 lines on screen belong to the earlier load. liabilityRows() gives only those that
    // count for the present one, so the totals, the account check and the batch file pass over
    // them.
    EXPECT_TRUE(liabilityRows(lists).empty());
    EXPECT_EQ(lists.txtUkupnoD, Money());
    EXPECT_EQ(lists.txtUkupnoP, Money());
    EXPECT_FALSE(hasCommitmentLines(lists));
    // The account check sees no liability amount on 231111 against the net line's -4999, as the
    // kept lines do not count.
    EXPECT_EQ(ProveriKonta(lists), QStringList{"Konto 231111 nije jednak u COM i PAY fajlu! Com = 0 PAY = -4999"});
    const BatchHeader h{QStringLiteral("12345"), QStringLiteral("123456"), QStringLiteral("01"), QStringLiteral("01"),
                        QDate(2024, 5, 31)};
    EXPECT_FALSE(TrezorCOM(h, lists).contains("<LINE_"));

    // A line typed over in the dialog, and a new one, count; the rest do not.
    setLiabilityLine(lists.listObaveze, 2, QStringLiteral("231111"), Money(100), Money(), QStringLiteral("01"));
    setLiabilityLine(lists.listObaveze, 0, QStringLiteral("411111"), Money(), Money(100), QStringLiteral("01"));
    // Typing a line does not add it to the totals; they are summed here, over the rows that count.
    SaberiObaveze(lists);
    EXPECT_EQ(liabilityRows(lists), std::vector<int>({1, 18}));
    EXPECT_EQ(lists.txtUkupnoD, Money(100));
    EXPECT_EQ(lists.txtUkupnoP, Money(100));
    const QByteArray com = TrezorCOM(h, lists);
    EXPECT_EQ(com.count("<LINE_EXPENDITURE>"), 1);
    EXPECT_EQ(com.count("<LINE_LIABILITY>"), 1);
    // A debit of 100 and its credit of 100 make a batch of 100, not 200.
    EXPECT_TRUE(com.contains("<BATCH_AMOUNT>100.00</BATCH_AMOUNT>"));

    // A load with its summary replaces them all.
    accounts();
    load(may());
    // With accounts and tax lines the load writes its own liability lines, so every row on screen
    // counts again.
    EXPECT_EQ(liabilityRows(lists).size(), std::size_t(lists.listObaveze.rowCount()));
}

// Each loader keeps the tab it loads with the choice, whatever the choice
// said: the window compares it with the tab in front.
TEST_F(SalaryLoadTest, TheLoadKeepsItsOwnTab)
{
    SalaryChoice c = may();
    // Wrong for three of the four loaders, so a loader that merely copied the choice would fail.
    c.tab = LoadTab::Porodiljsko;
    using Loader = LoadResult (*)(Database&, const SalaryChoice&, EmployeeCache&, TreasuryLists&);
    const std::pair<Loader, LoadTab> loaders[] = {{&UcitajZarade, LoadTab::Zarade},
                                                  {&UcitajOstale, LoadTab::Ostale},
                                                  {&UcitajBolovanje, LoadTab::Bolovanje},
                                                  {&UcitajPorodiljsko, LoadTab::Porodiljsko}};
    for (const auto& [loader, tab] : loaders) {
        cache = EmployeeCache::read(db());
        // No compensation rows exist and no order is chosen, yet each loader reports Loaded:
        // having nothing to pay is not a failure.
        ASSERT_EQ(loader(db(), c, cache, lists), LoadResult::Loaded);
        ASSERT_TRUE(lists.showing.shownChoice());
        EXPECT_EQ(lists.showing.shownChoice()->tab, tab);
    }
}

TEST_F(SalaryLoadTest, WhoTakesPart)
{
    employee(8, QStringLiteral("Ili}"), QStringLiteral("111"), 2);
    calculation(false, 2, 8, {1000, 100});
    calculation(false, 3, 9, {500});     // employee 9 came after the cache was built
    // Still paid, under ID 10012, but with an empty name and account.
    calculation(false, 4, 12, {700});    // employee 12 is not in radnici at all
    calculation(false, 5, 0, {900});     // no employee
    calculation(false, 6, 10, {0, 50});  // no net
    SalaryChoice c = may();
    c.chkObustave = false;
    // The cache is read before employee 9 is written. The load must find him in the database
    // itself and add him to the cache, which is why load(), with its fresh read, is not used here.
    cache = EmployeeCache::read(db());
    employee(9, QStringLiteral("Novi"), QStringLiteral("222"), 1);
    ASSERT_EQ(UcitajZarade(db(), c, cache, lists), LoadResult::Loaded);
    // Employee 0 and employee 10, who has tax but no net, get no line.
    EXPECT_EQ(paymentColumn(PaymentColumn::ID).mid(6), QStringList({"10007", "10008", "10009", "10012"}));
    EXPECT_EQ(paymentColumn(PaymentColumn::Primalac).mid(6),
              QStringList({"Petrovi} Marko", "Ili} Marko", "Novi Marko", ""}));
    EXPECT_EQ(paymentColumn(PaymentColumn::Racun).last(), "");
    EXPECT_EQ(cache.find(9)->Naziv, "Novi Marko");

    // One work unit: its employees alone, in every total.
    c.idRj = 2;
    ASSERT_EQ(UcitajZarade(db(), c, cache, lists), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::ID).mid(6), QStringList({"10008"}));
    // The tax is employee 8's alone; the 6000 of employee 7 in the other unit is left out, so the
    // filter works on the totals as well as on the net lines.
    EXPECT_EQ(paymentCell(0, PaymentColumn::Iznos), "100.00");
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "1000");

    // No net lines: public-revenue lines of "0.00", every summary amount "0", no liability line.
    c.idRj = 0;
    c.chkNeto = false;
    ASSERT_EQ(UcitajZarade(db(), c, cache, lists), LoadResult::Loaded);
    // The public-revenue amounts are gathered with the net lines, so switching those off leaves
    // six lines of zero, not the month's tax.
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos), QStringList(6, QStringLiteral("0.00")));
    EXPECT_EQ(lists.listObaveze.rowCount(), 0);
    EXPECT_EQ(lists.txtUkupnoD.toString(), "0");
}

// The net paid is carried as the lines write it, to the para, so the summary,
// the liability lines and the account check agree with the payment lines.
TEST_F(SalaryLoadTest, TheNetPaidTotalIsTheSumOfItsLinesToThePara)
{
    // Without deductions the net line is the rounded net itself.
    db().execute(QStringLiteral("DELETE FROM obracun_obustava"));
    db().execute(QStringLiteral("UPDATE obracuni SET NETO = 1000.005"));
    employee(8, QStringLiteral("Ili}"), shortAccount(160, 8), 1);
    calculation(false, 2, 8, {-0.005});
    SalaryChoice c = may();
    c.chkObustave = false;
    ASSERT_EQ(load(c), LoadResult::Loaded);
    // 1000.005 is paid as 1000.01. Had employee 8's -0.005 been added in, the total would be
    // 1000.00 and no longer match the one line.
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos).mid(6), QStringList({"1000.01"}));  // employee 8 takes no part
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "1000.01");
    employee(9, QStringLiteral("Novi"), shortAccount(160, 9), 1);
    calculation(false, 3, 9, {2000.0049});
    ASSERT_EQ(load(c), LoadResult::Loaded);
    EXPECT_EQ(paymentColumn(PaymentColumn::Iznos).mid(6), QStringList({"1000.01", "2000.00"}));
    // 1000.01 + 2000.00, the rounded lines added up. Summing first would give 3000.0099, an amount
    // that no set of lines can pay.
    EXPECT_EQ(lists.listNK.cell(0, SummaryColumn::Iznos), "3000.01");
    // Only the net account is looked at: the employer's unemployment of 100 has a liability line
    // but no payment line, so other accounts need not agree.
    EXPECT_TRUE(ProveriKonta(lists).filter(QStringLiteral("231111")).isEmpty());
}

// Amounts kept beyond a double's digits, and sums a double cannot hold: the
// deductions and linked advances taken off the net to the para.
TEST_F(SalaryLoadTest, SumsBeyondADoublesDigitsAreExact)
{
    db().execute(QStringLiteral("DELETE FROM obracun_obustava"));
    // At this size neighbouring doubles lie 0.125 apart, so the 0.09 would be lost. The amount is
    // bound as money, not as a double.
    db().execute(QStringLiteral("UPDATE obracuni SET NETO = ?"), {QVariant::fromValue(readMoney("900000000000000.09"))});
    // Written by hand because the fixture's deduction() takes a double, which would drop the 0.03.
    // Two equal rows make the database add them up.
    for (const char* iznos : {"300000000000000.03", "300000000000000.03"})
        db().execute(QStringLiteral("INSERT INTO obracun_obustava (id_obracun, akontacija, id_obustava, Iznos) "
                                    "VALUES (1, 0, 3, ?)"),
                     {QVariant::fromValue(readMoney(iznos))});
    deduction(true, 1, 3, 0, 0.01);
    db().execute(QStringLiteral("INSERT INTO obracun_ostale_zarade (id_ooz, NETO) VALUES (5, ?)"),
                 {QVariant::fromValue(readMoney("100000000000000.01"))});
    db().execute(QStringLiteral("INSERT INTO Obracuni_Ostale_Zarade_Veza (ID_obracun, ID_OOz) VALUES (1, 5)"));
    SalaryChoice c = may();
    c.chkObustave = false;
    c.bruto = true;
    // 900000000000000.09 - 600000000000000.06 - 0.01 - 100000000000000.01: final net, the final's
    // deductions, the advance's deduction and the linked advance.
    EXPECT_EQ(netLine(c), "200000000000000.01");
}

TEST_F(SalaryLoadTest, AFailedReadChangesNothing)
{
    load(may());
    const QStringList before = rowsOf(lists.listT);
    const QStringList summary = rowsOf(lists.listNK);
    const QStringList liabilities = rowsOf(lists.listObaveze);
    const QString totals = QStringList({lists.txtUkupno.toString(), lists.txtUkupnoD.toString(),
                                        lists.txtUkupnoP.toString()}).join('|');
    // Compares the lists as they are now with the copies taken after the good load, and the cache
    // with that load's net. It is called after each of the two failures.
    auto unchanged = [&] {
        EXPECT_EQ(rowsOf(lists.listT), before);
        EXPECT_EQ(rowsOf(lists.listNK), summary);
        EXPECT_EQ(rowsOf(lists.listObaveze), liabilities);
        EXPECT_EQ(QStringList({lists.txtUkupno.toString(), lists.txtUkupnoD.toString(), lists.txtUkupnoP.toString()})
                      .join('|'),
                  totals);
        EXPECT_EQ(cache.find(7)->Neto.toString(), "60000");
    };
    // June's lines each in range, their total not: the payment lines were
    // replaced before their total failed.
    employee(8, QStringLiteral("Veliki"), QStringLiteral("160-0000000124-92"), 1);
    // Net and tax can each be held, but their sum of 1000000000000000 is out of the money range,
    // so the failure comes late in the load and not while reading.
    calculation(false, 2, 8, {900000000000000, 100000000000000}, 6);
    SalaryChoice june = may();
    june.mesec = 6;
    EXPECT_THROW(UcitajZarade(db(), june, cache, lists), MoneyRangeError);
    unchanged();
    // Employee 8 was written after the cache was read. A load that fails must also take back an
    // employee it added on the way.
    EXPECT_FALSE(cache.find(8));

    db().execute(QStringLiteral("DROP TABLE obracun_obustava"));
    // The second failure comes from the database, on a table the salary needs for its deductions.
    EXPECT_THROW(UcitajZarade(db(), may(2), cache, lists), DbError);
    unchanged();
}

// Two employees in two units, each with an advance and a final calculation, and creditor kinds
// that each stand for one case: several deductions with payment details, a kind marked obrisana,
// one with deductions in the advance only, one with none at all, and one whose number equals an
// employee's payment ID.
class CreditorLinesTest : public TreasuryTest {
protected:
    void SetUp() override
    {
        TreasuryTest::SetUp();
        accounts();
        // The reference used for a creditor line that finds none in an assignment.
        db().execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_krediti) VALUES ('KRED-1')"));
        employee(1, QStringLiteral("A"), QStringLiteral("1"), 1);
        employee(2, QStringLiteral("B"), QStringLiteral("2"), 2);
        calculation(true, 11, 1, {10000});
        calculation(true, 12, 2, {10000});
        calculation(false, 21, 1, {30000});
        calculation(false, 22, 2, {30000});
        creditor(5, QStringLiteral("Banka"), QStringLiteral("160-55-08"));
        creditor(6, QStringLiteral("Sindikat"));
        creditor(8, QStringLiteral("Samo akontacija"));
        creditor(10007, QStringLiteral("Veliki broj"));
        creditor(9, QStringLiteral("Bez obustava"));
        db().execute(QStringLiteral("UPDATE obustaveproc SET obrisana = 1 WHERE id_obustava_proc = 6"));
        assignment(51, 5, QStringLiteral("221"), QStringLiteral("97"), QStringLiteral("A-1"));
        assignment(52, 5, QStringLiteral("222"), QStringLiteral("11"), QStringLiteral("F-1"));
        // No payment code, but a model and a reference: the line takes the code 246 and keeps the
        // other two.
        assignment(53, 5, QString(), QStringLiteral("97"), QStringLiteral("F-2"));
        // No reference: the line then uses none of this assignment, neither its code 223 nor its
        // model 97.
        assignment(61, 6, QStringLiteral("223"), QStringLiteral("97"), QString());
        deduction(true, 11, 5, 51, 1500);    // advance
        // For kind 5 in the whole month and in part 2, this row's assignment supplies code, model
        // and reference, although the advance's row was written earlier.
        deduction(false, 21, 5, 52, 1000);   // final, the first written
        deduction(false, 22, 5, 53, 1500);
        deduction(false, 21, 6, 61, 300);
        deduction(true, 12, 8, 0, 400);      // advance only
        deduction(false, 22, 10007, 0, 10);
    }
    // The creditor lines as "ID|amount|code|model|reference".
    QStringList creditorLines(const SalaryChoice& c)
    {
        EXPECT_EQ(load(c), LoadResult::Loaded);
        QStringList out;
        for (int i = 0; i < lists.listT.rowCount(); ++i)
            if (lists.listT.cell(i, PaymentColumn::Svrha) == "Obustave iz LD")
                out << QStringList({lists.listT.cell(i, PaymentColumn::ID), paymentCell(i, PaymentColumn::Iznos),
                                    lists.listT.cell(i, PaymentColumn::Sifra), lists.listT.cell(i, PaymentColumn::Model),
                                    lists.listT.cell(i, PaymentColumn::Poziv)})
                              .join('|');
        return out;
    }
};

TEST_F(CreditorLinesTest, OneLinePerKindWithBookedLinesOfThePart)
{
    // Kind 5 adds up 1500 + 1000 + 1500 over both parts and both employees. Kind 6 is paid
    // although marked obrisana, and kind 9, without deductions, has no line.
    EXPECT_EQ(creditorLines(may(0)), QStringList({"5|4000.00|222|11|F-1", "6|300.00|246||KRED-1", "8|400.00|246||KRED-1",
                                                  "10007|10.00|246||KRED-1"}));
    // The advance alone: its own assignment 51 now gives the details, and the kinds deducted only
    // in the final are gone.
    EXPECT_EQ(creditorLines(may(1)), QStringList({"5|1500.00|221|97|A-1", "8|400.00|246||KRED-1"}));
    EXPECT_EQ(creditorLines(may(2)),
              QStringList({"5|2500.00|222|11|F-1", "6|300.00|246||KRED-1", "10007|10.00|246||KRED-1"}));

    // Kind 10007 gives its sum to its own line only, never to employee 7's net line.
    employee(7, QStringLiteral("C"), QStringLiteral("7"), 1);
    calculation(false, 27, 7, {5000});
    load(may(0));
    const QStringList ids = paymentColumn(PaymentColumn::ID);
    ASSERT_EQ(ids.count(QStringLiteral("10007")), 2);
    // Net lines come before creditor lines, so the first match is the employee's and the last the
    // creditor's.
    EXPECT_EQ(paymentCell(int(ids.indexOf(QStringLiteral("10007"))), PaymentColumn::Iznos), "5000.00");
    EXPECT_EQ(paymentCell(int(ids.lastIndexOf(QStringLiteral("10007"))), PaymentColumn::Iznos), "10.00");
    // The three nets before deductions, 30000 + 30000 + 5000: what is taken off an employee goes
    // to a creditor, so the total stays the same.
    EXPECT_EQ(lists.txtUkupno.toString(), "65000");  // 60290 net paid and 4710 to the creditors
}

TEST_F(CreditorLinesTest, OneUnitAndNoReferenceRecord)
{
    SalaryChoice c = may(0);
    c.idRj = 2;
    // Employee 2's deductions only: kind 5 falls from 4000 to 1500 and takes its details from
    // assignment 53. Kind 6 was deducted from employee 1 alone and has no line.
    EXPECT_EQ(creditorLines(c), QStringList({"5|1500.00|246|97|F-2", "8|400.00|246||KRED-1", "10007|10.00|246||KRED-1"}));
    db().execute(QStringLiteral("DELETE FROM parametri3"));
    // Without the parametri3 record the reference stays empty on each line, even for kind 5 whose
    // assignment has A-1; code and model still come from the assignment.
    EXPECT_EQ(creditorLines(may(1)), QStringList({"5|1500.00|221|97|", "8|400.00|246||"}));
}

TEST_F(CreditorLinesTest, MarkedFromTheSeventhLine)
{
    SalaryChoice c = may(1);
    // Dropping the six public-revenue lines moves the net and creditor lines up to 1 to 4.
    c.chkPorez = false;
    load(c);
    // Two net lines, two creditor lines: none reaches line 7.
    ASSERT_EQ(lists.listT.rowCount(), 4);
    EXPECT_EQ(paymentColumn(PaymentColumn::RB), QStringList({"1", "2", "3", "4"}));
    // The marking goes by line number and not by kind of line, so the same creditor lines are
    // plain here and red and bold below.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(lists.listT.cellColor(i, PaymentColumn::Iznos).isValid());
    EXPECT_FALSE(lists.listT.bold(2));
    load(may(1));
    ASSERT_EQ(lists.listT.rowCount(), 10);
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(lists.listT.cellColor(i, PaymentColumn::Poziv), PaymentLineModel::red());
        EXPECT_TRUE(lists.listT.bold(i));
    }
}

}  // namespace
