// The creditor payout view: creditors and amounts by part, the lines of one
// creditor with loan balances and net pay, labels and sorting.
#include "creditorfixture.h"

namespace {

// Drives CreditorView directly against a filled database and checks the state it exposes. show()
// takes year, month and part and fills the creditor list, its total and the labels;
// chooseCreditorRow() then fills listR and that list's own total, so each test shows first and
// chooses afterwards. An empty part stands for the whole month. All tests but the currency one
// start from fillMay(), which gives two creditors with 650 and 1000 in May.
TEST_F(CreditorTest, WholeMonthSumsBothPartsAndListsEachPart)
{
    fillMay();
    CreditorView v(db());
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QString());
    EXPECT_EQ(v.lblDeo, "0 -KONA~NA");
    EXPECT_EQ(v.lblMesec, "5 - Maj");
    ASSERT_EQ(v.listBanke.rowCount(), 2);
    EXPECT_EQ(listColumn(v.listBanke, 0), (QStringList{"Sindikat", "Banka kredit"}));
    EXPECT_EQ(listColumn(v.listBanke, 2), (QStringList{"650", "1000"}));  // the gone employee counts
    EXPECT_EQ(v.txtSviUkupno.toString(), "1650");
    // The whole row is compared, so the composed texts count too: the purpose joins the part label
    // with month and year, "0 -KONA~NA" and "5/2024".
    EXPECT_EQ(row(v.listBanke, 1),
              (QStringList{"Banka kredit", "300-7-60", "1000", "7", "3", "65-07316-411100-00-01-721", "1", "",
                           "Krediti po spisku 0 -KONA~NA 5/2024", "97", "", "", "0"}));

    v.chooseCreditorRow(1);
    EXPECT_EQ(v.lblBanka, "Banka kredit");
    EXPECT_EQ(v.lblTekuci, "300-7-60");
    ASSERT_EQ(v.listR.rowCount(), 2);
    // Both lines belong to one loan, paid in two parts, so the loan's figures repeat: twelve
    // months at 1000 make 12000, and 3000 booked leave 9000.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(v.listR.cell(r, CreditorView::colIme), "Anti} Ana");
        EXPECT_EQ(v.listR.cell(r, CreditorView::colPeriod), "3/2024 do 2/2025");
        EXPECT_EQ(v.listR.cell(r, CreditorView::colUkupno), "12000");
        EXPECT_EQ(v.listR.cell(r, CreditorView::colPreostalo), "9000");
        EXPECT_EQ(v.listR.cell(r, CreditorView::colModelLinije), "97");
        EXPECT_EQ(v.listR.cell(r, CreditorView::colPozivLinije), "11-22");
    }
    // The two lines bear the same name, so their order is not relied on.
    QStringList neto = listColumn(v.listR, CreditorView::colNeto);
    neto.sort();
    EXPECT_EQ(neto, (QStringList{"30000", "50000"}));  // the advance, then the final less the advance
    EXPECT_EQ(v.txtUkupno.toString(), "1000");

    // The union: the gone employee is left out of the lines and their total.
    v.chooseCreditorRow(0);
    // The creditor list said 650 and these lines give 600; the difference of 50 is the gone
    // employee's.
    EXPECT_EQ(listColumn(v.listR, 0), (QStringList{"Anti} Ana", "Anti} Ana", "Babi} Bora"}));
    EXPECT_EQ(v.listR.cell(2, CreditorView::colOpis), "clanarina B");
    EXPECT_EQ(v.listR.cell(2, CreditorView::colPeriod), "");
    EXPECT_EQ(v.txtUkupno.toString(), "600");
}

