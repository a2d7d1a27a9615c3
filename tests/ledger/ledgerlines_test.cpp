/*
 * Checks how the lines of a payroll journal are made, from the run list and the firm's accounts to
 * the sums of both sides. NapraviStandardnuSemu fills listK with account pairs, and PopuniNalogTip
 * fills listN by one of four schemes, the fourth from the deductions in listBanke.
 * ProveriKontaSeme and ProveriKontaStavki then go over a filled list and mark accounts missing
 * from the chart. The remaining tests cover creditors, posting dates, journal numbers and the K2
 * switch. Filling listN adds to what is there, so the tests clear it between schemes.
 */
#include "ledger/ledgerlines.h"
#include "ledgerfixture.h"
#include "platform/numbers.h"

namespace {

using namespace Ledger;

class LedgerLinesTest : public LedgerTest {
protected:
    TextListModel listK{listKColumns()};
    TextListModel listN{listNColumns()};
    TextListModel listBanke{listBankeColumns()};

    // Gives the plain cell texts, where an amount reads "3600"; shown() below gives "3,600.00" for
    // such an amount.
    QStringList row(const TextListModel& m, int r) const { return m.texts(r); }
    // A row as the list shows it: amounts in the one form.
    static QStringList shown(const TextListModel& m, int r)
    {
        QStringList texts;
        for (int c = 0; c < m.columnCount(); ++c)
            texts << m.data(m.index(r, c)).toString();
        return texts;
    }
};

TEST_F(LedgerLinesTest, StandardSchemeTakesTheFirmsAccountsAndEachTotalBox)
{
    NapraviStandardnuSemu(db(), spisak.list, listK);
    EXPECT_EQ(listK.rowCount(), 0);  // no accounts of the firm yet

    setAccounts();
    // One debit account is replaced, so the first line must show 45000000 where the others follow
    // the D<n> pattern. This tells that the account is read from its own column.
    db().execute("UPDATE gk_nalog SET D_Neto = '45000000'");
    setTotals();
    NapraviStandardnuSemu(db(), spisak.list, listK);
    // Without an owner there are eight lines; the owner adds five more, which makes thirteen.
    ASSERT_EQ(listK.rowCount(), 8);
    // Each line's amount the money type's, shown in the one form.
    EXPECT_EQ(shown(listK, 0), QStringList({"Obaveze za NETO", "45000000", "P1", "980.50", "", "", ""}));
    // Units are ten-thousandths: 980.50 is 9805000.
    EXPECT_EQ(listK.rows()[0].cells[kIznos], ListCell(Money::fromUnits(9805000)));
    const char* expected[][4] = {{"POREZ na zarade", "D2", "P2", "100"},
                                 {"PIO na teret poslodavca", "D3", "P3", "31"},
                                 {"ZO na teret poslodavca", "D4", "P4", "32"},
                                 {"NEZ na teret poslodavca", "D5", "P5", "33"},
                                 {"PIO na teret radnika", "D6", "P6", "61"},
                                 {"ZO na teret radnika", "D7", "P7", "62"},
                                 {"NEZ na teret radnika", "D8", "P8", "63"}};
    for (int i = 0; i < 7; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(listK.cell(i + 1, c), expected[i][c]) << i << "/" << c;

    // The owner's row brings the owner's five lines with the owner's accounts.
    listK.clear();
    // The keys are columns of the owner's row. Column 9 (3600) goes to the net line, column 5
    // (400) to the tax line and column 8 (50) to the last line.
    spisak.addOwner({{3, "5000"}, {5, "400"}, {6, "700"}, {7, "250"}, {8, "50"}, {9, "3600"}});
    NapraviStandardnuSemu(db(), spisak.list, listK);
    ASSERT_EQ(listK.rowCount(), 13);
    EXPECT_EQ(row(listK, 8).mid(0, 4), QStringList({"Obaveze za neto vlasnik", "D9", "P9", "3600"}));
    EXPECT_EQ(row(listK, 9).mid(0, 4), QStringList({"Porez na dohodak vlasnik", "D10", "P10", "400"}));
    EXPECT_EQ(row(listK, 12).mid(0, 4), QStringList({"Obaveze NEZ - vlasnik", "D13", "P13", "50"}));
}

TEST_F(LedgerLinesTest, AccountChecksMarkOnlyTheMissingCellAndDescribeTheOthers)
{
    // The quote in x'y checks that such a code is looked up like the others.
    Chart chart{{"45000000", "Obaveze"}, {"52000000", "Troskovi"}, {"x'y", "Navodnik"}};
    TextListRow a, b;
    // "4500" is not in the chart although a longer account begins with it, so a part of a code
    // must not match. The spaces around 45000000 must not hinder the match.
    a.cells = {"Obaveze za NETO", "4500", " 45000000 ", "1", "", "", ""};
    b.cells = {"POREZ", "x'y", "52000000", "2", "", "", ""};
    listK.appendRow(a);
    listK.appendRow(b);
    ProveriKontaSeme(chart, listK);
    EXPECT_EQ(listK.cellColor(0, kKontoDug), kMissingAccount);
    EXPECT_EQ(listK.cell(0, kOpisDug), "");
    EXPECT_FALSE(listK.cellColor(0, kKontoPot).isValid());
    EXPECT_EQ(listK.cell(0, kOpisPot), "Obaveze");
    EXPECT_EQ(listK.cell(1, kOpisDug), "Navodnik");
    EXPECT_FALSE(listK.cellColor(1, kKontoDug).isValid());

    // With no employees, scheme 2 still gives its five fixed lines, which are enough to check both
    // outcomes. A missing account gets a single space as its description here, not an empty text
    // as in listK.
    PopuniNalogTip(2, spisak.list, listBanke, listN);
    ProveriKontaStavki(chart, listN);
    for (int r = 0; r < listN.rowCount(); ++r) {
        const bool known = chart.contains(listN.cell(r, nKonto));
        EXPECT_EQ(listN.cellColor(r, nKonto).isValid(), !known) << r;
        EXPECT_EQ(listN.cell(r, nOpis), known ? chart.value(listN.cell(r, nKonto)) : " ") << r;
    }
}

TEST_F(LedgerLinesTest, SchemeTwoGivesEachEmployeeHisLineWithTheAnalytics)
{
    // Column 32 is credited for each employee, while column 27 is summed into one debit line: 1500
    // + 3000 + 4500 = 9000. Column 0 holds 4, 7 and 12, yet the analytics expected below are 1, 2
    // and 0, so the number itself is not copied.
    spisak.addRow({{0, "4"}, {32, "1000"}, {27, "1500"}});
    spisak.addRow({{0, "7"}, {32, "2000"}, {27, "3000"}});
    spisak.addRow({{0, "12"}, {32, "3000"}, {27, "4500"}, {35, "40"}});
    PopuniNalogTip(2, spisak.list, listBanke, listN);
    // Three employee lines and five closing lines.
    ASSERT_EQ(listN.rowCount(), 8);
    EXPECT_EQ(shown(listN, 0), QStringList({"45000000", "1", "45000001", " ", "0.00", "1,000.00"}));
    EXPECT_EQ(shown(listN, 1), QStringList({"45000000", "2", "45000002", " ", "0.00", "2,000.00"}));
    EXPECT_EQ(shown(listN, 2), QStringList({"45000000", "0", "45000000", " ", "0.00", "3,000.00"}));
    EXPECT_EQ(shown(listN, 5), QStringList({"45300000", "0", "45300000", " ", "0.00", "40.00"}));
    EXPECT_EQ(shown(listN, 6), QStringList({"52000000", "0", "52000000", " ", "9,000.00", "0.00"}));

    // The owner's two lines stand between the employees' and the closing lines.
    listN.clear();
    // The owner's column 9 is credited on one line and column 3 debited on the next. Column 5
    // (400) goes into the first closing line, which moves from row 3 to row 5.
    spisak.addOwner({{3, "5000"}, {5, "400"}, {9, "3600"}});
    PopuniNalogTip(2, spisak.list, listBanke, listN);
    ASSERT_EQ(listN.rowCount(), 10);
    EXPECT_EQ(shown(listN, 3), QStringList({"45000000", "0", "45000000", " ", "0.00", "3,600.00"}));
    EXPECT_EQ(shown(listN, 4), QStringList({"52400000", "0", "52400000", " ", "5,000.00", "0.00"}));
    EXPECT_EQ(listN.amount(5, nPotrazuje), Money(400));
}

TEST_F(LedgerLinesTest, AJournalAmountIsRoundedToTheParaHalvesAwayFromZero)
{
    // Both 1000.125 and -0.125 lie on a half, and they go to 1000.13 and -0.13. 2.1249 is below
    // the half and goes down to 2.12.
    const std::pair<const char*, Money> cases[] = {{"1000.125", Money::fromUnits(10001300)},
                                                   {"-0.125", Money::fromUnits(-1300)},
                                                   {"2.1249", Money::fromUnits(21200)},
                                                   {"7.5", Money::fromUnits(75000)}};
    for (const auto& [net, line] : cases)
        spisak.addRow({{0, "1"}, {32, net}});
    PopuniNalogTip(2, spisak.list, listBanke, listN);
    // The employees' lines come first and in the order of the run list, so one index serves both
    // the list and the cases.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(listN.amount(r, nPotrazuje), cases[r].second) << cases[r].first;
}

TEST_F(LedgerLinesTest, AnEmptyRunListGivesEachSchemeItsFixedLines)
{
    // Indexed by scheme number less one: schemes 1 and 2 keep their fixed lines with zero amounts,
    // while 3 and 4 give none.
    const int counts[] = {27, 5, 0, 0};
    for (int tip = 1; tip <= 4; ++tip) {
        SCOPED_TRACE(tip);
        listN.clear();
        PopuniNalogTip(tip, spisak.list, listBanke, listN);
        EXPECT_EQ(listN.rowCount(), counts[tip - 1]);
        EXPECT_EQ(SaberiStavkeNaloga(listN), std::make_pair(Money(), Money()));
    }
    listN.clear();
    PopuniNalogTip(1, spisak.list, listBanke, listN);
    EXPECT_EQ(shown(listN, 0), QStringList({"45000000", "0", "45000000", " ", "0.00", "0.00"}));
    EXPECT_EQ(shown(listN, 21), QStringList({"52010000", "0", "52001000", " ", "0.00", "0.00"}));
}

TEST_F(LedgerLinesTest, SchemeOneAndThreeBalanceAndThreeDropsItsZeroLines)
{
    // Column 28 adds up to 60 + 120.5 = 180.50, which scheme 3 shows below as both debit and
    // credit of its first line. Columns 33, 34 and 35 are given in the first row only.
    spisak.addRow({{4, "700"}, {28, "60"}, {29, "140"}, {33, "120"}, {34, "10.25"}, {35, "40"}});
    spisak.addRow({{4, "1400"}, {28, "120.5"}});
    spisak.addOwner({{5, "400"}, {9, "3000"}});
    for (int tip : {1, 3, 4}) {
        SCOPED_TRACE(tip);
        listN.clear();
        PopuniNalogTip(tip, spisak.list, listBanke, listN);
        const auto [dug, pot] = SaberiStavkeNaloga(listN);
        EXPECT_EQ(dug, pot);
    }
    listN.clear();
    PopuniNalogTip(3, spisak.list, listBanke, listN);
    EXPECT_EQ(shown(listN, 0), QStringList({"45100000", "0", "45100000", " ", "180.50", "180.50"}));
    EXPECT_EQ(listN.cell(1, nKonto), "45200000");  // PIO 140
    EXPECT_EQ(listN.cell(2, nKonto), "45300000");  // ZO and NEZ of the employees are 0: gone
    // A line may have one side at zero, but not both.
    for (int r = 0; r < listN.rowCount(); ++r)
        EXPECT_FALSE(listN.amount(r, nDuguje) == Money() && listN.amount(r, nPotrazuje) == Money()) << r;
}

TEST_F(LedgerLinesTest, SchemeFourSplitsTheDeductionsOfKindFiveFromTheOthers)
{
    // Kind 5 alone gives 1000 under analytics 3. Kinds 6 and 9 together give 300 + 200 = 500 under
    // analytics 4, and the debit line takes all 1500.
    for (const auto& [id, iznos] : {std::pair{"5", "1000"}, std::pair{"6", "300"}, std::pair{"9", "200"}}) {
        TextListRow r;
        // The row needs its full width before cells are set by column number.
        r.cells.assign(listBanke.columns().size(), QString());
        r.cells[bId] = id;
        r.cells[bIznos] = iznos;
        listBanke.appendRow(r);
    }
    PopuniNalogTip(4, spisak.list, listBanke, listN);
    ASSERT_EQ(listN.rowCount(), 3);
    EXPECT_EQ(shown(listN, 0), QStringList({"45000000", "0", "45000000", " ", "1,500.00", "0.00"}));
    EXPECT_EQ(shown(listN, 1), QStringList({"46900000", "3", "46900003", " ", "0.00", "1,000.00"}));
    EXPECT_EQ(shown(listN, 2), QStringList({"46900000", "4", "46900004", " ", "0.00", "500.00"}));
}

TEST_F(LedgerLinesTest, CreditorsAreTheKindsBookedInEitherPartWithBothSums)
{
    const qint64 k5 = insert("obustaveproc", {{"obustava", "Sindikat"}, {"tekuci_Racun", "160-1"}, {"Tip", 1}});
    const qint64 k6 = insert("obustaveproc", {{"obustava", "Kredit"}, {"Tip", 3}});
    // This kind is marked as deleted. It must still be listed, because amounts were booked on it
    // in the month.
    const qint64 k7 = insert("obustaveproc", {{"obustava", "Stara"}, {"Tip", 0}, {"obrisana", 1}});
    const qint64 r = addEmployee("Antic", "Ana");
    const qint64 fin = postFinal(r, 5, 2024, {{"NETO", 1000}});
    const qint64 adv = postAdvance(r, 5, 2024, {{"NETO", 500}});
    const qint64 april = postFinal(r, 4, 2024, {{"NETO", 1000}});
    // The akontacija flag says whether the calculation's id is that of an advance or of a final
    // one, so it has to agree with the id passed in.
    auto book = [this](qint64 obracun, bool akontacija, qint64 kind, double iznos) {
        insert("obracun_obustava",
               {{"id_obracun", obracun}, {"akontacija", akontacija ? 1 : 0}, {"id_obustava", kind}, {"Iznos", iznos}});
    };
    book(fin, false, k7, 1000);
    book(adv, true, k7, 250.5);
    book(adv, true, k5, 40);
    book(april, false, k6, 99);  // another month
    UcitajKreditore(db(), "5 - Maj", "2024", listBanke);
    ASSERT_EQ(listBanke.rowCount(), 2);
    EXPECT_EQ(shown(listBanke, 0).mid(0, 5), QStringList({"Sindikat", "160-1", "40.00", QString::number(k5), "1"}));
    // The sum joins both parts of the month: 1000 from the final and 250.50 from the advance. The
    // kind booked in April only has no row at all.
    EXPECT_EQ(shown(listBanke, 1).mid(0, 5), QStringList({"Stara", "", "1,250.50", QString::number(k7), "0"}));
    EXPECT_EQ(listBanke.amount(1, bIznos), Money::fromUnits(12505000));

    // A month that can't be read empties the list, which held two rows until now.
    UcitajKreditore(db(), "abc", "2024", listBanke);
    EXPECT_EQ(listBanke.rowCount(), 0);
}

TEST_F(LedgerLinesTest, ThePostingDateIsTheLastDayOfTheMonthHandedOver)
{
    // Only the number at the start of the month's text counts, whatever the spacing after it.
    // February 2024 ends on the 29th because the year is a leap year, and a text without a number
    // or a month past 12 gives an invalid date.
    const struct {
        const char* mesec;
        const char* godina;
        QDate datum;
    } cases[] = {{"5 - Maj", "2024", QDate(2024, 5, 31)},
                 {"2 -  Februar", "2024", QDate(2024, 2, 29)},
                 {"12 - Decembar", "2024", QDate(2024, 12, 31)},
                 {"11- Novembar", "2023", QDate(2023, 11, 30)},
                 {"abc", "2024", QDate()},
                 {"13", "2024", QDate()}};
    for (const auto& c : cases)
        EXPECT_EQ(poslednjiDanMeseca(c.mesec, c.godina), c.datum) << c.mesec;
}

TEST_F(LedgerLinesTest, TotalsAreFixedPointSumsWithThousands)
{
    // The empty and the unreadable debit count as zero, so the debits make 1234567.75, or
    // 12345677500 units. The four credits of 0.10 make 0.40, or 4000 units.
    for (const char* dug : {"1234567.5", "0.25", "", "abc"}) {
        TextListRow r;
        r.cells = {"1", "0", "1", " ", dug, "0.10"};
        listN.appendRow(r);
    }
    EXPECT_EQ(SaberiStavkeNaloga(listN), std::make_pair(Money::fromUnits(12345677500), Money::fromUnits(4000)));
}

TEST_F(LedgerLinesTest, JournalsAndTheirNextNumbers)
{
    // Journal 150 must be left out of the list. Journal 4 has texts longer than the table keeps:
    // the list shows them whole, while the table's entry is cut to 50 and 255 characters.
    company().execute("INSERT INTO NalogZaKnjizenje (id_nalog, Nalog, Opis) VALUES (3, 'PL', 'Plate'), "
                      "(150, 'X', 'Van opsega'), (4, ?, ?)",
                      {QString(60, 'a'), QString(300, 'b')});
    for (int n = 1; n <= 7; ++n)
        company().execute("INSERT INTO NalogZaKnjizenje_opsti (id_tip_naloga, podnalog) VALUES (3, ?)", {n});
    JournalTable table;
    const QStringList items = UcitajTipoveNaloga(company(), false, table);
    EXPECT_EQ(items, QStringList({"3 - PL - Plate", "4 - " + QString(60, 'a') + " - " + QString(300, 'b')}));
    EXPECT_EQ(table.entry(4).prefiks.size(), 50);
    EXPECT_EQ(table.entry(4).opis.size(), 255);
    EXPECT_TRUE(table.listed(3));
    EXPECT_FALSE(table.listed(150));
    EXPECT_FALSE(table.listed(0));
    // Journal 3 has the numbers 1 to 7, so 8 follows; journal 4 has none yet and starts at 1.
    EXPECT_EQ(sledeciBroj(company(), 3), 8);
    EXPECT_EQ(sledeciBroj(company(), 4), 1);

    const std::unique_ptr<Database> sheme = Database::open(path("root/G2024/TvSheme2.mdb"), true);
    // The same table is filled a second time, now from the scheme database, whose journals have no
    // prefix column. The prefix then becomes the number itself, "3".
    EXPECT_EQ(UcitajTipoveNaloga(*sheme, true, table), QStringList({"3 - Plate", "7 - Zarade TV2"}));
    EXPECT_EQ(table.entry(3).prefiks, "3");
    EXPECT_EQ(table.entry(3).opis, "Plate");
    EXPECT_FALSE(table.listed(4));  // listed by the last filling only
    // Refilling takes journal 4 off the list but leaves its old entry in place, so an entry should
    // be used only after listed() has been asked.
    EXPECT_EQ(table.entry(4).prefiks.size(), 50);
}

TEST_F(LedgerLinesTest, TheK2ModeNeedsASwitchOtherThanZero)
{
    // The company database starts with no row in k2_kontrol, and that reads as off, as do NULL and
    // 0.
    EXPECT_FALSE(k2Mode(company()));
    company().execute("INSERT INTO k2_kontrol (KNJIZENJE2) VALUES (NULL)");
    EXPECT_FALSE(k2Mode(company()));
    company().execute("UPDATE k2_kontrol SET KNJIZENJE2 = 0");
    EXPECT_FALSE(k2Mode(company()));
    company().execute("UPDATE k2_kontrol SET KNJIZENJE2 = 1");
    EXPECT_TRUE(k2Mode(company()));
    company().execute("DROP TABLE k2_kontrol");
    // A company database without the table must read as off too and not raise an error.
    EXPECT_FALSE(k2Mode(company()));
}

}  // namespace
