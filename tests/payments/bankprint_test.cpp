// The printed payout list of a bank: its texts and positions, pages, and one
// document per bank.
#include "bankfixture.h"
#include "payments/bankprint.h"

namespace {

using Item = RecordingPrinterBackend::Item;

class BankPrintTest : public BankViewTest {
protected:
    // EXPECT_TRUE reports a missing text but does not stop the test, so null can come back; assert
    // the item before reading its position or font.
    const Item* text(const RecordingPrinterBackend& r, const QString& t, int occurrence = 1)
    {
        const Item* item = findText(r, t, occurrence);
        EXPECT_TRUE(item) << t.toStdString();
        return item;
    }
};

TEST_F(BankPrintTest, HeadingsRowsAndTotal)
{
    fillMay();
    // C has no advance, so the second part pays this amount unchanged. The half checks that the
    // print shows two decimals: 12345.5 becomes "12,345.50".
    db().execute(QStringLiteral("UPDATE obracuni SET NETO = 12345.5 WHERE ID_RADNIK = 3"));
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 2, false);
    v.chooseBankRow(1);  // the print shows the printed bank
    ScopedRecordingPrinter printed;
    // The argument 1 is the bank's number, not its row: row 1, chosen above, is Kombank, while
    // bank 1 is Intesa. Printing therefore moves the view to the printed bank, as the label and
    // the two listed employees confirm.
    ASSERT_TRUE(StampajSpisakBanke(v, db(), 1, {}));
    EXPECT_EQ(v.lblBanka(), "Intesa");
    EXPECT_EQ(v.listR.rowCount(), 2);
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_EQ(printed->pages().front().setup.orientation, PrinterOrientation::Portrait);

    const Item* title = text(printed.record(), QStringLiteral("Isplata: 5/2024 2 deo"));
    ASSERT_TRUE(title);
    // The title is centred, so its middle is compared rather than its left edge, which depends on
    // the width of the text.
    EXPECT_NEAR(title->x + printedWidth(*title) / 2, 103, 0.01);
    EXPECT_DOUBLE_EQ(title->y, 52);
    EXPECT_EQ(title->font.size, 12);
    const Item* bank = text(printed.record(), QStringLiteral("Intesa - 160-1"));
    ASSERT_TRUE(bank);
    EXPECT_TRUE(bank->font.bold);
    EXPECT_DOUBLE_EQ(bank->y, 58);

    const Item* iznos = text(printed.record(), QStringLiteral("12,345.50"));
    ASSERT_TRUE(iznos);
    // Amounts are aligned on the right, so left edge plus width must give the same 195 whatever
    // the number of digits.
    EXPECT_NEAR(iznos->x + printedWidth(*iznos), 195, 0.01);
    // C is the second row. Rows are 5 apart, so the first stands at 76, this one at 81 and the
    // total at 86.
    EXPECT_DOUBLE_EQ(iznos->y, 81);
    EXPECT_EQ(iznos->font.size, 9.5);
    const Item* ukupno = text(printed.record(), QStringLiteral("UKUPNO"));
    ASSERT_TRUE(ukupno);
    EXPECT_DOUBLE_EQ(ukupno->y, 86);
    EXPECT_TRUE(text(printed.record(), QStringLiteral("55,845.50")));  // 43500 + 12345.5
    EXPECT_DOUBLE_EQ(text(printed.record(), QStringLiteral("Obra~unao:"))->y, 92);
    EXPECT_DOUBLE_EQ(text(printed.record(), QStringLiteral("Brevnik 05.06.2024"))->y, 104);
}

TEST_F(BankPrintTest, FortyRowsTakeTwoPages)
{
    addBank(1, QStringLiteral("Intesa"), QStringLiteral("160-1"));
    for (int r = 1; r <= 40; ++r) {
        employee(r, 1, "R");
        calc(true, r, 100);
    }
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ScopedRecordingPrinter printed;
    ASSERT_TRUE(StampajSpisakBanke(v, db(), 1, {}));
    const Item* r39 = text(printed.record(), QStringLiteral("39"));
    const Item* r40 = text(printed.record(), QStringLiteral("40"));
    ASSERT_TRUE(r39 && r40);
    EXPECT_EQ(r39->page, 1);
    // The first row is at 76 and rows are 5 apart, so row 39 is at 76 + 38 * 5 = 266. Row 40
    // starts the next page at 20, and the total follows it at 25.
    EXPECT_DOUBLE_EQ(r39->y, 266);
    EXPECT_EQ(r40->page, 2);
    EXPECT_DOUBLE_EQ(r40->y, 20);
    const Item* ukupno = text(printed.record(), QStringLiteral("UKUPNO"));
    ASSERT_TRUE(ukupno);
    EXPECT_EQ(ukupno->page, 2);
    EXPECT_DOUBLE_EQ(ukupno->y, 25);
}

TEST_F(BankPrintTest, ABankWithoutARowPrintsEmptyLabels)
{
    fillMay();
    // Bank 0 has no record in the bank table, so name and account are both empty and the heading
    // keeps just its separator, " - ".
    employee(5, 0, "Bez");
    calc(true, 5, 10);
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);
    ScopedRecordingPrinter printed;
    ASSERT_TRUE(StampajSpisakBanke(v, db(), 0, {}));
    EXPECT_TRUE(text(printed.record(), QStringLiteral(" - ")));
    EXPECT_EQ(v.lblBanka(), "");
    EXPECT_EQ(v.lblTekuci(), "");
}

TEST_F(BankPrintTest, AllBanksPrintsOneDocumentPerBankWithEmployees)
{
    fillMay();
    addBank(3, QStringLiteral("Prazna"), QStringLiteral("999"));
    BankView v(db(), BankViewKind::Salary);
    v.load();
    v.showSalary(5, 2024, 0, false);  // bank 2 has nobody in the final part
    ScopedRecordingPrinter printed;
    printAllBanks(v, db(), {});
    ASSERT_EQ(printed->documentsEnded(), 1);
    EXPECT_TRUE(printed->titles().front().contains(QStringLiteral("Intesa")));
    // In the second part B counts with -20000, so Kombank now has an employee too. The recorder
    // keeps counting: one document from before plus two make three.
    v.showSalary(5, 2024, 2, false);
    printAllBanks(v, db(), {});
    EXPECT_EQ(printed->documentsEnded(), 3);

    // The row is set on the list itself, because printChosenBank goes by the selected row. Row 2
    // is Prazna, which adds no document, so the count reaches 4 through Kombank alone.
    v.listBanke.setSelectedRow(2);  // no employees: nothing printed
    printChosenBank(v, db(), {});
    v.listBanke.setSelectedRow(1);
    printChosenBank(v, db(), {});
    EXPECT_EQ(printed->documentsEnded(), 4);
    EXPECT_TRUE(printed->titles().last().contains(QStringLiteral("Kombank")));
}

}  // namespace