TEST_F(CreditorTest, PartsLabelsAndReference)
{
    fillMay();
    // A reference made of blanks counts as none, so the same one as in the test above is expected.
    db().execute(QStringLiteral("INSERT INTO parametri3 (poziv_na_broj_krediti) VALUES ('  ')"));
    CreditorView v(db());
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("1 - Prvi deo"));
    EXPECT_EQ(v.lblDeo, "1 deo");
    EXPECT_EQ(listColumn(v.listBanke, 2), (QStringList{"100", "500"}));
    EXPECT_EQ(v.listBanke.cell(0, CreditorView::colSvrha), "Krediti po spisku 1 deo 5/2024");
    EXPECT_EQ(v.listBanke.cell(0, CreditorView::colPoziv), "65-07316-411100-00-01-721");

    db().execute(QStringLiteral("UPDATE parametri3 SET poziv_na_broj_krediti = '97 123'"));
    // The part may be a bare number or carry its name, as in "1 - Prvi deo". Part two holds 200 +
    // 300 + 50 for the union, hence 550.
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("2"));
    EXPECT_EQ(v.lblDeo, "2 deo");
    EXPECT_EQ(listColumn(v.listBanke, 2), (QStringList{"550", "500"}));
    EXPECT_EQ(v.listBanke.cell(1, CreditorView::colPoziv), "97 123");
    v.chooseCreditorRow(1);
    EXPECT_EQ(listColumn(v.listR, CreditorView::colNeto), (QStringList{"50000"}));

    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QStringLiteral("3"));
    EXPECT_EQ(v.lblDeo, "3 deo");
    EXPECT_EQ(v.listBanke.rowCount(), 0);
    EXPECT_EQ(v.txtSviUkupno.toString(), "0");
    EXPECT_EQ(v.lblBanka, "Banka kredit");  // the creditor shown stays

    // April shows the same balance: everything booked counts.
    v.show(QStringLiteral("2024"), QStringLiteral("4 - April"), QString());
    ASSERT_EQ(v.listBanke.rowCount(), 1);
    v.chooseCreditorRow(0);
    EXPECT_EQ(listColumn(v.listR, CreditorView::colPreostalo), (QStringList{"9000"}));
}

TEST_F(CreditorTest, CurrencyLoanBalanceConvertsEachLineBack)
{
    kind(7, "Banka kredit", 3);
    person(1, "Anti}", "Ana");
    assignment(10, 1, 7, 100, 10, "2024-01-01", "2024-10-31", 1);  // euros
    // 11700 at a rate of 117 gives back 100 euros and the line without a rate counts as 100, so
    // 200 of the 1000 are paid and 800 remain.
    booked(addCalc(true, 1, 70000, 0, 4, 2024), false, 7, 10, 11700, 117);
    booked(addCalc(true, 1, 70000, 0, 5, 2024), false, 7, 10, 100, 0);  // no rate: counts 1
    CreditorView v(db());
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QString());
    v.chooseCreditorRow(0);
    EXPECT_EQ(v.listR.cell(0, CreditorView::colUkupno), "1000");
    EXPECT_EQ(v.listR.cell(0, CreditorView::colPreostalo), "800");
    EXPECT_EQ(v.SaberiUplate(10), Money(200));
}

TEST_F(CreditorTest, HeaderSortsAsTextAndStaysForLaterShowings)
{
    fillMay();
    CreditorView v(db());
    // Nothing is listed yet; the chosen column is kept and applied when show() brings the rows.
    v.sortCreditors(CreditorView::colKreditor);
    v.show(QStringLiteral("2024"), QStringLiteral("5 - Maj"), QString());
    EXPECT_EQ(listColumn(v.listBanke, 0), (QStringList{"Banka kredit", "Sindikat"}));
    v.sortCreditors(CreditorView::colIznos);  // as text: "1000" before "650"
    EXPECT_EQ(listColumn(v.listBanke, 2), (QStringList{"1000", "650"}));
    // Row numbers follow the order shown: after the sort row 1 is the union, no longer the bank.
    v.chooseCreditorRow(1);
    v.sortLines(CreditorView::colRata);
    EXPECT_EQ(listColumn(v.listR, CreditorView::colRata), (QStringList{"100", "200", "300"}));
}

}  // namespace
